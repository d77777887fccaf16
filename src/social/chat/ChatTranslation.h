#pragma once
// The machine translation the chat rows ask, pumped once a frame whichever screen asked: the
// alliance panel's rows translate while the chat screen is closed.

#include "platform/l10n/MachineTranslator.h"

namespace ChatTranslation {

engine::MachineTranslator& translator();
/// Registers the per-frame pump with the engine; once at start-up (again after an engine reset).
void pumpEachFrame();

}  // namespace ChatTranslation
