/*
 * Keeps one translator, created on first use and shared by its callers, and has the engine pump it
 * every frame.
 */
#include "social/chat/ChatTranslation.h"

#include "platform/core/Engine.h"

namespace ChatTranslation {

engine::MachineTranslator& translator() {
    static engine::MachineTranslator service;
    return service;
}

void pumpEachFrame() {
    engine::Engine::addService(engine::FramePhase::DrainInbound, "chat translation",
                               [] { translator().pump(); });
}

}  // namespace ChatTranslation
