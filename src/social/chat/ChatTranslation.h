#pragma once
// The machine translation the chat rows ask; the chat screen pumps it once a frame.

#include "platform/l10n/MachineTranslator.h"

namespace ChatTranslation {

engine::MachineTranslator& translator();

}  // namespace ChatTranslation
