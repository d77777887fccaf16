#pragma once
// The net module's share of frame step 2: socket bytes into every game-server client's event
// queue, then HTTP completions, registered in that order. The game still dispatches a client's
// queue itself (GameClient::processEvents from its Update). Call once at start-up, after the
// input service, and again after Engine::reset().

#include "platform/core/Engine.h"

namespace engine {

struct NetFrameServices {
    Engine::ServiceId socket = 0;
    Engine::ServiceId http = 0;
};

NetFrameServices registerNetFrameServices();

}  // namespace engine
