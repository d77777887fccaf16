#pragma once
// The input step of the frame: at frame step 2, first in its phase when registered first,
// Input::beginFrame applies the queued input, then EventSystem::processFrame sends the pointer
// events. The app registers it once at start-up, before the network services; tests register
// it after resetting the engine (Engine::reset forgets services).

namespace engine {

void registerInputFrameService();

}  // namespace engine
