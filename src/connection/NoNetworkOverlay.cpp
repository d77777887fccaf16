#include "connection/NoNetworkOverlay.h"

#include <algorithm>
#include <utility>

#include "connection/ConnectionHooks.h"
#include "connection/ServersManager.h"
#include "connection/SmartFoxConnection.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"

float NoNetworkOverlay::retryDelay(int attempt) {
    float delay = kFirstRetrySeconds;
    for (int i = 0; i < attempt && delay < kLongestRetrySeconds; ++i) delay *= 2.0f;
    return std::min(delay, kLongestRetrySeconds);
}

NoNetworkOverlay* NoNetworkOverlay::create(engine::Transform* parent) {
    using ui_build::centred;
    engine::GameObject* root = ui_build::canvasRoot(parent, "WithoutInternet", kSortingOrder, true);
    root->setActive(false);
    auto* overlay = root->addComponent<NoNetworkOverlay>();
    ui_build::panel(root->transform(), "Dimmer", {}, {0.0f, 0.0f, 0.0f, 0.7f});
    overlay->message =
        ui_build::label(root->transform(), "Message", centred({760.0f, 200.0f}, {0.0f, 60.0f}), 28);
    const auto button = ui_build::button(root->transform(), "BtnReconnect",
                                         centred({260.0f, 70.0f}, {0.0f, -90.0f}));
    overlay->reconnectButton = button.button;
    overlay->reconnectCaption = button.text;
    const auto quit =
        ui_build::button(root->transform(), "BtnQuit", centred({260.0f, 70.0f}, {0.0f, -180.0f}));
    overlay->quitButton = quit.button;
    overlay->quitCaption = quit.text;
    quit.button->gameObject()->setActive(false);
    const engine::ObjRef<NoNetworkOverlay> self = overlay;
    button.button->onClick().add([self] {
        if (NoNetworkOverlay* shown = self.get()) shown->OnTouchReconnect();
    });
    quit.button->onClick().add([self] {
        if (NoNetworkOverlay* shown = self.get()) shown->OnTouchQuit();
    });
    return overlay;
}

void NoNetworkOverlay::OnEnable() {
    // Terms are read on every show, so a language chosen since is the one shown.
    ui_build::setText(message, GameManager::Translate("ERR_C6"));
    ui_build::setText(reconnectCaption, GameManager::Translate("retry"));
    attempts_ = 0;
    retry_.kill();
    retry_ = engine::scheduler().start(retryLoop(this));
}

void NoNetworkOverlay::OnDisable() {
    retry_.kill();
    setQuitAction({});
}

void NoNetworkOverlay::setQuitAction(std::function<void()> action) {
    quit_ = std::move(action);
    ui_build::setText(quitCaption, GameManager::Translate("Quit"));
    if (engine::Button* button = quitButton.get())
        button->gameObject()->setActive(static_cast<bool>(quit_));
}

void NoNetworkOverlay::OnTouchQuit() {
    std::function<void()> action = std::move(quit_);
    setQuitAction({});  // the overlay stays and goes on trying
    if (action) action();
}

void NoNetworkOverlay::OnTouchReconnect() {
    reconnect();
    retry_.kill();
    retry_ = engine::scheduler().start(retryLoop(this));
}

void NoNetworkOverlay::reconnect() {
    ++attempts_;
    engine::log::warn("reconnecting to the game server, try ", attempts_);
    SmartFoxConnection* connection = SmartFoxConnection::Instance;
    if (!connection) return;
    connection->overlayTry = true;
    // Without a game server to go back to (a login API call failed since) or with a key the
    // server no longer knows, the way back starts at the login API.
    if (connection->loginKeyStale || !ServersManager::serverReconnect) {
        if (ConnectionHooks::connectToServer) ConnectionHooks::connectToServer();
        return;
    }
    connection->ReconnectToLastServer();
}

engine::Routine NoNetworkOverlay::retryLoop(engine::ObjRef<NoNetworkOverlay> overlay) {
    // Real time: a paused or slowed game must not slow the way back.
    for (int attempt = 0;; ++attempt) {
        co_await engine::WaitForSecondsRealtime(retryDelay(attempt));
        NoNetworkOverlay* self = overlay.get();
        if (!self || !self->isActiveAndEnabled()) co_return;
        self->reconnect();
    }
}
