/*
 * Runs the mission board from the offer to the accepted mission. updateData stores an offer and
 * marks it as changed; updateUI then rebuilds the rows, starts the once-a-second countdown and
 * gives each row a callback into acceptMission. Accepting charges energy, caches the mission's
 * hash, time and goal, stops the countdown and hides the board for the puzzle. A later updateUI
 * brings the board back once the puzzle is off screen. Flags carry this state between the calls,
 * so updateData has to come before the updateUI meant to draw its offer.
 */
#include "modes/missions/Script_Mission.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "battle/BattleSetupSendUtil.h"
#include "connection/LoadingManager.h"
#include "connection/NotiSendUtil.h"
#include "data/C_Util.h"
#include "data/CacheManager.h"
#include "data/Extensions.h"
#include "data/JSonConvert.h"
#include "data/QuickFunction.h"
#include "modes/common/AdventureUI.h"
#include "modes/missions/C_MissionItem.h"
#include "modes/missions/MissionSendUtil.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/ui/ScrollRect.h"
#include "shell/C_Enum.h"
#include "shell/GameManager.h"
#include "shell/NotiManager.h"
#include "shell/UiBuild.h"
#include "shell/UiManager.h"

Script_Mission* Script_Mission::Instance = nullptr;

namespace {

constexpr auto kMissionMode = static_cast<std::int32_t>(C_Enum::ETeamType::MISSION_OUTPOST);

/// The adventure hub's lock: the board opens when the hub's modes are open. Before the hub is
/// first made, the hub's own rule decides.
bool adventureTutorialEnded() {
    if (const AdventureUI* hub = AdventureUI::instance) return hub->isEndTut;
    return AdventureUI::CheckTut();
}

/// The hub's lock dialog, whose confirm leads to the campaign; without a hub, its text as a
/// notice.
void showTutorialLock() {
    if (AdventureUI* hub = AdventureUI::instance) {
        hub->ShowDialogConfirm();
    } else if (GameManager::instance) {
        GameManager::instance->showNoti(GameManager::Translate("LB_Tut_noti"), true);
    }
}

/// The home header and the adventure map stay hidden while the board is up.
void showBase(bool show) {
    if (UiManager* screens = UiManager::instance) {
        ui_build::setShown(screens->CanvasStatic, show);
        ui_build::setShown(screens->AdventureScene, show);
    }
}

/// The mission puzzle is on screen.
bool puzzleShown() {
    const UiManager* screens = UiManager::instance;
    const engine::GameObject* puzzle = screens ? screens->MissionBlitz.get() : nullptr;
    return puzzle && puzzle->activeSelf();
}

/// Asks for the board; a failure to send is logged and the caller goes on.
void askForBoard() {
    // tick() calls this inside the countdown coroutine, where an escaping exception would end the
    // loop and with it the later requests.
    try {
        MissionSendUtil::RequestGetInfoBoard();
    } catch (const std::exception& error) {
        engine::log::error("mission board request not sent: ", error.what());
    }
}

}  // namespace

void Script_Mission::Awake() {
    Instance = this;
    missionConfig = JSonConvert::GetMissionConfig();
}

void Script_Mission::OnDestroy() {
    // Checked so that destroying a second board does not clear the pointer to the one registered
    // last.
    if (Instance == this) Instance = nullptr;
}

Script_Mission* Script_Mission::ensure() {
    if (Instance) return Instance;
    UiManager* screens = UiManager::instance;
    engine::GameObject* parent = screens ? screens->CanvasScenes_Height.get() : nullptr;
    const engine::Template* source = QuickFunction::getAssetPref(kTemplate);
    engine::GameObject* made =
        source ? engine::Instantiate(source, parent ? parent->transform() : nullptr) : nullptr;
    return made ? made->getComponent<Script_Mission>() : nullptr;
}

// For example, 93784 seconds are 1 day, 2 hours, 3 minutes and 4 seconds: the clock gives
// "02:03:04", and the day is put in front as "1.02:03:04".
std::string Script_Mission::nextAvailableText(std::int32_t seconds) {
    const TimeSpan left = TimeSpan::fromSeconds(seconds);
    std::string clock = C_Util::ConvertTimeSpanToClock(left);
    if (left.days() >= 1) clock = std::to_string(left.days()) + "." + clock;
    return Extensions::ReplaceRegexPattern(GameManager::Translate("Mission_NextAvailable"),
                                           {clock});
}

void Script_Mission::showNextAvailable() const {
    if (GameManager::instance) GameManager::instance->showNoti(nextAvailableText(TimeAdd), true);
}

// ---- Opening and closing --------------------------------------------------------------------

void Script_Mission::OnOpenMissionClick() {
    if (NotiManager::instance) NotiManager::instance->RecNoti(false, {kNoticeId});
    NotiSendUtil::RequetsRemoveNotify({kNoticeId});
    CacheManager::enterScene(C_Enum::ScenceName::MissionBlitz);
    // updateUI sets isSendMission, so the condition means that an answer came, the list is empty
    // and a wait is left. The notice does not stop the board from opening.
    if (isSendMission && listMission.empty() && TimeAdd > 0) showNextAvailable();
    if (!adventureTutorialEnded()) {
        showTutorialLock();
        return;
    }
    showBase(false);
    ui_build::setShown(Main, true);
    if (engine::ScrollRect* scroll = scrollMission.get())
        scroll->setNormalizedPosition({0.0f, 1.0f});
    // Asks only until updateUI has handled a first answer; after that the countdown does the
    // asking.
    if (!isSendMission) askForBoard();
}

