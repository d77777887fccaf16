#include "shell/ShellStartup.h"

#include "connection/ConnectionHooks.h"
#include "platform/core/SceneManager.h"
#include "shell/HomeScene.h"
#include "shell/playerGUIPrf.h"

void registerShellScenes() { engine::SceneManager::registerScene("HomeGame", buildHomeScene); }

void registerShellFeatures() {
    ConnectionHooks::currentPopup = [] {
        return playerGUIPrf::instance ? playerGUIPrf::instance->curPopup : -1;
    };
}
