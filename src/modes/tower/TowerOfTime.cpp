/*
 * Runs the tower screen: Start asks for the player's floor, the answer rebuilds the rows, and taps
 * on a row lead to its rewards, the battle setup or the leaderboard. `myFloor` is the shared state
 * behind the rows, the scrolling, the terrain bonus and the floor hooks of the battle code.
 * `lstFloorObj` holds the rows, and snapIndex counts on it running from the lowest floor up.
 * Requests put up the spinner, and the methods that take the replies remove it.
 */
#include "modes/tower/TowerOfTime.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "battle/BattleSetupSendUtil.h"
#include "battle/BattleSetupUI.h"
#include "battle/ResultHooks.h"
#include "connection/LoadingManager.h"
#include "connection/NotiSendUtil.h"
#include "data/Extensions.h"
#include "data/QuickFunction.h"
#include "data/TableError.h"
#include "modes/TowerOfTimeSendUtil.h"
#include "modes/common/RewardTile.h"
#include "modes/tower/Floor_TOF.h"
#include "modes/tower/LeaderPlayerPrf.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/C_Enum.h"
#include "shell/GameManager.h"
#include "shell/MusicManager.h"
#include "shell/NotiManager.h"
#include "shell/UiBuild.h"
#include "shell/UiManager.h"

TowerOfTime* TowerOfTime::Instance = nullptr;

namespace {

using State = M_Floor::FloorState;

void hideLoadingOverlay() {
    if (LoadingManager::Instance) LoadingManager::Instance->Hide();
}

}  // namespace

// The value is put into the placeholder of the translated term. It need not be a bare number:
// Floor_TOF also passes one with a trailing space.
std::string TowerOfTime::floorText(const std::string& value) {
    return Extensions::ReplaceRegexPattern(GameManager::Translate("Floor"), {value});
}

// ---- Lifecycle ------------------------------------------------------------------------------

void TowerOfTime::Start() {
    // The spinner stays up until handleGetLoadScene takes the answer, or until the reply handler
    // meets an error.
    if (LoadingManager::Instance) LoadingManager::Instance->Show(TypeLoading::LoadingIcon);
    Instance = this;
    // The hook looks up Instance on each call and gives 0 without a screen. It is set for this
    // screen's lifetime and cleared in OnDestroy.
    ResultHooks::towerFloor = []() -> std::int16_t { return Instance ? Instance->myFloor : 0; };
    try {
        dicsTowerConfig = JSonConvert::GetTowerConfig();
    } catch (const TableError& error) {
        // Without floors the tower shows no rows; the floor is still asked for.
        engine::log::error("tower configuration not read: ", error.what());
    }
    TowerOfTimeSendUtil::SendLoadScene();
}

void TowerOfTime::OnEnable() {
    if (NotiManager::instance) NotiManager::instance->RecNoti(false, {kNoticeId});
    NotiSendUtil::RequetsRemoveNotify({kNoticeId});
    if (MusicManager* music = MusicManager::Instance()) {
        music->Stop();
        music->PlayMusicTower();
    }
    // Rows can arrive while the screen is hidden, and buildAround then schedules no scrolling, so
    // it is caught up here. A floor outside the configuration, as in a fully climbed tower, gives
    // no index and neither scrolls nor sets the terrain.
    if (const std::optional<std::size_t> index = snapIndex(myFloor)) {
        snapTo(*index);
        applyTerrain();
    }
}

void TowerOfTime::OnDisable() {
    if (MusicManager* music = MusicManager::Instance()) music->Stop();
}

void TowerOfTime::OnDestroy() {
    // If another screen has registered itself since, Instance and the hook belong to that one and
    // must be left alone.
    if (Instance != this) return;
    Instance = nullptr;
    ResultHooks::towerFloor = {};
}

void TowerOfTime::registerHooks() {
    // This hook returns nullopt without a screen, so the battle setup can tell "no tower" from a
    // floor number. It captures nothing and needs no removal when the screen goes.
    BattleSetupUI::towerFloor = []() -> std::optional<std::int16_t> {
        if (!Instance) return std::nullopt;
        return Instance->myFloor;
    };
}

