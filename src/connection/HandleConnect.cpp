/*
 * Gives the connection events a default behaviour that just writes development logs, and supplies
 * the factory through which callers get the game's own handler while knowing the base type alone.
 */
#include "connection/HandleConnect.h"

#include "connection/GameHandleConnect.h"
#include "platform/core/Log.h"
#include "platform/net/GameClient.h"

void HandleConnect::OnConnection(const engine::GameEvent& event) {
    ENGINE_LOG_DEV("connection result: ", event.success ? "connected" : "failed");
}

void HandleConnect::OnPingPong(const engine::GameEvent& event) {
    ENGINE_LOG_DEV("lag ", event.lagValue, " ms");
}

void HandleConnect::OnConnectionLost(const engine::GameEvent& event) {
    ENGINE_LOG_DEV("connection lost: ", engine::log::outside(event.reason));
}

// The caller owns the handler, which keeps working on the connection passed in.
std::unique_ptr<HandleConnect> HandleConnect::NewFromName(SmartFoxConnection& connection) {
    return std::make_unique<GameHandleConnect>(connection);
}
