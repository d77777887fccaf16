/*
 * Defines the handler's static string, logs a logout and gives the caller an owned GameHandleLogin
 * as its base type.
 */
#include "connection/HandleLogin.h"

#include "connection/GameHandleLogin.h"

#include "platform/core/Log.h"

std::string HandleLogin::notificationError;

void HandleLogin::OnLogOut(const engine::GameEvent&) {
    ENGINE_LOG_DEV("logged out");
}

std::unique_ptr<HandleLogin> HandleLogin::NewFromName(SmartFoxConnection& connection) {
    return std::make_unique<GameHandleLogin>(connection);
}
