#pragma once
// A fresh engine with the persistent managers the connection stands on (game manager,
// loading overlays, connection component, server pump), English terms from content/, a
// temporary data folder and every static registry cleared again afterwards.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "connection/ConnectionHooks.h"
#include "connection/GameHandleConnect.h"
#include "connection/GameHandleExtension.h"
#include "connection/LoadingManager.h"
#include "connection/PacketUtil.h"
#include "connection/ServersManager.h"
#include "connection/SmartFoxConnection.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/l10n/Localization.h"
#include "platform/net/NetServices.h"
#include "platform/sdk/Reachability.h"
#include "platform/sdk/Sdk.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "shell/DialogConfirm.h"
#include "shell/GameManager.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"
#include "support/ScopedTempFolder.h"

namespace connection_test {

class ConnectionFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::storage::setDataFolder(dataFolder.path());
        engine::registerNetFrameServices();
        GameManager::setLocalization(&terms);
        engine::SceneManager::registerScene("StartScenes", [this] { ++startSceneLoads; });
        makeManager<GameManager>("GameManager");
        makeManager<LoadingManager>("LoadingManager");
        makeManager<SmartFoxConnection>("SmartFoxConnection");
        makeManager<ServersManager>("ServersManager");
    }

    void TearDown() override {
        SmartFoxConnection::clearRegistries();
        GameHandleExtension::clearHandlers();
        ConnectionHooks::clear();
        PacketUtil::removeAllPacket();
        ServersManager::isTest = false;
        ServersManager::serverReconnect.reset();
        engine::sdk::Reachability::reset();
        engine::sdk::resetServices();
        GameManager::setLocalization(nullptr);
        engine::PlayerPrefs::closeStore();
        engine::storage::setDataFolder({});
    }

    template <class T>
    static T* makeManager(const char* name) {
        return engine::GameObject::create(name)->addComponent<T>();
    }

    static SmartFoxConnection& connection() { return *SmartFoxConnection::Instance; }
    static GameHandleConnect& connectHandler() {
        return static_cast<GameHandleConnect&>(*connection().handleConnect);
    }
    static LoadingManager& loading() { return *LoadingManager::Instance; }
    static bool shown(const engine::ObjRef<engine::GameObject>& object) {
        return object.get() && object->activeSelf();
    }
    static bool spinnerShown() { return shown(loading().LoadingIcon); }
    static bool noNetworkShown() { return shown(loading().WithoutInternet); }

    static DialogConfirm* openDialog(const engine::ObjRef<engine::GameObject>& object) {
        if (!shown(object)) return nullptr;
        return object->getComponent<DialogConfirm>();
    }
    /// The "Confirm"/"Quit" dialog when it is open.
    static DialogConfirm* confirmDialog() {
        return openDialog(GameManager::instance->DialogConfirmOneBtn);
    }
    /// The modal lost-connection dialog when it is open.
    static DialogConfirm* disconnectDialog() {
        return openDialog(GameManager::instance->NotiDisconnect);
    }

    static engine::GameEvent lostEvent(std::string reason) {
        engine::GameEvent event;
        event.type = engine::GameEventType::ConnectionLost;
        event.reason = std::move(reason);
        return event;
    }

    /// Frames (with a short real pause for the loopback) until done() holds; false after a
    /// generous real-time bound, so a lost message fails the test instead of hanging it.
    template <class Done>
    bool frameUntil(Done done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            engine.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    testing_support::ScopedTempFolder dataFolder;
    testing_support::EngineHarness engine;
    engine::Localization terms{std::filesystem::path(QUORLITH_SOURCE_DIR) / "content" /
                               "Localization"};
    int startSceneLoads = 0;
};

}  // namespace connection_test
