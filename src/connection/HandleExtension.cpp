/*
 * Logs the command of an extension reply in the base handler and builds the derived
 * GameHandleExtension, which the caller owns through its base type.
 */
#include "connection/HandleExtension.h"

#include "connection/GameHandleExtension.h"
#include "platform/core/Log.h"
#include "platform/net/GameClient.h"

void HandleExtension::OnExtensionResponse(const engine::GameEvent& event) {
    ENGINE_LOG_DEV("extension reply ", engine::log::outside(event.cmd));
}

std::unique_ptr<HandleExtension> HandleExtension::NewFromName(SmartFoxConnection& connection) {
    return std::make_unique<GameHandleExtension>(connection);
}
