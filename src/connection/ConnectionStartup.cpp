#include "connection/ConnectionStartup.h"

#include "connection/ConnectionHooks.h"
#include "connection/GameHandleExtension.h"
#include "connection/HandleUserInfo.h"
#include "connection/LoadingManager.h"
#include "connection/LoginSendUtil.h"
#include "connection/PAD_Manager.h"
#include "connection/RemoteConfigsManager.h"
#include "connection/Script_LoadingScene.h"
#include "connection/Script_StartScenes.h"
#include "connection/ServersManager.h"
#include "connection/SmartFoxConnection.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "shell/NotiManager.h"

namespace {

template <class T>
void persistentManager(const char* name) {
    engine::GameObject::create(name)->addComponent<T>();
}

engine::GameObject* splash(engine::GameObject& parent, const char* name) {
    engine::GameObject* object = engine::GameObject::create<engine::RectTransform>(name);
    object->transform()->setParent(parent.transform(), false);
    return object;
}

engine::Text* label(engine::GameObject& parent, const char* name) {
    return splash(parent, name)->addComponent<engine::Text>();
}

engine::Image* bar(engine::GameObject& parent, const char* name) {
    return splash(parent, name)->addComponent<engine::Image>();
}

void buildStartScene() {
    // The persistent managers: a copy made by a reload destroys itself and the first stays.
    persistentManager<GameManager>("GameManager");
    persistentManager<NotiManager>("NotiManager");
    persistentManager<LoadingManager>("LoadingManager");
    persistentManager<SmartFoxConnection>("SmartFoxConnection");
    persistentManager<ServersManager>("ServersManager");
    persistentManager<RemoteConfigsManager>("RemoteConfigsManager");
    persistentManager<PAD_Manager>("PAD_Manager");

    engine::GameObject* screen = engine::GameObject::create<engine::RectTransform>("StartScreen");
    auto* controller = screen->addComponent<Script_StartScenes>();
    controller->splash_default = splash(*screen, "splash_default");
    controller->splash_xmas = splash(*screen, "splash_xmas");
    controller->txtDescription = label(*screen, "txtDescription");
    controller->txtPercentage = label(*screen, "txtPercentage");
    controller->txtVersion = label(*screen, "txtVersion");
    controller->LoadingBar = bar(*screen, "LoadingBar");
    controller->ShowSplashUI();
}

void buildLoadingScene() {
    engine::GameObject* screen = engine::GameObject::create<engine::RectTransform>("LoadingScreen");
    // The fields are bound before Awake runs its splash choice: the component is added last.
    engine::GameObject* defaultSplash = splash(*screen, "splash_default");
    engine::GameObject* xmasSplash = splash(*screen, "splash_xmas");
    engine::Text* percent = label(*screen, "TextDownload");
    engine::Text* description = label(*screen, "TextDesc");
    engine::Image* progress = bar(*screen, "slider");
    auto* controller = screen->addComponent<Script_LoadingScene>();
    controller->splash_default = defaultSplash;
    controller->splash_xmas = xmasSplash;
    controller->TextDownload = percent;
    controller->TextDesc = description;
    controller->slider = progress;
    controller->ShowSplashUI();
}

}  // namespace

void registerConnectionScenes() {
    engine::SceneManager::registerScene("StartScenes", buildStartScene);
    // The device-id login screen is not part of this client yet: an empty scene.
    engine::SceneManager::registerScene("LoginScene", [] {});
    engine::SceneManager::registerScene("LoadingScene", buildLoadingScene);
    if (!engine::SceneManager::hasScene("HomeGame"))
        engine::SceneManager::registerScene(
            "HomeGame", [] { engine::GameObject::create<engine::RectTransform>("HomeScreen"); });
}

void registerConnectionFeatures() {
    ConnectionHooks::sendLoginRequest = [](const std::string& token, std::int32_t lt,
                                           std::int32_t action) {
        LoginSendUtil().sendLoginRequest(token, lt, action);
    };
    ConnectionHooks::connectToServer = [] {
        if (ServersManager::instance) ServersManager::instance->ConnectToServer(std::nullopt);
    };
    ConnectionHooks::fetchRemoteConfiguration = [] {
        if (RemoteConfigsManager::instance)
            RemoteConfigsManager::instance->FetchRemoteConfiguration();
    };
    GameHandleExtension::registerHandler(ResponseHandler::HandleUserInfo,
                                         &HandleUserInfo::onMessage);
}
