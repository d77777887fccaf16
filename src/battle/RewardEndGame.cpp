/*
 * Turns a fight's end object into records and routes it by battle mode. The dark gate hands the
 * raw object to its own panel, the campaign updates progress before showing its result, and other
 * modes take the general route. The campaign and general routes read the conditions, fill the
 * statistics and store isWin before a screen opens, because LoadCanvasResult picks victory or
 * defeat from that field. A result has to be dispatched after the canvas is enabled, since
 * OnEnable hides the views again.
 */
#include "battle/RewardEndGame.h"

#include <memory>

#include "battle/BoxStatistical.h"
#include "battle/C_CompleteBR.h"
#include "battle/ResultHooks.h"
#include "battle/SR_Scene.h"
#include "connection/LoadingManager.h"
#include "data/M_Character.h"
#include "data/M_ItemRes.h"
#include "items/M_Item.h"
#include "modes/M_Area.h"
#include "platform/core/Log.h"
#include "platform/core/Tasks.h"
#include "platform/core/Templates.h"
#include "platform/net/ParamArray.h"
#include "platform/net/ParamObject.h"
#include "shell/C_Enum.h"
#include "shell/GameManager.h"
#include "shell/RepresentManager.h"
#include "shell/TutorialManage.h"
#include "shell/UiBuild.h"

RewardEndGame* RewardEndGame::instance = nullptr;

using Mode = C_Enum::ETeamType;

namespace {

constexpr std::int32_t kFirstCampaignTutorial =
    static_cast<std::int32_t>(C_Enum::TUTORIAL::FULL_CAMPAIGN_1);

// Gives -1 when there is no game manager, so callers need no check of their own.
std::int32_t currentMode() {
    return GameManager::instance ? GameManager::instance->typeBattle : -1;
}

// The amount is kept for the four kinds that share M_ItemRes; a hero or equipment entry gives one
// record whatever its amount. An id of another kind gives null, which readRewards drops.
std::shared_ptr<I_ID> rewardRecord(const std::string& id, std::int64_t amount) {
    switch (RepresentManager::fromID(id)) {
        case C_Enum::Represent::MONEY:
        case C_Enum::Represent::SPECIAL_ITEM:
        case C_Enum::Represent::FRAGMENT_HERO:
        case C_Enum::Represent::RES: {
            auto item = std::make_shared<M_ItemRes>();
            item->id = id;
            item->amount = amount;
            return item;
        }
        case C_Enum::Represent::HERO: {
            auto hero = std::make_shared<M_Character>();
            hero->id = id;
            hero->type = C_Enum::CharacterType::Hero;
            // UpdateConfig takes no arguments, so the id and type have to be on the record before
            // it runs.
            hero->UpdateConfig();
            return hero;
        }
        case C_Enum::Represent::WEAPON: {
            auto kind = std::make_shared<M_Item>();
            kind->id = id;
            kind->UpdateItemById(id, false);
            return kind;
        }
        default:
            return nullptr;
    }
}

// Prints the numbers as given; callers turn zero-based indices into the displayed ones.
std::string stageText(std::int32_t area, std::int32_t station) {
    return "STAGE " + std::to_string(area) + "-" + std::to_string(station);
}

// The parameters are taken by value because they must live in the coroutine across the wait;
// references to the caller's objects would dangle after the first suspension.
engine::Task openAfterLoading(engine::ObjRef<RewardEndGame> self, RewardEndGame::RewardList rewards,
                              std::vector<M_Condition> conditions) {
    LoadingManager* loading = LoadingManager::Instance;
    if (loading) loading->Show(TypeLoading::LoadingIcon);
    co_await engine::delay(RewardEndGame::kMissionLoadingMs);
    // Looked up again because the loading manager seen before the wait may be gone by now.
    if ((loading = LoadingManager::Instance)) loading->Hide();
    RewardEndGame* dispatch = self.get();
    if (!dispatch) co_return;
    SR_Scene* screen = dispatch->SR.get();
    if (!screen) co_return;
    // isWin is read after the wait, so the value at that moment decides. Note the argument order:
    // victory takes the rewards first, defeat the conditions first.
    if (dispatch->isWin == 0)
        screen->ConditionsVictory(std::move(rewards), std::move(conditions));
    else
        screen->ConditionsDefeat(std::move(conditions), std::move(rewards));
}

}  // namespace

// Takes the shared slot just when it is free, while OnEnable takes it unconditionally: of two
// components, the one enabled last is the current one.
void RewardEndGame::Awake() {
    if (!instance) instance = this;
}

void RewardEndGame::OnEnable() {
    instance = this;
    ui_build::setShown(NodeStatistical, false);
    if (C_CompleteBR* panel = CompleteBR.get()) panel->gameObject()->setActive(false);
    hideResult();
}

void RewardEndGame::OnDisable() {
    // The slot is cleared only by its holder: if B was enabled after A, disabling A leaves B
    // registered.
    if (instance == this) instance = nullptr;
    // Left hidden, so that showing the canvas again does not count as leaving a result.
    hideResult();
}

