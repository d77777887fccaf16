#pragma once
// The in-process local server for connection tests: started from a scenario text with the
// configured login key, and a login handling that only marks the connection logged in.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "connection/CmdDefine.h"
#include "connection/ConnectionHooks.h"
#include "connection/HandleLogin.h"
#include "connection/SmartFoxConnection.h"
#include "devserver/DevServer.h"
#include "devserver/LoginPayload.h"

namespace connection_test {

/// The server answering `scenarioJson` on free loopback ports; null (with a test failure
/// saying why) when the scenario, the key or a port fails.
inline std::unique_ptr<devserver::DevServer> startLocalServer(std::string_view scenarioJson) {
    std::string error;
    auto scenario = devserver::parseScenario(scenarioJson, {}, &error);
    if (!scenario) {
        ADD_FAILURE() << "scenario: " << error;
        return nullptr;
    }
    const auto key = devserver::loadLoginCipherKey(
        std::filesystem::path(QUORLITH_SOURCE_DIR) / "config" / "cipher.json", &error);
    if (!key) {
        ADD_FAILURE() << "login key: " << error;
        return nullptr;
    }
    auto server = std::make_unique<devserver::DevServer>(
        std::move(*scenario), devserver::DevServerDef{.cipherKey = *key});
    if (!server->start(&error)) {
        ADD_FAILURE() << "start: " << error;
        return nullptr;
    }
    return server;
}

/// Stands in for the game's login handling: a login success marks the connection logged in.
class MarkLoggedIn : public HandleLogin {
public:
    using HandleLogin::HandleLogin;
    void OnLoginSuccess(const engine::GameEvent&) override {
        smartFoxConnection->isLoggedIn = true;
    }
};

/// Sends the game's login request straight to the local server's zone.
inline void loginStraightToZone() {
    ConnectionHooks::sendLoginRequest = [](const std::string& token, std::int32_t lt,
                                           std::int32_t action) {
        engine::ParamObject params;
        params.putInt(CmdDefine::CMDID, CmdDefine::LOGIN);
        params.putText("tk", token);
        params.putInt("lt", lt);
        params.putInt("action", action);
        SmartFoxConnection::Instance->SendLogin("Quorlith", params);
    };
}

}  // namespace connection_test
