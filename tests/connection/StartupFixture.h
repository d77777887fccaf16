#pragma once
// The whole road from "StartScenes" against the in-process local server: the first scene's
// own managers, remote values pointing at the server, fifteen small asset packs in a folder,
// the shipped content for the tables, and every static registry cleared again afterwards.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "connection/AssetManager.h"
#include "connection/ConnectionHooks.h"
#include "connection/ConnectionStartup.h"
#include "connection/GameHandleExtension.h"
#include "connection/HandleUserInfo.h"
#include "connection/PAD_Manager.h"
#include "connection/PacketUtil.h"
#include "connection/ServersManager.h"
#include "connection/SmartFoxConnection.h"
#include "data/CacheManager.h"
#include "devserver/DevServer.h"
#include "devserver/LoginPayload.h"
#include "platform/config/BuildConfig.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/l10n/Localization.h"
#include "platform/media/MediaContent.h"
#include "platform/net/NetServices.h"
#include "platform/sdk/Reachability.h"
#include "platform/sdk/Sdk.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "shell/GameManager.h"
#include "support/EngineHarness.h"
#include "support/ScopedTempFolder.h"
#include "support/ZipBuilder.h"

namespace connection_test {

inline constexpr const char* kStartupScenario = R"({
    "zone": "Z",
    "loginApi": {"loginKey": "key-1"},
    "player": {"uId:long": 42, "dName": "Ann", "aid": "a1", "sid": 2, "level": 7,
               "stage": "1,2,3,4", "language": "en", "account_id": "acc-42",
               "first_server": false, "linked:intArray": [1],
               "timestamp_sv": 1700000000, "vip_archmage": 5, "vip_protector": 6,
               "iap": false, "checkin": true, "ia": false, "honor": 3, "cp": 1,
               "avatar_frame": 2, "afk_time": 30},
    "replies": [
        {"extension": "bag", "cmdid": 20027, "reply": {"ec:short": 0}}
    ]
})";

class StartupFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::storage::setDataFolder(dataFolder.path());
        engine::config::setFolder(source() / "config");
        engine::registerNetFrameServices();
        engine::Engine::addService(engine::FramePhase::DrainInbound, "asset packs",
                                   [] { engine::sdk::services().assetPacks.pump(); });
        previousContent = engine::media::contentFolder();
        engine::media::setContentFolder(source() / "content");
        GameManager::setLocalization(&terms);

        std::string error;
        auto scenario = devserver::parseScenario(kStartupScenario, {}, &error);
        ASSERT_TRUE(scenario) << error;
        const auto key = devserver::loadLoginCipherKey(source() / "config" / "cipher.json", &error);
        ASSERT_TRUE(key) << error;
        server = std::make_unique<devserver::DevServer>(std::move(*scenario),
                                                        devserver::DevServerDef{.cipherKey = *key});
        ASSERT_TRUE(server->start(&error)) << error;

        useBuildSettings(R"({"isTest": false, "isBuildFull": false, "isTestPAD": true,
                             "deviceLoginWithoutToken": true, "app_version": "1.4.2",
                             "login_timeout_ms": 5000, "store_page": "market://test"})");
        serveRemoteValues("1.4.2");
        writePacks();
        engine::SceneManager::registerScene("HomeGame", [this] { ++homeLoads; });
        registerConnectionScenes();
        registerConnectionFeatures();
    }

    void TearDown() override {
        SmartFoxConnection::clearRegistries();
        server.reset();
        GameHandleExtension::clearHandlers();
        ConnectionHooks::clear();
        HandleUserInfo::screens = {};
        PacketUtil::removeAllPacket();
        AssetManager::dicsAsset.clear();
        ServersManager::isTest = false;
        ServersManager::isBuildFull = false;
        ServersManager::serverReconnect.reset();
        engine::config::reset();
        engine::config::setFolder("config");
        engine::sdk::Reachability::reset();
        engine::sdk::resetServices();
        engine::media::setContentFolder(previousContent);
        GameManager::setLocalization(nullptr);
        engine::PlayerPrefs::closeStore();
        engine::storage::setDataFolder({});
    }

    static std::filesystem::path source() { return QUORLITH_SOURCE_DIR; }

    static void useBuildSettings(const char* json) {
        auto settings = engine::ParamObject::fromJson(json);
        ASSERT_TRUE(settings);
        engine::config::replaceForTests("build", *settings);
    }

    void serveRemoteValues(const std::string& newVersion) {
        const std::string list = R"({"list":[{"adr":"127.0.0.1","port":)" +
                                 std::to_string(server->httpPort()) + R"(,"res":")" +
                                 server->httpBase() + R"(/rs/"}]})";
        engine::sdk::services().remoteValues.setServerValues(
            {{"server_config", list}, {"new_version", newVersion}, {"flag_splash", "1"}});
    }

    void writePacks() {
        engine::sdk::services().assetPacks.setPackFolder(packFolder.path());
        for (const std::string label : PAD_Manager::kPackLabels)
            ASSERT_TRUE(testing_support::writeZip(packFolder.path() / (label + ".zip"),
                                                  {{"readme.txt", label}}));
    }

    /// Frames (with a short real pause for the loopback) until done() holds; false after a
    /// generous real-time bound, so a lost message fails the test instead of hanging it.
    template <class Done>
    bool frameUntil(Done done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            engine.step();
            scenesSeen.push_back(engine::SceneManager::activeSceneName());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    bool sawScene(const std::string& name) const {
        return std::find(scenesSeen.begin(), scenesSeen.end(), name) != scenesSeen.end();
    }
    std::size_t requestsFor(const std::string& extension, std::int32_t cmdid) const {
        std::size_t count = 0;
        for (const auto& request : server->requests())
            count += request.extension == extension && request.cmdid == cmdid;
        return count;
    }

    testing_support::EngineHarness engine;
    testing_support::ScopedTempFolder dataFolder;
    testing_support::ScopedTempFolder packFolder;
    engine::Localization terms{std::filesystem::path(QUORLITH_SOURCE_DIR) / "content" /
                               "Localization"};
    std::filesystem::path previousContent;
    std::unique_ptr<devserver::DevServer> server;
    std::vector<std::string> scenesSeen;
    int homeLoads = 0;
};

}  // namespace connection_test
