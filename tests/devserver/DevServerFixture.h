#pragma once
// Starts a DevServer in-process on free ports with a scenario given as JSON text.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "devserver/DevServer.h"
#include "devserver/LoginPayload.h"

namespace devserver_test {

inline std::string devCipherKey() {
    std::string error;
    const auto key = devserver::loadLoginCipherKey(
        std::filesystem::path(QUORLITH_SOURCE_DIR) / "config" / "cipher.json", &error);
    EXPECT_TRUE(key) << error;
    return key.value_or("");
}

/// Parses the scenario (folders relative to baseDir) and starts a server on it; null, with
/// a test failure recorded, when either step fails.
inline std::unique_ptr<devserver::DevServer> startServer(
    const std::string& scenarioJson, const std::filesystem::path& baseDir = {}) {
    std::string error;
    auto scenario = devserver::parseScenario(scenarioJson, baseDir, &error);
    EXPECT_TRUE(scenario) << error;
    if (!scenario) return nullptr;
    auto server = std::make_unique<devserver::DevServer>(
        std::move(*scenario), devserver::DevServerDef{.cipherKey = devCipherKey()});
    EXPECT_TRUE(server->start(&error)) << error;
    if (server->port() == 0) return nullptr;
    return server;
}

}  // namespace devserver_test