// ---- Floors ---------------------------------------------------------------------------------

std::int16_t TowerOfTime::topFloor() const {
    // With an empty configuration the result is 0, so any positive floor counts as above the top
    // and buildClimbed(0) makes no rows.
    std::int16_t top = 0;
    for (const auto& [floor, config] : dicsTowerConfig) top = std::max(top, floor);
    return top;
}

// Rows are stored from floor 1 at index 0, so index `floor` is the row one above the player's.
// With a top of 50, floor 10 gives index 10, the row of floor 11; floor 50 has nothing above it
// and gives 49, its own row. This holds only while the floors run from 1 without gaps.
std::optional<std::size_t> TowerOfTime::snapIndex(std::int16_t floor) const {
    if (!dicsTowerConfig.contains(floor)) return std::nullopt;
    return static_cast<std::size_t>(floor >= topFloor() ? floor - 1 : floor);
}

void TowerOfTime::handleGetLoadScene(std::int16_t floor) {
    // The same floor again means the rows are still right, so they are kept and only the spinner
    // goes.
    if (floor == myFloor) {
        hideLoadingOverlay();
        return;
    }
    // The references are dropped together with the row objects; old entries left in the list would
    // shift the indexes snapTo uses.
    lstFloorObj.clear();
    myFloor = floor;
    if (engine::Transform* parent = floorParent.get())
        Extensions::removeAllChildren(parent->gameObject());
    const std::int16_t top = topFloor();
    // A floor above the top means every floor is done: with a top of 50, the answer 51 shows the
    // whole tower as completed.
    if (floor > top) {
        buildClimbed(top);
    } else {
        buildAround(floor, top);
    }
    hideLoadingOverlay();
}

// Makes a row with its number, state and rewards, or returns null after logging. The caller still
// has to bind the events, add enemies and call updateUI, since nothing is drawn here.
Floor_TOF* TowerOfTime::makeRow(std::int16_t floor, State state) {
    engine::GameObject* made =
        floorPrf ? engine::Instantiate(floorPrf, floorParent.get()) : nullptr;
    auto* row = made ? made->getComponent<Floor_TOF>() : nullptr;
    if (!row) {
        engine::log::error("tower floor row template missing: floor ", floor, " not shown");
        return nullptr;
    }
    row->m_Floor.id = floor;
    row->m_Floor.floorState = state;
    if (const TowerFloor* config = dicsTowerConfig.find(floor))
        row->m_Floor.listItem = config->rewards;
    return row;
}

void TowerOfTime::bindEvents(Floor_TOF& row, bool withChallenge) {
    // The callbacks hold references that turn null when the screen or the row is destroyed, so a
    // late tap finds nothing to call.
    const engine::ObjRef<TowerOfTime> self = this;
    const engine::ObjRef<Floor_TOF> rowRef = &row;
    row.eventReward = [self, rowRef] {
        if (self.get() && rowRef.get()) self.get()->showReward(rowRef.get()->m_Floor);
    };
    // Without the challenge event the row's callback stays empty and its challenge tap has no
    // effect.
    if (withChallenge)
        row.eventChallenge = [self, rowRef] {
            if (self.get() && rowRef.get()) self.get()->challenge(rowRef.get()->m_Floor);
        };
    row.eventLeader = [self] {
        if (TowerOfTime* tower = self.get()) tower->requestLeaderboard();
    };
}

void TowerOfTime::buildClimbed(std::int16_t top) {
    // Rows are made from the top floor down, so the highest comes first under the parent. The list
    // is not reversed as in buildAround, which does no harm because a climbed tower has no snap
    // index.
    for (std::int16_t k = top; k >= 1; --k) {
        if (!dicsTowerConfig.contains(k)) continue;
        Floor_TOF* row = makeRow(k, State::Completed);
        if (!row) continue;
        bindEvents(*row, false);
        row->updateUI();
        // updateUI has just hidden the leaderboard button on this completed row, so the order
        // matters. No row is in the Challenge state here, and the floor below the top carries the
        // button instead.
        if (k == top - 1) ui_build::setShown(row->LeaderBoard, true);
        lstFloorObj.emplace_back(row);
    }
}

