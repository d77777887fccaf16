#include "connection/StartupFailure.h"

#include "connection/RemoteConfigsManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "shell/GameManager.h"

void showStartupFailure() {
    GameManager* manager = GameManager::instance;
    if (!manager) {
        engine::log::error("start-up failed and there is no game manager to say so");
        return;
    }
    manager->showNotiConfirmDisConnect(GameManager::Translate("ERR_C4"), nullptr, [] {
        // The values are asked for once the new start scene stands: held values arrive at
        // once, and the controller being replaced must not be the one that takes them.
        engine::SceneManager::loadScene("StartScenes").onCompleted([] {
            if (RemoteConfigsManager::instance)
                RemoteConfigsManager::instance->FetchRemoteConfiguration();
        });
    });
}