void Script_Mission::onBtnCloseClick() {
    ui_build::setShown(Main, false);
    showBase(true);
    CacheManager::backScene();
}

void Script_Mission::showAgainAfterPuzzle() {
    if (isPlaying && !puzzleShown()) {
        isPlaying = false;
        showBase(false);
        ui_build::setShown(Main, true);
    }
}

// ---- The offer ------------------------------------------------------------------------------

Script_Mission& Script_Mission::updateData(std::vector<M_Mission> offer, std::int32_t time,
                                           std::int32_t timeAdd) {
    // TimeAdd is set early here because showNextAvailable reads it. An empty offer with 90 seconds
    // left shows the notice with "00:01:30".
    if (timeAdd > 0 && offer.empty()) {
        TimeAdd = timeAdd;
        showNextAvailable();
    }
    timeRefresh = time;
    TimeAdd = timeAdd;
    listMission = std::move(offer);
    isMissionChange = true;
    return *this;
}

void Script_Mission::updateUI() {
    isSendMission = true;
    // Leaving the puzzle asks for the board: it comes back with the answer.
    showAgainAfterPuzzle();
    if (!isMissionChange) return;
    // A second countdown would take two seconds off per second, so one is started only when none
    // is flagged as running.
    if (!isCountDown) ticker = StartCoroutine(countDown());
    isMissionChange = false;
    if (engine::Transform* rows = containerListMission.get())
        Extensions::removeAllChildren(rows->gameObject());
    // The sort is stable, so missions with equal stars keep the order of the offer: stars 1, 3, 2,
    // 3 become 3, 3, 2, 1 with the earlier 3 still first.
    std::stable_sort(listMission.begin(), listMission.end(),
                     [](const M_Mission& a, const M_Mission& b) { return a.star > b.star; });
    const engine::ObjRef<Script_Mission> self = this;
    for (M_Mission& mission : listMission) {
        engine::GameObject* made =
            MissionItem ? engine::Instantiate(MissionItem, containerListMission.get()) : nullptr;
        auto* row = made ? made->getComponent<C_MissionItem>() : nullptr;
        if (!row) {
            engine::log::error("mission row template missing: ", mission.id, " not shown");
            continue;
        }
        ui_build::setShown(row->Content, true);
        if (!mission.id.empty())
            if (const M_Mission* configured = missionConfig.find(mission.id))
                mission.star = configured->star;
        row->updateUI(mission);
        // The callback gets its own copy, as a reference would dangle once updateData replaces
        // listMission. The board is held through an ObjRef and looked up at the tap, so a row
        // whose board is gone does nothing.
        const M_Mission accepted = mission;
        row->acceptAction = [self, accepted] {
            if (Script_Mission* board = self.get()) board->acceptMission(accepted);
        };
    }
}

// ---- Accepting and fighting -----------------------------------------------------------------

void Script_Mission::acceptMission(const M_Mission& mission) {
    // Checked before anything changes: with 11 energy the popup shows and nothing is spent or
    // sent, with 12 the mission goes on.
    if (CacheManager::EnergyPoint < kEnergyCost) {
        ui_build::setShown(EnergyPopup, true);
        return;
    }
    if (LoadingManager::Instance) LoadingManager::Instance->Show(TypeLoading::LoadingIcon);
    GameManager::ConsumeEnergy(kEnergyCost);
    cacheHash = mission.hash;
    cacheTime = mission.timeTarget;
    cacheGoal = mission.pointTarget;
    // countDown() does not clear its own flag, so stopping it must go together with isCountDown =
    // false, or the next new offer in updateUI would not start it again.
    StopCoroutine(ticker);
    isCountDown = false;
    GameManager* manager = GameManager::instance;
    if (!manager) return;
    manager->typeBattle = kMissionMode;
    manager->listRewardWhenWin = mission.listReward;
    MissionSendUtil::RequestDoMission(mission.hash);
    // The puzzle's board is drawn in the world behind the screens: the board makes way.
    isPlaying = true;
    ui_build::setShown(Main, false);
}

void Script_Mission::btnClickBattletMission() {
    // Without an accepted mission the server would get an empty hash.
    if (cacheHash.empty()) return;
    MissionSendUtil::RequestReceviceMission(cacheHash);
    Fight();
}

void Script_Mission::Fight() {
    GameManager* manager = GameManager::instance;
    if (manager) {
        manager->typeBattle = kMissionMode;
        manager->showLoading(TypeLoading::LoadingIcon);
    }
    BattleSetupSendUtil::RequestLoadBattleSetupScene(std::to_string(kMissionMode));
}

// ---- The ticker -----------------------------------------------------------------------------

void Script_Mission::tick() {
    // Each counter is reset as it fires, so a lost answer does not lead to a request every second.
    // The refresh goes first: if both reach 0 in one step, TimeAdd stays 0 and is handled in the
    // next step, unless an answer has replaced it. A TimeAdd of -1 is neither counted down nor
    // matched.
    if (timeRefresh > 0) --timeRefresh;
    if (TimeAdd > 0) --TimeAdd;
    if (timeRefresh <= 0) {
        timeRefresh = kRefreshSeconds;
        askForBoard();
    } else if (TimeAdd == 0) {
        TimeAdd = kNextMissionSeconds;
        askForBoard();
    }
}

engine::Routine Script_Mission::countDown() {
    if (isCountDown) co_return;
    isCountDown = true;
    // The loop has no exit of its own; acceptMission stops it through ticker. The first step comes
    // a full second after the start.
    while (true) {
        co_await engine::WaitForSeconds(1.0f);
        tick();
    }
}
