#include "shell/HomeGame.h"

#include "connection/PAD_Manager.h"
#include "connection/ServersManager.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Tasks.h"
#include "platform/core/Time.h"
#include "platform/render/ScreenshotRequests.h"
#include "shell/C_Enum.h"
#include "shell/GameManager.h"
#include "shell/MusicManager.h"
#include "shell/ScenesManager.h"
#include "shell/TutorialManage.h"
#include "shell/UiManager.h"
#include "shop/IAPEvent.h"

HomeGame* HomeGame::instance = nullptr;

namespace {

void toastTerm(const char* term) {
    if (GameManager::instance) GameManager::instance->showNoti(GameManager::Translate(term), true);
}

engine::Task settleAfterShow() {
    co_await engine::delay(HomeGame::kShowSettleMs);
}

}  // namespace

void HomeGame::Awake() {
    instance = this;
    isSpamSpecialEvents = true;
    restartBannerTimer();
}

void HomeGame::OnEnable() {
    engine::Time::setTimeScale(1.0f);
    engine::scheduler().resumeAll();
    if (MusicManager* music = MusicManager::Instance()) music->LoadMusicHome();
    engine::tasks().run(settleAfterShow(),
                        [self = engine::ObjRef<HomeGame>(this)] { return self.alive(); });
}

void HomeGame::Start() {
    // The engine log goes quiet on reaching the home; warnings and errors still reach it, so
    // a lost connection or bad data from outside is never silent.
    engine::log::setMinimumLevel(engine::LogLevel::Warn);
}

void HomeGame::OnDisable() {
    if (MusicManager* music = MusicManager::Instance()) music->Stop();
}

void HomeGame::OnDestroy() {
    timing.kill();
    if (instance == this) instance = nullptr;
}

void HomeGame::restartBannerTimer() {
    timing.kill();
    timing =
        engine::scheduler().start(bannerTimer(this), engine::Segment::Update,
                                  [self = engine::ObjRef<HomeGame>(this)] { return self.alive(); });
}

engine::Routine HomeGame::bannerTimer(engine::ObjRef<HomeGame> home) {
    co_await engine::WaitForSeconds(kBannerPauseSeconds);
    if (HomeGame* alive = home.get()) alive->isSpamSpecialEvents = true;
}

void HomeGame::SpamSpecialEvents() {
    if (TutorialManage::instance || !isSpamSpecialEvents) return;
    if (IAPEvent::Instance && IAPEvent::Instance->isExistSpEvents) {
        IAPEvent::Instance->showContentBanner(true);
        engine::render::requestScreenshot(kBannerScreen);
    }
    isSpamSpecialEvents = false;
    restartBannerTimer();
}

void HomeGame::showTavern() {
    if (const TutorialManage* tutorial = TutorialManage::instance) {
        if (tutorial->CheckEndTut(C_Enum::TUTORIAL::FULL_CAMPAIGN_1)) {
            if (UiManager::instance) UiManager::instance->showTarven(true);
        } else {
            toastTerm("LB_Tut_noti");
        }
        return;
    }
    const bool packsReady = !PAD_Manager::Instance || PAD_Manager::Instance->AlreadyDataAll ||
                            ServersManager::isBuildFull;
    if (!packsReady) {
        toastTerm("LB_noti_download");
        return;
    }
    if (UiManager::instance) UiManager::instance->showTarven(true);
}

void HomeGame::OnTouchShopInGame() {
    // The screen asks for shop 0 itself on its first frame, as from every other opener: a
    // second ask here would bring two answers and the screen would show whichever came last.
    if (UiManager::instance) UiManager::instance->showMyrtleShop(true);
}

void HomeGame::OnTouchBlessing() {
    if (GameManager::instance) GameManager::instance->showNoti("5000", false);
}

void HomeGame::OnTouchHreoCircle() {
    if (ScenesManager::instance)
        ScenesManager::instance->ChangeScene(
            std::string(C_Enum::nameOf(C_Enum::ScenceName::HeroCircle)));
}

void HomeGame::TutTorialZirari() {
    TutorialManage* tutorial = TutorialManage::instance;
    if (!tutorial || !tutorial->CheckEndTut(C_Enum::TUTORIAL::SUMMON) ||
        tutorial->CheckEndTut(C_Enum::TUTORIAL::ZIRARI))
        return;
    engine::GameObject* button = posBtnZirari.get();
    if (!button) return;
    engine::Transform* parent = button->transform()->parent();
    engine::GameObject* const lifted[] = {parent ? parent->gameObject() : button};
    tutorial->ShowHandTut(button, lifted);
}

void HomeGame::enterHomeTown() {
    SpamSpecialEvents();
    TutorialManage* tutorial = TutorialManage::instance;
    if (tutorial && !tutorial->CheckEndTut(C_Enum::TUTORIAL::ZIRARI))
        tutorial->showDialogueSystem(std::string(C_Enum::nameOf(C_Enum::ScenceName::HomeGame)));
}
