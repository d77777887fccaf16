#include "platform/ui/InputFrameService.h"

#include "platform/core/Engine.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Input.h"

namespace engine {

void registerInputFrameService() {
    Engine::addService(FramePhase::DrainInbound, "input", [] {
        Input::beginFrame();
        EventSystem::processFrame();
    });
}

}  // namespace engine