// The banners are reached through the screen's own references, so without a screen there is
// nothing to hide.
void RewardEndGame::hideResult() {
    SR_Scene* screen = SR.get();
    if (!screen) return;
    screen->gameObject()->setActive(false);
    // The banners stand beside the result screen: they go with it, not over the next fight.
    ui_build::setShown(screen->VictoryGO, false);
    ui_build::setShown(screen->DefeatGO, false);
}

void RewardEndGame::OnDestroy() {
    // Awake may have registered a component that was never enabled, in which case no OnDisable has
    // cleared the slot.
    if (instance == this) instance = nullptr;
}

// A missing array gives an empty list. An entry without an id is logged and skipped, while one
// without an amount is kept with amount 0.
RewardEndGame::RewardList RewardEndGame::readRewards(const engine::ParamArray* entries) {
    RewardList rewards;
    if (!entries) return rewards;
    for (std::size_t i = 0; i < entries->size(); ++i) {
        const engine::ParamObject* entry = entries->tryGetObject(i);
        const auto id = entry ? entry->tryGetText("id") : std::nullopt;
        if (!id) {
            engine::log::error("end of fight: reward ", i, " has no id: skipped");
            continue;
        }
        // The entry cannot be null here, because an id was read from it.
        const std::int64_t amount = entry->tryGetLong("amount").value_or(0);
        if (auto record = rewardRecord(std::string(*id), amount))
            rewards.push_back(std::move(record));
    }
    return rewards;
}

// More lenient than readRewards: an object with missing fields is kept, with an empty id or a
// false status. An entry that is not an object is dropped, which moves the later ones up by one
// place.
std::vector<M_Condition> RewardEndGame::readConditions(const engine::ParamArray* entries) {
    std::vector<M_Condition> conditions;
    if (!entries) return conditions;
    const GameManager* manager = GameManager::instance;
    for (std::size_t i = 0; i < entries->size(); ++i) {
        const engine::ParamObject* entry = entries->tryGetObject(i);
        if (!entry) {
            engine::log::error("end of fight: condition ", i, " is not an object: skipped");
            continue;
        }
        M_Condition condition;
        condition.id = std::string(entry->tryGetText("condition").value_or(""));
        condition.status = entry->tryGetBool("re").value_or(false);
        if (manager) {
            // Both the lookup result and the pointer stored in the dictionary can be null. An
            // unknown id keeps its condition but gets no description.
            if (const auto* configured = manager->dictCondition.find(condition.id);
                configured && *configured)
                condition.desc = (*configured)->desc;
        }
        conditions.push_back(std::move(condition));
    }
    return conditions;
}

std::string RewardEndGame::stageLabel(std::int32_t mode) {
    switch (static_cast<Mode>(mode)) {
        case Mode::TOWER:
            // The hook may not be installed; the label is then empty, as it is for modes without a
            // text.
            return ResultHooks::towerFloor ? "Floor " + std::to_string(ResultHooks::towerFloor())
                                           : std::string();
        case Mode::MONTER_HUNT:
            return "Treasure Hunt";
        case Mode::MISSION_OUTPOST:
            return "Misstion Outpost";
        default:
            return {};
    }
}

void RewardEndGame::SetDataReward(const engine::ParamObject& end) {
    ENGINE_LOG_DEV("end of fight: ", end.dump());
    switch (static_cast<Mode>(currentMode())) {
        // This route returns without touching isWin or the statistics, which keep the values of an
        // earlier result.
        case Mode::DARK_GATE:
            if (C_CompleteBR* panel = CompleteBR.get()) panel->Show(end);
            return;
        case Mode::CAMPAIGN:
            RewardEndCampaign(end);
            return;
        default:
            RewardEndGameUI(end);
            return;
    }
}

// The same entries feed both the statistics panel and the result screen, and either may be absent.
// A null stage leaves the label alone, for a caller that sets it later. Without the array nothing
// changes, the label included.
void RewardEndGame::fillStatistics(const engine::ParamObject& end, const std::string* stage) {
    const engine::ParamArray* entries = end.tryGetArray("statistical");
    if (!entries) return;
    if (engine::GameObject* panel = NodeStatistical.get()) {
        if (auto* box = panel->getComponent<BoxStatistical>()) {
            box->SetDataStatistical(*entries);
            if (stage) box->UpdateTextStage(*stage);
        }
    }
    if (SR_Scene* screen = SR.get()) screen->SetDataStatistical(*entries);
}

void RewardEndGame::updateStageLabel(const std::string& stage) {
    engine::GameObject* panel = NodeStatistical.get();
    if (auto* box = panel ? panel->getComponent<BoxStatistical>() : nullptr)
        box->UpdateTextStage(stage);
}

