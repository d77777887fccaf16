/*
 * Serves the hub from which the player enters the game modes. OnEnable works out whether the
 * tutorial lock is over and stores the result in isEndTut. The mode buttons other than the
 * campaign's go through passesGates, which tests that flag and then the data packs before anything
 * opens. A locked player gets a dialog whose confirmation runs OnTouchCampaign; that path has no
 * gate, so the lock cannot shut the player out of the campaign.
 */
#include "modes/common/AdventureUI.h"

#include "battle/BattleSetupSendUtil.h"
#include "connection/LoadingManager.h"
#include "connection/PAD_Manager.h"
#include "connection/ServersManager.h"
#include "modes/missions/Script_Mission.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "shell/C_Enum.h"
#include "shell/GameManager.h"
#include "shell/MusicManager.h"
#include "shell/TutorialManage.h"
#include "shell/UiManager.h"
#include "shop/AdsManager.h"

AdventureUI* AdventureUI::instance = nullptr;

namespace {

constexpr int kHandLayer = 3;

// Without a PAD_Manager there is nothing to wait for, so the packs count as ready.
bool packsReady() {
    return !PAD_Manager::Instance || PAD_Manager::Instance->AlreadyDataAll ||
           ServersManager::isBuildFull;
}

UiManager* screens() {
    return UiManager::instance;
}

}  // namespace

void AdventureUI::Awake() {
    instance = this;
}

void AdventureUI::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// One of three conditions is enough: a chapter index above 0, no tutorial object, or an ended
// FULL_CAMPAIGN_1 step.
bool AdventureUI::CheckTut() {
    const GameManager* manager = GameManager::instance;
    const TutorialManage* tutorial = TutorialManage::instance;
    return (manager && manager->current_area > 0) || !tutorial ||
           tutorial->CheckEndTut(C_Enum::TUTORIAL::FULL_CAMPAIGN_1);
}

void AdventureUI::OnEnable() {
    if (MusicManager* music = MusicManager::Instance()) music->PlayMusicAdventure();
    // Worked out again on every enable, and passesGates reads the stored value, so a tutorial that
    // ends while the hub stays enabled counts from the next enable.
    isEndTut = TutorialManage::instance ? CheckTut() : true;
    if (shownOnce_) return;
    // Set before the station test, so a first opening at station 4 of chapter 0 also uses up this
    // object's one hint.
    shownOnce_ = true;
    const GameManager* manager = GameManager::instance;
    const bool atFourthStation = manager && manager->current_area == 0 &&
                                 (manager->rebattle_station == 4 || manager->current_station == 4);
    if (!atFourthStation) ShowTutCampaign();
}

void AdventureUI::OnDisable() {
    if (MusicManager* music = MusicManager::Instance()) music->Stop();
}

void AdventureUI::ShowTutCampaign() {
    TutorialManage* tutorial = TutorialManage::instance;
    engine::Button* campaign = btnCampaign.get();
    // The hand needs isLogInSecond, which OnTouchCampaign clears, so a tap on the campaign button
    // also ends the hint.
    if (!tutorial || !campaign || !tutorial->isLogInSecond || tutorial->isFullCampaign) return;
    tutorial->ShowHandTut(campaign->gameObject(), kHandLayer);
}

bool AdventureUI::passesGates() {
    // The tutorial is tested before the packs, so a player held back by both sees only the
    // tutorial dialog.
    if (!isEndTut) {
        ShowDialogConfirm();
        return false;
    }
    if (!packsReady()) {
        if (GameManager* manager = GameManager::instance)
            manager->showNoti(GameManager::Translate("LB_noti_download"), true);
        return false;
    }
    return true;
}

void AdventureUI::OnTouchCampaign() {
    if (TutorialManage* tutorial = TutorialManage::instance) {
        tutorial->isLogInSecond = false;
        tutorial->Hand_Hide();
    }
    if (LoadingManager* loading = LoadingManager::Instance) loading->Show(TypeLoading::LoadingIcon);
    if (UiManager* ui = screens()) ui->showCampaign(true);
}

void AdventureUI::onTouchMonsterHunt() {
    if (!passesGates()) return;
    if (UiManager* ui = screens()) ui->showMonsterHunt(true);
}

void AdventureUI::OnTouchTower() {
    if (!passesGates()) return;
    if (UiManager* ui = screens()) ui->showTowerOfTime(true);
}

void AdventureUI::OnTouchBlessing() {
    if (!passesGates()) return;
    if (UiManager* ui = screens()) ui->showMilestone(true);
}

void AdventureUI::OnTouchArena() {
    if (!passesGates()) return;
    if (UiManager* ui = screens()) ui->showArenaUI(true);
}

void AdventureUI::OnTouchDarkGate() {
    if (!passesGates()) return;
    if (UiManager* ui = screens()) ui->showExpedition(true);
}

void AdventureUI::OnTouchMission() {
    if (!passesGates()) return;
    if (Script_Mission* board = Script_Mission::ensure()) board->OnOpenMissionClick();
}

void AdventureUI::onTouchMisstion() {
    if (!passesGates()) return;
    // The battle type is stored before the request goes out, so that it is already in place when
    // the answer arrives.
    if (GameManager* manager = GameManager::instance)
        manager->typeBattle = static_cast<std::int32_t>(C_Enum::ETeamType::MISSION_OUTPOST);
    BattleSetupSendUtil::RequestLoadBattleSetupScene("3");
}

void AdventureUI::ShowDialogConfirm() {
    GameManager* manager = GameManager::instance;
    if (!manager) return;
    // The dialog can outlive the hub, so its callback holds a handle and resolves it on
    // confirmation instead of capturing `this`.
    const engine::ObjRef<AdventureUI> self(this);
    manager->showDialogConfirm(GameManager::Translate("LB_Tut_noti"), nullptr,
                               [self] {
                                   if (AdventureUI* hub = self.get()) hub->ExecuteConfirm();
                               },
                               {});
}

void AdventureUI::ExecuteConfirm() {
    ENGINE_LOG_DEV("adventure hub: the lock dialog leads to the campaign");
    if (engine::GameObject* popup = popupConfirm.get()) popup->setActive(false);
    OnTouchCampaign();
}

// The argument works opposite to the name: true makes the buttons usable, false locks them. Unset
// slots are passed over.
void AdventureUI::LockAllFunc(bool unlocked) {
    for (const auto& slot : arrButtons) {
        if (engine::Button* button = slot.get()) button->setInteractable(unlocked);
    }
}

namespace {

void prepareHubVideos() {
    AdsManager::Show(ADS_UNIT_NAME::Missions_Refresh, AdsManager::Advertisers::GoogleAdmob);
    AdsManager::Show(ADS_UNIT_NAME::Campaign_Fast_Rewards, AdsManager::Advertisers::GoogleAdmob);
}

}  // namespace

void AdventureUI::LoadRewardAdsInAdventure() {
    // The callback is installed before the first Show calls, so an ad opening during them already
    // reaches it. It captures nothing and therefore does not depend on this hub staying alive.
    // Each opening asks for both units again, whichever of them opened.
    AdsManager::EventOnAdOpening = [] {
        ENGINE_LOG_DEV("adventure hub: an ad opened; preparing the videos again");
        prepareHubVideos();
    };
    prepareHubVideos();
}
