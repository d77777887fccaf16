/*
 * Fills and runs the screen that follows a fight. ConditionsVictory, ConditionsDefeat and
 * CampaignSR each cancel the earlier filling, clear the elements, show a banner and hand a
 * coroutine of SR_SceneSteps to the task runner. After the banner wait the coroutine opens the
 * screen and adds the title, condition rows, reward cells and portrait. SetDataStatistical has to
 * come before that moment, because FindMVP reads both side tables then. canTouch is the gate
 * between filling and leaving: ResetUI closes it, the coroutine opens it as its last step and
 * OnTouch obeys it.
 */
#include "battle/SR_Scene.h"

#include <algorithm>
#include <exception>
#include <map>

#include "battle/I_HeroControl.h"
#include "battle/ItemCondition.h"
#include "battle/PlayGame.h"
#include "connection/LoadingManager.h"
#include "data/CacheManager.h"
#include "data/M_Character.h"
#include "data/M_ItemCache.h"
#include "data/M_ItemRes.h"
#include "data/QuickFunction.h"
#include "modes/M_Station.h"
#include "modes/TowerOfTimeSendUtil.h"
#include "modes/missions/MissionSendUtil.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/net/ParamArray.h"
#include "platform/render/ScreenshotRequests.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/C_Enum.h"
#include "shell/GameManager.h"
#include "shell/MusicManager.h"
#include "shell/RepresentManager.h"
#include "shell/TutorialManage.h"
#include "shell/UiBuild.h"
#include "shell/UiManager.h"
#include "shell/rewardPrf.h"

using Mode = C_Enum::ETeamType;