void RewardEndGame::RewardEndGameUI(const engine::ParamObject& end) {
    RewardList rewards = readRewards(end.tryGetArray("reward"));
    std::vector<M_Condition> conditions = readConditions(end.tryGetArray("condition"));
    const std::string stage = stageLabel(currentMode());
    fillStatistics(end, &stage);
    // Must be set before LoadCanvasResult, which reads it. A missing code reads as 0, the victory
    // value.
    isWin = end.tryGetInt("re").value_or(0);
    LoadCanvasResult(std::move(rewards), std::move(conditions));
}

// The outpost mission opens its screen from a task after the loading icon; the other modes open it
// within this call.
void RewardEndGame::LoadCanvasResult(RewardList rewards, std::vector<M_Condition> conditions) {
    if (currentMode() == static_cast<std::int32_t>(Mode::MISSION_OUTPOST)) {
        // The task can outlast this component, so both it and its liveness check hold a testable
        // reference rather than the raw pointer.
        const engine::ObjRef<RewardEndGame> self(this);
        engine::tasks().run(openAfterLoading(self, std::move(rewards), std::move(conditions)),
                            [self] { return self.alive(); });
        return;
    }
    SR_Scene* screen = SR.get();
    if (!screen) {
        engine::log::error("end of fight: no result screen on the battle canvas");
        return;
    }
    if (isWin == 0)
        screen->ConditionsVictory(std::move(rewards), std::move(conditions));
    else
        screen->ConditionsDefeat(std::move(conditions), std::move(rewards));
}

void RewardEndGame::RewardEndCampaign(const engine::ParamObject& end) {
    std::vector<M_Condition> conditions = readConditions(end.tryGetArray("condition"));
    // No stage is passed, because the label depends on the progress worked out below and is set at
    // the end.
    fillStatistics(end, nullptr);
    isWin = end.tryGetInt("re").value_or(0);
    const std::int32_t oldStar = end.tryGetInt("old_star").value_or(0);
    const std::int32_t star = end.tryGetInt("star").value_or(0);
    const std::int32_t station = end.tryGetInt("station").value_or(0);
    const std::int32_t area = end.tryGetInt("area").value_or(0);
    GameManager* manager = GameManager::instance;
    if (!manager) return;
    const bool victory = isWin == 0;
    manager->current_area = area;

    const std::shared_ptr<M_Area>* found = manager->AreaDict.find(area);
    const M_Area* areaRecord = found ? found->get() : nullptr;
    // An unconfigured area counts as having no stations, so the range check below fails and
    // progress does not advance.
    const std::size_t stations = areaRecord ? areaRecord->listStation.size() : 0;
    std::string stage;
    // A value of -1 means that no replay is under way, so the fight counts towards progress. The
    // two labels agree: losing with current_station 4 in area 0 gives "STAGE 1-5", and winning
    // station 4 moves current_station to 5 and prints it without adding 1, again "STAGE 1-5".
    if (manager->rebattle_station == -1) {
        if (!victory) {
            stage = stageText(area + 1, manager->current_station + 1);
        } else {
            // The sign is tested before the cast, since a negative station would turn into a huge
            // unsigned number.
            if (station >= 0 && static_cast<std::size_t>(station) < stations)
                manager->current_station = station + 1;
            stage = stageText(area + 1, manager->current_station);
        }
    } else {
        // The label is built before the reset below; afterwards the station would print as 0. A
        // lost replay keeps rebattle_station, so the next result still counts as a replay.
        stage = stageText(area + 1, manager->rebattle_station + 1);
        if (victory) {
            if (ResultHooks::removeRebattleStation) ResultHooks::removeRebattleStation(station);
            manager->rebattle_station = -1;
        }
    }

    // The map holds pointers, so both the lookup and the stored pointer are tested before the
    // record is used.
    const std::shared_ptr<M_Station>* record =
        areaRecord ? areaRecord->listStation.find(station) : nullptr;
    if (!record || !*record) {
        // Not a configured station: show the outcome and its conditions without stars.
        engine::log::error("end of fight: area ", area, " station ", station,
                           " is not configured; general result shown");
        LoadCanvasResult({}, std::move(conditions));
    } else {
        (*record)->star = star;
        // Area and station count from zero, so this is the win of stage 1-6. The check before the
        // update keeps a repeated win from reporting the tutorial again.
        if (victory && area == 0 && station == 5) {
            TutorialManage* tutorial = TutorialManage::instance;
            if (tutorial && !tutorial->CheckEndTut(kFirstCampaignTutorial))
                tutorial->UpdateListTutSuccess(kFirstCampaignTutorial);
        }
        // The campaign screen gets the victory flag directly and the station's record in place of
        // a reward list, so LoadCanvasResult is not used on this branch.
        if (SR_Scene* screen = SR.get())
            screen->CampaignSR(*record, std::move(conditions), oldStar, star, victory);
    }
    // Runs for the unconfigured station too, so the statistics panel gets its stage label on both
    // branches.
    updateStageLabel(stage);
}

// Just reveals the panel; its contents were filled when the result was dispatched.
void RewardEndGame::OnTouchStatistical() {
    ui_build::setShown(NodeStatistical, true);
}
