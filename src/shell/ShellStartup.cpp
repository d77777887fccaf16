#include "shell/ShellStartup.h"

#include "connection/ConnectionHooks.h"
#include "connection/HandleUserInfo.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/EventSystem.h"
#include "shell/CellTemplates.h"
#include "shell/HomeScene.h"
#include "shell/ScreenFader.h"
#include "shell/TutorialManage.h"
#include "shell/TutorialTemplate.h"
#include "shell/UiManager.h"
#include "shell/playerGUIPrf.h"

void registerShellScenes() {
    engine::SceneManager::registerScene("HomeGame", buildHomeScene);
    registerTutorialTemplate();
    registerCellTemplates();
    ScreenFader::registerTemplate();
}

void registerShellFeatures() {
    ConnectionHooks::currentPopup = [] {
        return playerGUIPrf::instance ? playerGUIPrf::instance->curPopup : -1;
    };
    ConnectionHooks::tutorialRunning = [] { return TutorialManage::instance != nullptr; };
    ConnectionHooks::tutorialSetDefault = [] {
        if (TutorialManage::instance) TutorialManage::instance->SetDefault();
    };
    HandleUserInfo::screens.tutorialRenamed = [](bool endTutorial) {
        if (TutorialManage::instance) TutorialManage::instance->OnRenamed(endTutorial);
    };
    ConnectionHooks::missionPuzzleOpen = [] {
        const engine::GameObject* screen =
            UiManager::instance ? UiManager::instance->MissionBlitz.get() : nullptr;
        return screen && screen->activeInHierarchy();
    };
}

void createClientEventSystem() {
    if (engine::EventSystem::current()) return;
    engine::GameObject* object = engine::GameObject::create("EventSystem");
    object->addComponent<engine::EventSystem>();
    engine::DontDestroyOnLoad(object);
}