namespace {

// Gives -1 when there is no game manager, so callers can compare modes without testing for the
// manager first.
Mode currentMode() {
    return GameManager::instance ? static_cast<Mode>(GameManager::instance->typeBattle)
                                 : static_cast<Mode>(-1);
}

// Used by the general sequence only: 250 ms for MISSION_OUTPOST, 1000 ms otherwise. The campaign
// sequence waits kBannerMs directly.
int bannerWaitMs() {
    return currentMode() == Mode::MISSION_OUTPOST ? SR_Scene::kMissionBannerMs
                                                  : SR_Scene::kBannerMs;
}

// Looks on the cell itself, then on its direct children. An icon nested deeper is not found, and
// the callers then leave the cell as it was instantiated.
rewardPrf* iconIn(engine::GameObject& cell) {
    if (auto* icon = cell.getComponent<rewardPrf>()) return icon;
    for (engine::Transform* child : cell.transform()->children())
        if (auto* icon = child->gameObject()->getComponent<rewardPrf>()) return icon;
    return nullptr;
}

// Same search order as iconIn. Null simply means that the cell takes no tap; both callers accept
// it.
engine::Button* buttonIn(engine::GameObject& cell) {
    if (auto* button = cell.getComponent<engine::Button>()) return button;
    for (engine::Transform* child : cell.transform()->children())
        if (auto* button = child->gameObject()->getComponent<engine::Button>()) return button;
    return nullptr;
}

/// What a reward cell calls its item: its term, else the currency's or the special item's
/// configured name; nothing for an id none of them knows.
std::string rewardName(const std::string& id) {
    // The term key is the id with "_name" appended. A found term wins over both configured names,
    // so a translation can replace them.
    if (auto term = GameManager::FindTerm(id + "_name")) return *term;
    if (auto money = C_Enum::moneyNameOf(id)) return std::string(*money);
    const GameManager* manager = GameManager::instance;
    // find gives a pointer to the stored pointer, so two tests are needed: one for an id that is
    // not in the table, one for an entry that holds null.
    const auto* special = manager ? manager->ConfigItemSpecialDic.find(id) : nullptr;
    return special && *special ? (*special)->name : std::string{};
}

/// Names the cell's item under its icon.
void showName(engine::GameObject& cell, const std::string& id) {
    // Direct children only, and without stopping at the first match: each child of that name with
    // a text component gets the name.
    for (engine::Transform* child : cell.transform()->children()) {
        if (child->gameObject()->name() != SR_Scene::kRewardName) continue;
        if (auto* text = child->gameObject()->getComponent<engine::Text>())
            text->setText(rewardName(id));
    }
}

/// A tap on the cell opens the item's information.
void tapShowsInfo(engine::GameObject& cell, const M_ItemRes& item) {
    engine::Button* button = buttonIn(cell);
    if (!button) return;
    // Earlier listeners go first, so that one tap opens the information once.
    button->onClick().removeAll();
    // The item is captured by value because the listener outlives the reference passed in: the
    // campaign's reward vector is a temporary that is gone once its cells have been added.
    button->onClick().add([item] {
        if (GameManager::instance) GameManager::instance->ShowItem_Info(item);
    });
}

/// Shows the screen itself; the front end hears of it as a screen that opened.
void showScreen(SR_Scene& screen) {
    screen.gameObject()->setActive(true);
    engine::render::requestScreenshot("SR_Scene");
}

// A banner that is gone is skipped. The reset trigger is sent before the banner becomes active,
// and only ConditionsVictory asks for it.
void showBanner(const engine::ObjRef<engine::GameObject>& banner, bool resetAnimation) {
    engine::GameObject* shown = banner.get();
    if (!shown) return;
    if (resetAnimation) {
        if (auto* animation = shown->getComponent<engine::Animator>())
            animation->SetTrigger(SR_Scene::kResetTrigger);
    }
    shown->setActive(true);
}

void playResultMusic(bool isWin) {
    if (MusicManager* music = MusicManager::Instance()) music->PlaySoundSR(isWin);
}

/// The living hero fighters of one side, in the side's order.
std::vector<const M_Statistical*> livingHeroes(const M_Statistical::Side& side) {
    // The pointers lead into the side's own records, so they hold only while that table is
    // unchanged. FindMVP uses them at once and does not keep them.
    std::vector<const M_Statistical*> living;
    const PlayGame* playback = PlayGame::instance;
    if (!playback) return living;
    for (const auto& [actor, record] : side) {
        // Actors without a hero view and fallen heroes are left out, so the result may be empty
        // even for a filled side.
        const I_HeroControl* hero = playback->heroView(actor);
        if (hero && !hero->isDie) living.push_back(&record);
    }
    return living;
}

/// The hero kind ids of every hero fighter of the player's side, living or dead.
std::vector<std::string> alliedHeroKinds() {
    // Reads the playback's objects instead of the statistics and ignores isDie, because it serves
    // the case where no ally is left standing. Repeated kinds stay in the list: a kind fielded
    // twice is twice as likely to be drawn by FindMVP.
    std::vector<std::string> kinds;
    const PlayGame* playback = PlayGame::instance;
    if (!playback) return kinds;
    for (const auto& [actor, ref] : playback->Objs) {
        const I_HeroControl* hero = PlayGame::hero(ref);
        if (hero && hero->character().team == 0) kinds.push_back(hero->character().id);
    }
    return kinds;
}

/// The first record whose MVP points are the largest.
const M_Statistical* best(const std::vector<const M_Statistical*>& candidates) {
    // The comparison is strict, so a tie keeps the earlier record: points 5, 9, 9 give the second
    // one. An empty list gives null, which the caller must test.
    const M_Statistical* chosen = nullptr;
    for (const M_Statistical* record : candidates)
        if (!chosen || record->getMVPPoint() > chosen->getMVPPoint()) chosen = record;
    return chosen;
}

}  // namespace

/// The timed sequences, as tasks that re-check the screen after every wait. Defined out of
/// line: clang cannot lay out coroutines that are inline members.
struct SR_SceneSteps {
    // Both sequences take their arguments by value. They are kept in the coroutine's frame across
    // the waits, where references to the caller's locals would dangle after the first co_await.
    static engine::Task general(engine::ObjRef<SR_Scene> self, SR_Scene::RewardList rewards,
                                std::vector<M_Condition> conditions, bool isVictory,
                                engine::CancelToken token);
    static engine::Task campaign(engine::ObjRef<SR_Scene> self,
                                 std::shared_ptr<const M_Station> station,
                                 std::vector<M_Condition> conditions, std::int32_t oldStar,
                                 std::int32_t newStar, bool isVictory, engine::CancelToken token);
    static void run(SR_Scene& screen, engine::Task task);
};

