/*
 * Adds two DrainInbound services to the engine, socket polling before the HTTP pump, and hands
 * their ids to the caller.
 */
#include "platform/net/NetServices.h"

#include "platform/net/GameClient.h"
#include "platform/net/Http.h"

namespace engine {

NetFrameServices registerNetFrameServices() {
    NetFrameServices ids;
    ids.socket =
        Engine::addService(FramePhase::DrainInbound, "net.socket", [] { GameClient::pollAll(); });
    ids.http = Engine::addService(FramePhase::DrainInbound, "net.http", [] { Http::pump(); });
    return ids;
}

}  // namespace engine
