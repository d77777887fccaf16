#include "shell/ShellStartup.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/FightingHooks.h"
#include "connection/ConnectionHooks.h"
#include "connection/HandleUserInfo.h"
#include "connection/NotiHandle.h"
#include "data/DataHooks.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/EventSystem.h"
#include "shell/CellTemplates.h"
#include "shell/GameManager.h"
#include "shell/HomeScene.h"
#include "shell/NotiManager.h"
#include "shell/ScreenFader.h"
#include "shell/Script_PixieDialog.h"
#include "shell/TextImage.h"
#include "shell/TouchScreen.h"
#include "shell/TutorialManage.h"
#include "shell/TutorialTemplate.h"
#include "shell/UiManager.h"
#include "shell/playerGUIPrf.h"
#include "shop/IAPSendUtil.h"

void registerShellScenes() {
    engine::SceneManager::registerScene("HomeGame", buildHomeScene);
    registerTutorialTemplate();
    registerCellTemplates();
    ScreenFader::registerTemplate();
    Script_PixieDialog::registerTemplate();
    TouchScreen::registerTemplate();
    TextImage::registerTemplate();
}

void registerShellFeatures() {
    registerShellDataHooks();
    ConnectionHooks::currentPopup = [] {
        return playerGUIPrf::instance ? playerGUIPrf::instance->curPopup : -1;
    };
    ConnectionHooks::tutorialRunning = [] { return TutorialManage::instance != nullptr; };
    ConnectionHooks::tutorialSetDefault = [] {
        if (TutorialManage::instance) TutorialManage::instance->SetDefault();
    };
    FightingHooks::tutorialJoin = [](std::int32_t fight) {
        if (TutorialManage::instance) TutorialManage::instance->OnTutorialFightJoin(fight);
    };
    FightingHooks::tutorialFightEnd = [](std::int32_t fight) {
        if (TutorialManage::instance) TutorialManage::instance->OnTutorialFightEnd(fight);
    };
    FightingHooks::tutorialTurnResumed = [](std::int32_t fight) {
        if (TutorialManage::instance) TutorialManage::instance->OnTutorialTurnResumed(fight);
    };
    FightingHooks::tutorialShowStep = [](std::int32_t) {
        if (TutorialManage::instance) TutorialManage::instance->SetTUTBattle();
    };
    ConnectionHooks::resendPendingTutorialSave = [] { TutorialManage::resendPendingSave(); };
    NotiHandle::screens.showText_InDuration = [](const std::string& text, float seconds) {
        if (Script_PixieDialog* pixie = Script_PixieDialog::ensure())
            pixie->showText_InDuration(text, static_cast<int>(seconds));
    };
    NotiHandle::screens.ShowCheck_In = [](bool show) {
        if (playerGUIPrf::instance) playerGUIPrf::instance->ShowCheck_In(show);
    };
    // The header reads whether a special event runs from the cache the notice has just set.
    NotiHandle::screens.showBannerSpecialEvent = [](bool) {
        if (playerGUIPrf::instance) playerGUIPrf::instance->showBannerSpecialEvent();
    };
    NotiHandle::screens.SendGetInfo = [](const std::string& offerId) {
        IAPSendUtil::SendGetInfo(offerId);
    };
    NotiHandle::screens.showBoardSpecial_Noti = [](bool shown, const std::string& boardId) {
        if (UiManager::instance) UiManager::instance->showBoardSpecial_Noti(shown, boardId);
    };
    HandleUserInfo::screens.tutorialRenamed = [](bool endTutorial) {
        if (TutorialManage::instance) TutorialManage::instance->OnRenamed(endTutorial);
    };
    HandleUserInfo::screens.vipTimesChanged = [] {
        if (playerGUIPrf* header = playerGUIPrf::instance) {
            header->shouldUpdateTimeVip1 = true;
            header->shouldUpdateTimeVip2 = true;
        }
    };
    HandleUserInfo::screens.playerInfoChanged = [] {
        if (playerGUIPrf::instance) playerGUIPrf::instance->updatePlayerInfo();
    };
    ConnectionHooks::missionPuzzleOpen = [] {
        const engine::GameObject* screen =
            UiManager::instance ? UiManager::instance->MissionBlitz.get() : nullptr;
        return screen && screen->activeInHierarchy();
    };
}

void registerShellDataHooks() {
    DataHooks::Table& hooks = DataHooks::table();
    hooks.translate = [](std::string_view term) { return GameManager::Translate(term); };
    hooks.showNoti = [](const std::string& text, bool isText) {
        if (GameManager::instance) GameManager::instance->showNoti(text, isText);
    };
    hooks.setUserLevel = [](std::int32_t level) {
        if (GameManager::instance) GameManager::instance->m_User.level = level;
    };
    hooks.badgeTree = []() -> const M_NodeDictionary* {
        return NotiManager::instance ? &NotiManager::instance->tree : nullptr;
    };
    hooks.badgeLog = [] { return NotiManager::instance && NotiManager::instance->isLog; };
    hooks.recNoti = [](bool isNoti, std::vector<std::string> ids) {
        if (NotiManager::instance) NotiManager::instance->RecNoti(isNoti, std::move(ids));
    };
}

void createClientEventSystem() {
    if (engine::EventSystem::current()) return;
    engine::GameObject* object = engine::GameObject::create("EventSystem");
    object->addComponent<engine::EventSystem>();
    engine::DontDestroyOnLoad(object);
    TouchScreen::create();
}