engine::Task SR_SceneSteps::general(engine::ObjRef<SR_Scene> self, SR_Scene::RewardList rewards,
                                    std::vector<M_Condition> conditions, bool isVictory,
                                    engine::CancelToken token) {
    // The token belongs to the filling_ source of this run, so restart() or OnDestroy can cancel
    // the wait.
    co_await engine::delay(bannerWaitMs(), token);
    SR_Scene* screen = self.get();
    if (!screen) co_return;
    showScreen(*screen);
    ui_build::setShown(screen->Content_Conditions, true);
    // An empty reward list hides the whole box, while the condition area is shown even when it
    // gets no rows.
    ui_build::setShown(screen->BoxReward, !rewards.empty());
    ui_build::setText(screen->txtReward,
                      GameManager::Translate(isVictory ? "SR_Victory" : "SR_Defeat"));
    // Has to follow showScreen: enabling the screen runs OnEnable, which hides the portrait
    // anchors, and would switch off a portrait shown earlier.
    screen->showMVP();
    screen->addConditionRows(conditions, conditions.size());
    screen->addRewardCells(rewards, isVictory);
    screen->canTouch = true;
}

engine::Task SR_SceneSteps::campaign(engine::ObjRef<SR_Scene> self,
                                     std::shared_ptr<const M_Station> station,
                                     std::vector<M_Condition> conditions, std::int32_t oldStar,
                                     std::int32_t newStar, bool isVictory,
                                     engine::CancelToken token) {
    co_await engine::delay(SR_Scene::kBannerMs, token);
    SR_Scene* screen = self.get();
    if (!screen) co_return;
    // Here the music starts after the banner wait. The two general results start it together with
    // the banner.
    playResultMusic(isVictory);
    // Rewards are due only for tiers not reached before. A victory going from 1 to 3 stars pays
    // tiers 2 and 3; a repeat at 3 stars, or a defeat, pays nothing and the box stays hidden.
    const bool newTiers = isVictory && newStar > oldStar;
    showScreen(*screen);
    ui_build::setShown(screen->BoxReward, newTiers);
    ui_build::setShown(screen->Content_Conditions, true);
    TutorialManage* tutorial = TutorialManage::instance;
    if (tutorial && tutorial->curTUT == static_cast<std::int32_t>(C_Enum::TUTORIAL::FIGHTING_13))
        tutorial->SetPnlBlock(false);
    // The station is still there after the wait because the coroutine holds its own shared
    // pointer, and CampaignSR has already turned away a null one.
    if (newTiers) screen->addTierRewardCells(SR_Scene::tierRewards(*station, oldStar, newStar));
    // Shown for a victory with at most two stars; a third star or a defeat keeps it hidden.
    ui_build::setShown(screen->desMaxStar, isVictory && newStar <= 2);
    // Asks for one row per tier of the station. addConditionRows cuts this down when fewer
    // conditions were given.
    screen->addConditionRows(conditions, station->lstComplete.size());
    ui_build::setText(screen->txtReward,
                      GameManager::Translate(isVictory ? "SR_Victory" : "SR_Defeat"));
    screen->showMVP();
    co_await engine::delay(SR_Scene::kStarsPauseMs, token);
    // The cast cannot wrap, since CampaignSR clamps newStar to at least 0. With newStar 2 the
    // stars light up 1500 and 1750 ms after the banner, and the tap is accepted at 2000 ms: 1000 +
    // 500 + 2 * 250.
    for (std::size_t i = 0; i < static_cast<std::size_t>(newStar); ++i) {
        // The raw pointer from before the wait may be stale, so it is fetched again for each star.
        screen = self.get();
        if (!screen) co_return;
        if (i < screen->lstStarGO.size()) ui_build::setShown(screen->lstStarGO[i], true);
        co_await engine::delay(SR_Scene::kStarStepMs, token);
    }
    if ((screen = self.get())) screen->canTouch = true;
}