void TowerOfTime::buildAround(std::int16_t floor, std::int16_t top) {
    // At most three locked floors are shown above the player's: floor 10 of 50 gives rows 13 down
    // to 1, and floor 49 gives 50 down to 1. The sum is done in int, so it cannot overflow the
    // 16-bit floor.
    const int highest = std::min<int>(floor + 3, top);
    for (int number = highest; number >= 1; --number) {
        const auto k = static_cast<std::int16_t>(number);
        const TowerFloor* config = dicsTowerConfig.find(k);
        if (!config) {
            engine::log::error("Floor not Exist in Config: ", k);
            continue;
        }
        const State state = k < floor    ? State::Completed
                            : k == floor ? State::Challenge
                                         : State::Locked;
        Floor_TOF* row = makeRow(k, state);
        if (!row) continue;
        // The enemies are stored for completed rows too, although only the current and locked rows
        // get badges; challenge copies the team from this record.
        row->m_Floor.listEnemy = config->enemies;
        bindEvents(*row, true);
        if (state != State::Completed) {
            // Enemies of the current floor appear in full, those of locked floors as shadows.
            for (std::size_t i = 0; i < config->enemies.size(); ++i)
                row->addHero(config->enemies[i], i, state == State::Locked);
        }
        row->updateUI();
        // Both settings must follow updateUI, which sets the button by state. When the player
        // stands on the top floor, say 50, its row loses the button and the row of 49 carries it.
        if (k == top - 1) ui_build::setShown(row->LeaderBoard, true);
        if (k == top) ui_build::setShown(row->LeaderBoard, false);
        lstFloorObj.emplace_back(row);
    }
    // The rows were made from the highest down; reversing the list puts floor 1 at index 0, as
    // snapIndex expects. The order on screen does not change.
    std::reverse(lstFloorObj.begin(), lstFloorObj.end());
    const std::optional<std::size_t> index = snapIndex(floor);
    if (!index) {
        engine::log::error("Floor not Exist in Config: ", floor);
        return;
    }
    // The rows are laid out on a later frame; an inactive screen lines up when shown again.
    if (!gameObject()->activeInHierarchy()) return;
    const engine::ObjRef<TowerOfTime> later = this;
    const std::size_t target = *index;
    // The delay gives the layout time to place the rows, since scrolling needs their final
    // positions. The screen may be gone by then, and the list may have been rebuilt, so snapTo
    // checks the index again.
    Extensions::StartDelayAction(this, kSnapDelaySeconds, [later, target] {
        if (TowerOfTime* tower = later.get()) tower->snapTo(target);
    });
}

void TowerOfTime::snapTo(std::size_t index) {
    // The index comes from the configuration, not from the list, so it can lie past the end when
    // rows could not be made.
    if (index >= lstFloorObj.size()) return;
    Floor_TOF* row = lstFloorObj[index].get();
    engine::ScrollRect* scroll = scrollFloor.get();
    engine::Transform* parent = floorParent.get();
    if (!row || !scroll || !parent) return;
    // The casts are unchecked and need the row and its parent to be interface objects with a
    // RectTransform.
    Extensions::SnapTo_Verticle(scroll, static_cast<engine::RectTransform*>(parent),
                                static_cast<engine::RectTransform*>(row->transform()));
}

void TowerOfTime::applyTerrain() {
    const TowerFloor* config = dicsTowerConfig.find(myFloor);
    // The bonus is global state shared with the battle. A floor missing from the configuration
    // leaves the previous value in place.
    if (config && GameManager::instance) GameManager::instance->map_bonus = config->terrain;
}

// ---- Row events -----------------------------------------------------------------------------

void TowerOfTime::setPanel(std::size_t index, bool shown) {
    if (index < layout.size()) ui_build::setShown(layout[index], shown);
}

