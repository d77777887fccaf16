#include "connection/ConnectionStartup.h"

#include "connection/AccountStartup.h"
#include "connection/AnalyticsManager.h"
#include "connection/AssetManager.h"
#include "connection/ConnectionHooks.h"
#include "connection/GameHandleExtension.h"
#include "connection/HandleUserInfo.h"
#include "connection/LoadingManager.h"
#include "connection/LoginSendUtil.h"
#include "connection/MirrorStartup.h"
#include "connection/NotiHandle.h"
#include "connection/OneSignalManager.h"
#include "connection/PAD_Manager.h"
#include "connection/ProfileScreens.h"
#include "connection/RemoteConfigsManager.h"
#include "connection/Script_LoadingScene.h"
#include "connection/Script_StartScenes.h"
#include "connection/ServersManager.h"
#include "connection/SettingsScreens.h"
#include "connection/SmartFoxConnection.h"
#include "data/DataHooks.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "shell/NotiManager.h"
#include "shell/ScenesManager.h"
#include "shell/UiBuild.h"

namespace {

template <class T>
void persistentManager(const char* name) {
    engine::GameObject::create(name)->addComponent<T>();
}

using ui_build::Placement;

// The scene changer of a scene whose flow changes scenes through it.
void sceneChanger() {
    engine::GameObject::create("ScenesManager")->addComponent<ScenesManager>();
}

engine::GameObject* splash(engine::GameObject& parent, const char* name) {
    engine::GameObject* object = ui_build::child(parent.transform(), name);
    object->addComponent<engine::Image>()->setSprite(std::string("Sprites/Splash/") + name);
    return object;
}

// Layout of the start and loading screens on a 1280 x 720 overlay canvas: the splash fills
// the screen, the status line, the bar and its percentage sit at the bottom.
const Placement kStatusLine{{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 90.0f}, {900.0f, 40.0f}};
const Placement kPercentLine{{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 20.0f}, {200.0f, 30.0f}};
const Placement kVersionLine{{1.0f, 0.0f}, {1.0f, 0.0f}, {-110.0f, 20.0f}, {200.0f, 30.0f}};
const Placement kBar{{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 55.0f}, {900.0f, 18.0f}};
// The download texts: the sizes above the status line, speed and time left beside the
// percentage.
const Placement kFileSizeLine{{0.5f, 0.0f}, {0.5f, 0.0f}, {-230.0f, 125.0f}, {440.0f, 30.0f}};
const Placement kTotalSizeLine{{0.5f, 0.0f}, {0.5f, 0.0f}, {230.0f, 125.0f}, {440.0f, 30.0f}};
const Placement kSpeedLine{{0.5f, 0.0f}, {0.5f, 0.0f}, {-300.0f, 20.0f}, {360.0f, 30.0f}};
const Placement kWaitTimeLine{{0.5f, 0.0f}, {0.5f, 0.0f}, {300.0f, 20.0f}, {360.0f, 30.0f}};

engine::Text* label(engine::GameObject& parent, const char* name, const Placement& at) {
    return ui_build::label(parent.transform(), name, at, 24);
}

engine::Image* bar(engine::GameObject& parent, const char* name) {
    auto* image = ui_build::widget<engine::Image>(parent.transform(), name, kBar);
    image->setType(engine::Image::Type::Filled);
    image->setFillMethod(engine::Image::FillMethod::Horizontal);
    image->setColor({0.95f, 0.75f, 0.2f, 1.0f});
    image->setFillAmount(0.0f);
    return image;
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
    persistentManager<AnalyticsManager>("AnalyticsManager");
    // Not persistent: each load of the scene starts the push SDK again.
    engine::GameObject::create("OneSignalManager")->addComponent<OneSignalManager>();
    sceneChanger();

    engine::GameObject* screen = ui_build::screenRoot("StartScreen");
    auto* controller = screen->addComponent<Script_StartScenes>();
    controller->splash_default = splash(*screen, "splash_default");
    controller->splash_xmas = splash(*screen, "splash_xmas");
    controller->txtDescription = label(*screen, "txtDescription", kStatusLine);
    controller->txtFileSize = label(*screen, "txtFileSize", kFileSizeLine);
    controller->txtTotalSize = label(*screen, "txtTotalSize", kTotalSizeLine);
    controller->txtPercentage = label(*screen, "txtPercentage", kPercentLine);
    controller->txtSpeedNetwork = label(*screen, "txtSpeedNetwork", kSpeedLine);
    controller->txtWaitTime = label(*screen, "txtWaitTime", kWaitTimeLine);
    controller->txtVersion = label(*screen, "txtVersion", kVersionLine);
    controller->LoadingBar = bar(*screen, "LoadingBar");
    controller->ShowSplashUI();
}

void buildLoadingScene() {
    sceneChanger();
    engine::GameObject* screen = ui_build::screenRoot("LoadingScreen");
    // The fields are bound before Awake runs its splash choice: the component is added last.
    engine::GameObject* defaultSplash = splash(*screen, "splash_default");
    engine::GameObject* xmasSplash = splash(*screen, "splash_xmas");
    engine::Text* percent = label(*screen, "TextDownload", kPercentLine);
    engine::Text* description = label(*screen, "TextDesc", kStatusLine);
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
    registerAccountScenes();
    engine::SceneManager::registerScene("LoadingScene", buildLoadingScene);
    if (!engine::SceneManager::hasScene("HomeGame"))
        engine::SceneManager::registerScene("HomeGame", [] {
            sceneChanger();
            label(*ui_build::screenRoot("HomeScreen"), "HomeTitle", {})->setText("HomeGame");
        });
}

void registerConnectionFeatures() {
    registerConnectionDataHooks();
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
    registerAccountFeatures();
    NotiHandle::registerHandler();
    MirrorStartup::install();
    registerSettingsScreens();
    registerProfileScreens();
}

void registerConnectionDataHooks() {
    DataHooks::Table& hooks = DataHooks::table();
    hooks.assetPack = [](std::string_view label) -> const engine::zip::Archive* {
        const auto found = AssetManager::dicsAsset.find(label);
        return found == AssetManager::dicsAsset.end() ? nullptr : found->second.get();
    };
    hooks.sendExtension = [](const std::string& extension, const engine::ParamObject& params) {
        if (SmartFoxConnection* connection = SmartFoxConnection::Instance)
            connection->SendExtention(extension, params);
    };
    hooks.sendExtensionToRoom = [](const std::string& extension, const engine::ParamObject& params,
                                   const engine::GameRoom* room) {
        if (SmartFoxConnection* connection = SmartFoxConnection::Instance)
            connection->SendExtention(extension, params, room);
    };
    hooks.developerLog = [] { return ServersManager::instance && ServersManager::isTest; };
    hooks.screenView = [] {
        if (AnalyticsManager::Instance) AnalyticsManager::Instance->LogScreen();
    };
}