void SR_SceneSteps::run(SR_Scene& screen, engine::Task task) {
    // The check captures the reference and not the screen itself, because the runner may ask after
    // the screen has been destroyed.
    const engine::ObjRef<SR_Scene> self(&screen);
    engine::tasks().run(std::move(task), [self] { return self.alive(); });
}

// Hides every portrait, so that the one showMVP switches on afterwards is the only one seen.
void SR_Scene::OnEnable() {
    for (const ID2Pos& anchor : dicPosHero)
        if (engine::Transform* at = anchor.pos.get()) at->gameObject()->setActive(false);
}

// Closing the screen ends the victory or defeat music and brings back the home music.
void SR_Scene::OnDisable() {
    if (MusicManager* music = MusicManager::Instance()) {
        music->Stop();
        music->LoadMusicHome();
    }
}

// Cancels a sequence that is still waiting, so that it does not outlive the screen.
void SR_Scene::OnDestroy() {
    filling_.cancel();
}

engine::CancelToken SR_Scene::restart() {
    // The old source is cancelled before it is replaced, since nothing here could reach it
    // afterwards. A fresh source is needed because a token taken from the cancelled one would
    // already be cancelled.
    filling_.cancel();
    filling_ = engine::CancelSource();
    return filling_.token();
}

void SR_Scene::SetDataStatistical(const engine::ParamArray& entries) {
    // Both tables are replaced together, so records of an earlier fight cannot enter the MVP
    // choice.
    M_Statistical::Sides sides = M_Statistical::readSides(entries);
    dictTeamAllies = std::move(sides.allies);
    dictTeamEnemies = std::move(sides.enemies);
}

// Rows and cells are only ever appended by the filling steps, so their containers have to be
// emptied here or a second result would be added below the first.
void SR_Scene::ResetUI() {
    ui_build::setShown(VictoryGO, false);
    ui_build::setShown(DefeatGO, false);
    ui_build::setShown(desMaxStar, false);
    for (const auto& star : lstStarGO) ui_build::setShown(star, false);
    QuickFunction::removeAllChildren(Content_Conditions.get());
    ui_build::setShown(Content_Conditions, false);
    QuickFunction::removeAllChildren(Content_Reward.get());
    ui_build::setShown(BoxReward, false);
    ui_build::setText(txtReward, {});
    canTouch = false;
}

void SR_Scene::ConditionsVictory(RewardList rewards, std::vector<M_Condition> conditions) {
    // restart comes before ResetUI, so the earlier sequence is already cancelled when the
    // containers are emptied and cannot go on to fill them again.
    const engine::CancelToken token = restart();
    ResetUI();
    playResultMusic(true);
    showBanner(VictoryGO, true);
    SR_SceneSteps::run(*this,
                       SR_SceneSteps::general(engine::ObjRef<SR_Scene>(this), std::move(rewards),
                                              std::move(conditions), true, token));
}

// The parameters come in the opposite order to ConditionsVictory: conditions first, then rewards.
// Rewards given here are drawn but not put into the cache, because general passes isVictory false
// on to addRewardCells.
void SR_Scene::ConditionsDefeat(std::vector<M_Condition> conditions, RewardList rewards) {
    const engine::CancelToken token = restart();
    ResetUI();
    showBanner(DefeatGO, false);
    playResultMusic(false);
    SR_SceneSteps::run(*this,
                       SR_SceneSteps::general(engine::ObjRef<SR_Scene>(this), std::move(rewards),
                                              std::move(conditions), false, token));
}