void TowerOfTime::showReward(const M_Floor& floor) {
    setPanel(kRewardPanel, true);
    // Tiles of the floor viewed before are removed first, or the rewards of both would stand side
    // by side.
    if (engine::Transform* parent = rewardParent.get())
        Extensions::removeAllChildren(parent->gameObject());
    // A climbed tower's rows get the same title: the term followed by the number would leave
    // its own "[n]" placeholder on screen.
    ui_build::setText(txtRewardTitle, floorText(std::to_string(floor.id)));
    for (const M_ItemRes& reward : floor.listItem)
        reward_tile::make(rewardTilePrf, rewardParent.get(), reward);
}

void TowerOfTime::challenge(const M_Floor& floor) {
    GameManager* manager = GameManager::instance;
    // The battle type is set before the setup scene is requested, so it is already in place when
    // the answer is handled.
    if (manager) manager->typeBattle = static_cast<std::int32_t>(C_Enum::ETeamType::TOWER);
    BattleSetupSendUtil::RequestLoadBattleSetupScene(
        std::to_string(static_cast<std::int32_t>(C_Enum::ETeamType::TOWER)));
    if (!manager) return;
    manager->showLoading(TypeLoading::LoadingIcon);
    manager->listEnemies.clear();
    // Each enemy is copied into its own object, so the battle does not depend on the row, which is
    // destroyed when the tower is rebuilt.
    for (const M_Character& enemy : floor.listEnemy)
        manager->listEnemies.push_back(std::make_shared<M_Character>(enemy));
    manager->listRewardWhenWin = floor.listItem;
    // The terrain goes by `myFloor`, not by the `floor` passed in.
    applyTerrain();
}

void TowerOfTime::requestLeaderboard() {
    QuickFunction::checkCall(this, &TowerOfTime::sendLeaderboardRequest);
}

void TowerOfTime::sendLeaderboardRequest() {
    if (LoadingManager::Instance) LoadingManager::Instance->Show(TypeLoading::LoadingIcon);
    TowerOfTimeSendUtil::SendGetRank();
}

// ---- Leaderboard ----------------------------------------------------------------------------

void TowerOfTime::handleGetListRank(M_UserTower own, std::vector<M_UserTower> list) {
    if (engine::Transform* parent = leaderParent.get())
        Extensions::removeAllChildren(parent->gameObject());
    for (std::size_t i = 0; i < list.size(); ++i) {
        M_UserTower& entry = list[i];
        // The rank is the entry's place in the reply: index 0 becomes rank 1. The reply therefore
        // has to arrive already sorted.
        entry.Ranking = static_cast<std::int32_t>(i + 1);
        engine::GameObject* made =
            leaderPrf ? engine::Instantiate(leaderPrf, leaderParent.get()) : nullptr;
        if (auto* row = made ? made->getComponent<LeaderPlayerPrf>() : nullptr) {
            row->UpdateUI(entry, entry.Ranking);
            if (entry.uId != own.uId) {
                // Only the id is captured, because the entry disappears with the list when this
                // method returns.
                const std::int64_t uid = entry.uId;
                row->action = [uid] {
                    if (GameManager::instance) GameManager::instance->ShowPlayerProfile(uid, false);
                };
            }
        }
        // A player found in the list takes over that entry, and with it the floor and rank the own
        // record lacks. This happens even if no row could be made for it.
        if (entry.uId == own.uId) own = entry;
    }
    // A player outside the list still has floor 0, so the last completed floor is derived from the
    // one to fight now: 12 gives 11. Ranking stays 0 and the row shows no rank.
    if (own.floor == 0) own.floor = static_cast<std::int16_t>(myFloor - 1);
    if (LeaderPlayerPrf* mine = MyRank.get()) mine->UpdateUI(own, own.Ranking);
    if (GameManager::instance) GameManager::instance->hideLoading();
    // The panel opens only after the rows and the player's own row are filled.
    setPanel(kLeaderboardPanel, true);
}

// ---- Buttons --------------------------------------------------------------------------------

void TowerOfTime::onBackBtnClick() {
    if (UiManager::instance) UiManager::instance->showTowerOfTime(false);
}

void TowerOfTime::OnRewardClose() {
    setPanel(kRewardPanel, false);
}

void TowerOfTime::OnLeaderClose() {
    setPanel(kLeaderboardPanel, false);
}
