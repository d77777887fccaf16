#include "connection/GameHandleConnect.h"

#include <string>
#include <string_view>
#include <utility>

#include "connection/ConnectionHooks.h"
#include "connection/LoadingManager.h"
#include "connection/NoNetworkOverlay.h"
#include "connection/ServersManager.h"
#include "connection/SmartFoxConnection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/net/GameClient.h"
#include "platform/storage/PlayerPrefs.h"
#include "shell/GameManager.h"

namespace {

void reloadStartScene() {
    engine::SceneManager::loadScene("StartScenes");
}

void restartFromStartScene() {
    // Fetched once the new start scene stands, so its controller is the one that sees the
    // values arrive (held values arrive at once).
    engine::SceneManager::loadScene("StartScenes").onCompleted([] {
        if (ConnectionHooks::fetchRemoteConfiguration) ConnectionHooks::fetchRemoteConfiguration();
    });
}

void resetBattleContext() {
    if (GameManager::instance) GameManager::instance->SetDefault();
}

void connectToServer() {
    if (ConnectionHooks::connectToServer) ConnectionHooks::connectToServer();
}

/// The modal lost-connection dialog whose OK logs in again through the login API.
void offerReconnect(std::string_view term) {
    if (GameManager* manager = GameManager::instance)
        manager->showNotiConfirmDisConnect(GameManager::Translate(term), nullptr, connectToServer);
}

/// The "ERR_C6" confirm dialog; its second action does nothing.
void showConnectionError(std::function<void()> onConfirm) {
    if (GameManager* manager = GameManager::instance)
        manager->showDialogConfirm(GameManager::Translate("ERR_C6"), nullptr, std::move(onConfirm),
                                   [] {});
}

bool holds(const std::function<bool()>& query) {
    return query && query();
}

void hideWithoutInternet() {
    if (LoadingManager::Instance) LoadingManager::Instance->HideWithoutInternet();
}

/// Over a fight or the mission puzzle the no-network overlay also offers to leave it.
void offerToQuit(const std::function<void()>& quit) {
    engine::GameObject* object =
        LoadingManager::Instance ? LoadingManager::Instance->WithoutInternet.get() : nullptr;
    NoNetworkOverlay* overlay = object ? object->getComponent<NoNetworkOverlay>() : nullptr;
    if (overlay && quit) overlay->setQuitAction(quit);
}

}  // namespace

GameHandleConnect::GameHandleConnect(SmartFoxConnection& connection) : HandleConnect(connection) {
    ENGINE_LOG_DEV("connection handler ready");
}

void GameHandleConnect::OnConnection(const engine::GameEvent& event) {
    const bool overlayTry = std::exchange(smartFoxConnection->overlayTry, false);
    if (event.success) {
        isConnected = true;
        const std::string token = engine::PlayerPrefs::GetString("loginToken");
        if (ConnectionHooks::sendLoginRequest) {
            ConnectionHooks::sendLoginRequest(token, 1, actionLogin);
        } else {
            engine::log::error("connected, but no login sender is registered");
        }
        return;
    }
    engine::log::warn("connection failed: ", engine::log::outside(event.detail));
    isConnected = false;
    smartFoxConnection->removeServerConn(ServersManager::zoneActive, true);
    smartFoxConnection->reset(ServersManager::zoneActive);
    // A try of the no-network overlay: it stays up and tries again later, and the login that
    // finally follows is still a re-login.
    if (overlayTry && LoadingManager::Instance &&
        LoadingManager::Instance->isWithoutInternetShown())
        return;
    actionLogin = 0;
    GameManager* manager = GameManager::instance;
    if (!manager) return;
    hideWithoutInternet();
    manager->showNotiConfirmDisConnect(GameManager::Translate("ERR_C4"), nullptr,
                                       restartFromStartScene);
}

void GameHandleConnect::OnPingPong(const engine::GameEvent& event) {
    if (ServersManager::isTest && ConnectionHooks::showLagValue)
        ConnectionHooks::showLagValue(event.lagValue);
}

void GameHandleConnect::clearConnection() {
    if (ConnectionHooks::markShowSpecialEvent) ConnectionHooks::markShowSpecialEvent();
    if (LoadingManager::Instance) LoadingManager::Instance->Hide();
    isConnected = false;
    smartFoxConnection->removeServerConn(ServersManager::zoneActive, false);
    smartFoxConnection->reset(ServersManager::zoneActive);
    smartFoxConnection->isLoggedIn = false;
    if (holds(ConnectionHooks::tutorialRunning) && ConnectionHooks::tutorialSetDefault)
        ConnectionHooks::tutorialSetDefault();
}

void GameHandleConnect::OnConnectionLost(const engine::GameEvent& event) {
    clearConnection();
    const std::string& reason = event.reason;
    // Warning level: still written once the home has quieted the log.
    engine::log::warn("connection lost: ", engine::log::outside(reason));
    if (reason == "manual") {
        resetBattleContext();
        actionLogin = 0;
        reloadStartScene();
    } else if (reason == "idle" || reason == "kick") {
        resetBattleContext();
        reloadStartScene();
        offerReconnect(reason == "idle" ? "ERR_C3" : "ERR_C2");
    } else if (reason == "ban") {
        resetBattleContext();
        reloadStartScene();
    } else if (reason == "unknown") {
        onDropped();
    }
}

void GameHandleConnect::onDropped() {
    if (holds(ConnectionHooks::tutorialRunning)) {
        showConnectionError(restartFromStartScene);
        return;
    }
    if (LoadingManager::Instance) LoadingManager::Instance->ShowWithoutInternet();
    // Dropped during the first login, the start is not done yet: the login that follows must
    // be a fresh one, which brings the player and goes on to the home.
    actionLogin = smartFoxConnection->playerLoaded ? 1 : 0;
    // A fight or a mission puzzle goes on after the re-login; a fight request that got no
    // join gives the setup back.
    if (holds(ConnectionHooks::battleOnScreen))
        offerToQuit(ConnectionHooks::quitFightOffline);
    else if (holds(ConnectionHooks::missionPuzzleOpen))
        offerToQuit(ConnectionHooks::missionPuzzleBackDisconnect);
    if (ConnectionHooks::cancelFightRequest) ConnectionHooks::cancelFightRequest();
}