void SR_Scene::CampaignSR(std::shared_ptr<const M_Station> station,
                          std::vector<M_Condition> conditions, std::int32_t oldStar,
                          std::int32_t newStar, bool isVictory) {
    // Returns before restart(), so a filling that is already playing goes on undisturbed.
    if (!station) {
        engine::log::error("campaign result without its station: nothing shown");
        return;
    }
    // A star count beyond the star objects is shown (and rewarded) as the last of them.
    const auto stars = static_cast<std::int32_t>(lstStarGO.size());
    // Logged before the clamp, so the message carries the counts as they were received.
    if (newStar > stars || oldStar > stars)
        engine::log::error("campaign result: ", oldStar, " to ", newStar, " stars, ", stars,
                           " star objects");
    // With three star objects, 5 becomes 3 and -1 becomes 0. The lower bound also keeps the star
    // loop's unsigned cast valid.
    oldStar = std::clamp<std::int32_t>(oldStar, 0, stars);
    newStar = std::clamp<std::int32_t>(newStar, 0, stars);
    const engine::CancelToken token = restart();
    ResetUI();
    if (isVictory) {
        showBanner(VictoryGO, false);
        // Only a campaign victory sets afkTime to 0, and it does so at once, without waiting for
        // the sequence. A defeat leaves the value alone.
        if (GameManager::instance) GameManager::instance->m_User.afkTime = 0;
    } else {
        showBanner(DefeatGO, false);
    }
    SR_SceneSteps::run(
        *this, SR_SceneSteps::campaign(engine::ObjRef<SR_Scene>(this), std::move(station),
                                       std::move(conditions), oldStar, newStar, isVictory, token));
}

std::vector<M_ItemRes> SR_Scene::tierRewards(const M_Station& station, std::int32_t oldStar,
                                             std::int32_t newStar) {
    std::vector<M_ItemRes> summed;
    // Maps an id to its index in summed. Pointers to the elements would become invalid whenever
    // push_back grows the vector.
    std::map<std::string, std::size_t, std::less<>> at;
    const auto addTier = [&](std::int32_t tier) {
        const M_CompleteCP* rewards = station.lstComplete.find(tier);
        // A tier for which the station has no entry adds nothing.
        if (!rewards) return;
        for (const auto& [id, reward] : rewards->lstReward) {
            const auto found = at.find(id);
            if (found != at.end()) {
                // Only the amount is added up; every other field stays that of the first reward
                // seen with this id. If the top tier gives 10 of an id and a lower one 5, the
                // single entry ends at 15.
                summed[found->second].amount += reward.amount;
                continue;
            }
            at.emplace(id, summed.size());
            summed.push_back(reward);
        }
    };
    if (newStar <= oldStar) return summed;
    // Going from 0 to 3 stars visits the tiers in the order 3, 1, 2. This order decides the order
    // of the cells.
    addTier(newStar);
    for (std::int32_t tier = oldStar + 1; tier < newStar; ++tier) addTier(tier);
    return summed;
}

void SR_Scene::OnTouch() {
    GameManager* manager = GameManager::instance;
    if (!manager || !canTouch) return;
    const Mode mode = currentMode();
    UiManager* screens = UiManager::instance;
    // A mission goes back to its board: the blitz view is closed and the board's data requested.
    // The early return keeps it clear of the scene change event below.
    if (mode == Mode::MISSION_OUTPOST) {
        if (screens) screens->showMissionBlitz(false);
        MissionSendUtil::RequestGetInfoBoard();
        return;
    }
    if (screens) screens->showBattleSetUp(false);
    GameManager::InvokeEvent_ChangeScene();
    // The tower shows the loading icon and sends its own scene request on top of the scene change
    // event that all the other modes raise.
    if (mode == Mode::TOWER) {
        if (LoadingManager* loading = LoadingManager::Instance)
            loading->Show(TypeLoading::LoadingIcon);
        TowerOfTimeSendUtil::SendLoadScene();
    }
}

// Compares ids only. The anchor's transform may be gone all the same, which showMVP tests for
// itself.
bool SR_Scene::hasAnchor(const std::string& heroId) const {
    return std::any_of(dicPosHero.begin(), dicPosHero.end(),
                       [&](const ID2Pos& anchor) { return anchor.id == heroId; });
}

std::string SR_Scene::RandomId() {
    const GameManager* manager = GameManager::instance;
    if (!manager || manager->herosDic.empty()) return {};
    const int kinds = static_cast<int>(manager->herosDic.size());
    // The limit keeps the drawing finite when few kinds have an anchor. With one anchored kind
    // among 100, all 32 draws miss about 72 times in 100, and the ordered search below then finds
    // it.
    for (int draw = 0; draw < kRandomIdDraws; ++draw) {
        const std::string& id =
            manager->herosDic.entryAt(static_cast<std::size_t>(random.range(0, kinds))).first;
        if (hasAnchor(id)) return id;
    }
    for (const auto& [id, kind] : manager->herosDic)
        if (hasAnchor(id)) return id;
    engine::log::warn("result screen: no configured hero kind has a portrait anchor");
    return {};
}

// Picks in steps: a random kind for a mission, else the living ally with the most MVP points.
// Without a living ally, PVP_OFFLINE and ARENA turn to the living enemies, and other modes draw
// one of the player's own heroes. Each dead end goes to RandomId.
std::string SR_Scene::FindMVP() {
    try {
        const Mode mode = currentMode();
        if (mode == Mode::MISSION_OUTPOST) return RandomId();
        std::vector<const M_Statistical*> candidates = livingHeroes(dictTeamAllies);
        std::string id;
        if (mode == Mode::PVP_OFFLINE || mode == Mode::ARENA) {
            if (candidates.empty()) candidates = livingHeroes(dictTeamEnemies);
        } else if (candidates.empty()) {
            const std::vector<std::string> kinds = alliedHeroKinds();
            if (kinds.empty()) return RandomId();
            // The range cannot be empty, because an empty list has returned just above.
            id = kinds[static_cast<std::size_t>(random.range(0, static_cast<int>(kinds.size())))];
        }
        if (id.empty()) {
            const M_Statistical* chosen = best(candidates);
            if (!chosen) return RandomId();
            // The instance needs no test here: a chosen record comes from livingHeroes, which
            // returns nothing without a playback.
            const I_HeroControl* hero = PlayGame::instance->heroView(chosen->actor);
            if (!hero) return RandomId();
            id = hero->character().id;
        }
        // A kind without an anchor could not be placed by showMVP, so a random anchored kind takes
        // its place.
        return hasAnchor(id) ? id : RandomId();
    } catch (const std::exception& failure) {
        engine::log::error("result screen: MVP choice failed: ", failure.what());
        return RandomId();
    }
}

void SR_Scene::showMVP() {
    const std::string id = FindMVP();
    if (id.empty()) return;
    const auto path = QuickFunction::pathWithId("Sprites/Hero", id);
    const auto sprite = path ? QuickFunction::getAssetImages(*path) : std::nullopt;
    // The sprite is looked up before an anchor is switched on, so a missing picture leaves the
    // portrait hidden instead of showing an anchor without its image.
    if (!sprite) {
        engine::log::warn("result screen: no portrait sprite for hero kind ", id);
        return;
    }
    for (const ID2Pos& anchor : dicPosHero) {
        if (anchor.id != id) continue;
        engine::Transform* at = anchor.pos.get();
        // An anchor whose transform is gone is passed over, so a later entry with the same id can
        // still serve. The first usable one ends the search.
        if (!at) continue;
        at->gameObject()->setActive(true);
        if (auto* image = at->gameObject()->getComponent<engine::Image>())
            image->setSprite(*sprite);
        return;
    }
}

void SR_Scene::addConditionRows(const std::vector<M_Condition>& conditions, std::size_t rows) {
    engine::GameObject* content = Content_Conditions.get();
    if (!content) return;
    if (rows > conditions.size())
        engine::log::error("result screen: ", rows, " condition rows asked for, ",
                           conditions.size(), " conditions given");
    // With 3 rows asked for and 2 conditions given, the mismatch is logged and two rows appear;
    // the index never passes the end of the conditions.
    const std::size_t shown = std::min(rows, conditions.size());
    for (std::size_t i = 0; i < shown; ++i) {
        engine::GameObject* made = engine::Instantiate(Item_Condition, content->transform());
        if (auto* row = made ? made->getComponent<ItemCondition>() : nullptr)
            row->SetDataText_SR(conditions[i]);
    }
}

// Null when the container is gone or no cell was made. Both callers skip the reward then.
engine::GameObject* SR_Scene::newRewardCell() {
    engine::GameObject* content = Content_Reward.get();
    return content ? engine::Instantiate(ItemReward, content->transform()) : nullptr;
}

void SR_Scene::addRewardCells(const RewardList& rewards, bool isVictory) {
    for (const std::shared_ptr<I_ID>& reward : rewards) {
        if (!reward) continue;
        engine::GameObject* cell = newRewardCell();
        rewardPrf* icon = cell ? iconIn(*cell) : nullptr;
        if (!icon) continue;
        // Clears the cell's own listeners first. Of the kinds below, only the item kinds get a new
        // one from this method, through tapShowsInfo.
        if (engine::Button* button = buttonIn(*cell)) button->onClick().removeAll();
        // The kind comes from the id, while the casts below test the real type. When the two
        // disagree, the cell stays in the list without its content.
        const C_Enum::Represent kind = RepresentManager::fromID(reward->getId());
        switch (kind) {
            case C_Enum::Represent::MONEY:
            case C_Enum::Represent::RES:
            case C_Enum::Represent::SPECIAL_ITEM:
            case C_Enum::Represent::FRAGMENT_HERO:
                if (auto item = std::dynamic_pointer_cast<M_ItemRes>(reward)) {
                    icon->UpdateUI(*item);
                    showName(*cell, item->id);
                    tapShowsInfo(*cell, *item);
                }
                break;
            case C_Enum::Represent::HERO:
                if (auto hero = std::dynamic_pointer_cast<M_Character>(reward))
                    icon->setCharactor(hero);
                break;
            case C_Enum::Represent::WEAPON:
                if (auto tile = RewardConditions::weaponTile(reward)) icon->setWeapon(tile, false);
                break;
            default:
                break;
        }
        // Only a victory goes on to the cache, and only with special items, hero fragments and
        // weapons. Money, resources and heroes are drawn but not added here.
        if (!isVictory) continue;
        if (kind == C_Enum::Represent::SPECIAL_ITEM || kind == C_Enum::Represent::FRAGMENT_HERO ||
            kind == C_Enum::Represent::WEAPON)
            RewardConditions::AddToCache(reward);
    }
}

void SR_Scene::addTierRewardCells(const std::vector<M_ItemRes>& rewards) {
    for (const M_ItemRes& reward : rewards) {
        // A summed amount of zero or less gets no cell and is not cached.
        if (reward.amount < 1) continue;
        engine::GameObject* cell = newRewardCell();
        rewardPrf* icon = cell ? iconIn(*cell) : nullptr;
        if (!icon) continue;
        icon->UpdateUI(reward);
        showName(*cell, reward.id);
        tapShowsInfo(*cell, reward);
        // The catch sits inside the loop, so a reward that cannot be cached is logged and the next
        // ones are still handled.
        try {
            // substr from position 0 does not throw for an id shorter than three characters; it
            // gives the whole id, which then matches neither prefix.
            const std::string prefix = reward.id.substr(0, 3);
            if (prefix == "SPI")
                CacheManager::SPItems.Add(std::make_shared<M_ItemRes>(reward));
            else if (prefix == "FRA")
                CacheManager::Fragments.Add(std::make_shared<M_ItemRes>(reward));
        } catch (const std::exception& failure) {
            engine::log::error("result screen: reward ", reward.id,
                               " not cached: ", failure.what());
        }
    }
}
