// The result screen: the timed order of the general and campaign results, their reward cells
// and caches, the campaign's star-tier rewards, the MVP portrait and the leaving tap.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ResultFixture.h"
#include "data/M_ItemCache.h"
#include "items/M_Item.h"
#include "modes/M_Station.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/rewardPrf.h"

namespace {

using Mode = C_Enum::ETeamType;
using result_test::ResultFixture;

// Shared records are what the result lists hold. tierReward below fills the same fields by value
// for the tiers, whose lists store plain records.
std::shared_ptr<M_ItemRes> res(const char* id, std::int64_t amount) {
    auto item = std::make_shared<M_ItemRes>();
    item->id = id;
    item->amount = amount;
    return item;
}

M_ItemRes tierReward(const char* id, std::int64_t amount) {
    M_ItemRes item;
    item.id = id;
    item.amount = amount;
    return item;
}

/// A station of three tiers: tier 2 and 3 share "MON1000" and "SPI1001".
std::shared_ptr<M_Station> threeTierStation() {
    auto station = std::make_shared<M_Station>();
    station->idStation = 3;
    // The overlaps and the order matter to the tests below. Tier 3 lists "SPI1001" before
    // "MON1000" while tier 2 has them the other way round, so the order of the cells shows which
    // tier was read first. "RES1002" has an amount of 0 and must not get a cell.
    const std::vector<std::vector<M_ItemRes>> tiers{
        {tierReward("MON1000", 100), tierReward("RES1001", 5)},
        {tierReward("MON1000", 200), tierReward("SPI1001", 1), tierReward("RES1002", 0)},
        {tierReward("SPI1001", 2), tierReward("MON1000", 300), tierReward("RES1003", 7)}};
    for (int tier = 1; tier <= 3; ++tier) {
        M_CompleteCP complete;
        complete.star = tier;
        // Tiers are numbered from 1 and the vector from 0, hence the minus one. The rewards are
        // keyed by id, so an id can be looked up later with find.
        for (const M_ItemRes& reward : tiers[static_cast<std::size_t>(tier - 1)])
            complete.lstReward.add(reward.id, reward);
        station->lstComplete.add(tier, complete);
    }
    return station;
}

// Only the first condition is met, whatever the count. Ids run from "WC0".
std::vector<M_Condition> conditions(std::size_t count) {
    std::vector<M_Condition> list;
    for (std::size_t i = 0; i < count; ++i) list.push_back({"WC" + std::to_string(i), "", i == 0});
    return list;
}

class ResultScreen : public ResultFixture {
protected:
    // The icon sits on a child of the cell, not on the cell itself, so the search goes one level
    // down. A cell without an icon adds nothing, which means sizes taken from this list count
    // icons.
    std::vector<rewardPrf*> rewardCells() const {
        std::vector<rewardPrf*> cells;
        for (engine::GameObject* cell : liveChildren(screen->Content_Reward))
            for (engine::Transform* child : cell->transform()->children())
                if (auto* icon = child->gameObject()->getComponent<rewardPrf>())
                    cells.push_back(icon);
        return cells;
    }

    std::size_t litStars() const {
        std::size_t lit = 0;
        for (const auto& star : screen->lstStarGO) lit += shown(star) ? 1 : 0;
        return lit;
    }

    void statistics(std::string_view text) { screen->SetDataStatistical(statisticsOf(text)); }
};

TEST_F(ResultScreen, TheScreenFollowsTheBannerAfterTheModesPause) {
    struct Case {
        Mode mode;
        double pause;
    };
    // The pause belongs to the mode: a quarter second for the mission and a full second for the
    // other three.
    for (const Case c : {Case{Mode::MISSION_OUTPOST, 0.25}, Case{Mode::TOWER, 1.0},
                         Case{Mode::ARENA, 1.0}, Case{Mode::PVP_OFFLINE, 1.0}}) {
        setMode(c.mode);
        screen->ConditionsVictory({res("MON1000", 10)}, conditions(1));
        // The banner is up before any time has passed, while the screen object itself is still
        // inactive. These are the two stages the rest of the loop separates.
        EXPECT_TRUE(shown(screen->VictoryGO));
        EXPECT_FALSE(screen->gameObject()->activeSelf());
        // Samples 0.05 seconds on either side of the pause. For the mission that is 0.20 and 0.30,
        // for the others 0.95 and 1.05.
        engine.runFor(c.pause - 0.05);
        EXPECT_FALSE(screen->gameObject()->activeSelf()) << static_cast<int>(c.mode);
        EXPECT_FALSE(screen->canTouch);
        engine.runFor(0.1);
        EXPECT_TRUE(screen->gameObject()->activeSelf()) << static_cast<int>(c.mode);
        EXPECT_TRUE(screen->canTouch);
        EXPECT_EQ(screen->txtReward->text(), "SR_Victory");
        // Hides the screen for the next round, which begins by expecting it hidden.
        screen->gameObject()->setActive(false);
    }
}

TEST_F(ResultScreen, RewardsAreShownByKindAndOnlyAVictoryCachesThem) {
    setMode(Mode::TOWER);
    auto hero = std::make_shared<M_Character>();
    hero->id = "T1001";
    auto kind = std::make_shared<M_Item>();
    kind->id = "EQU3001";
    kind->star = 4;
    auto owned = std::make_shared<M_ItemCache>();
    owned->id = "EQU3002";
    owned->hash = "h-1";
    // One entry for each path: a currency amount, a special item, a hero, an item known by its
    // kind and an item with its own hash. The first amount does not fit in 32 bits.
    const SR_Scene::RewardList rewards{res("MON1000", 5000000000LL), res("SPI1001", 3), hero, kind,
                                       owned};
    // The defeat must come first. The caches are not emptied between the rounds, so after a
    // victory the items would already be there and the check that a defeat adds nothing would
    // fail.
    for (const bool victory : {false, true}) {
        if (victory)
            screen->ConditionsVictory(rewards, conditions(2));
        else
            screen->ConditionsDefeat(conditions(2), rewards);
        engine.runFor(1.1);
        ASSERT_TRUE(screen->canTouch);
        const std::vector<rewardPrf*> cells = rewardCells();
        // The second round again has five cells and not ten, so showing a result replaces the
        // cells of the one before.
        ASSERT_EQ(cells.size(), 5u);
        EXPECT_EQ(cells[0]->m_itemRes.amount, 5000000000LL);  // all 64 bits kept
        EXPECT_EQ(cells[1]->m_itemRes.id, "SPI1001");
        ASSERT_TRUE(cells[3]->item);
        EXPECT_EQ(cells[3]->item->id, "EQU3001");  // the kind's tile
        EXPECT_EQ(cells[3]->item->star, 4);
        // This compares pointers: the cell holds the very record that was passed in, not a copy.
        EXPECT_EQ(cells[4]->item, owned);
        EXPECT_EQ(liveChildren(screen->Content_Conditions).size(), 2u);
        EXPECT_TRUE(shown(screen->BoxReward));

        EXPECT_EQ(CacheManager::SPItems.Dict()->contains("SPI1001"), victory);
        // Equipment is cached under its hash and not its id, so the key is "h-1". The kind record
        // was given no hash and is left out.
        EXPECT_EQ(CacheManager::Equips.Dict()->contains("h-1"), victory);
        EXPECT_EQ(CacheManager::Equips.Dict()->size(), victory ? 1u : 0u);  // never the kind
    }
}

TEST_F(ResultScreen, AnEmptyRewardListKeepsTheRewardBoxHidden) {
    setMode(Mode::ARENA);
    screen->ConditionsVictory({}, conditions(1));
    engine.runFor(1.1);
    EXPECT_FALSE(shown(screen->BoxReward));
    // The conditions do not depend on the rewards and stay visible when the reward box is hidden.
    EXPECT_TRUE(shown(screen->Content_Conditions));
    EXPECT_EQ(liveChildren(screen->Content_Conditions).size(), 1u);
}

TEST_F(ResultScreen, StarsLightAQuarterSecondApartAfterTheirPauseAndOnlyThenTheTapLeaves) {
    setMode(Mode::CAMPAIGN);
    int left = 0;
    GameManager::AddEvent_ChangeScene([&left] { ++left; });
    screen->CampaignSR(threeTierStation(), conditions(3), 1, 3, true);
    // Stops just short of the first star, due at about 1.5 seconds. The screen is already open by
    // then, so this also shows that the stars wait longer than the screen does.
    engine.runFor(1.45);
    EXPECT_TRUE(screen->gameObject()->activeSelf());
    EXPECT_EQ(litStars(), 0u);
    screen->OnTouch();
    EXPECT_EQ(left, 0);  // a tap before the stars have finished does nothing
    // From here each sample falls 0.05 seconds after a star is due: 1.55, 1.8 and 2.05 for stars
    // due at 1.5, 1.75 and 2.0. Change the interval and these runs must change with it.
    engine.runFor(0.1);  // 1.55 s
    // The old count of 1 gives no head start: the first star is lit in sequence like the others.
    EXPECT_EQ(litStars(), 1u);
    engine.runFor(0.25);  // 1.8 s
    EXPECT_EQ(litStars(), 2u);
    screen->OnTouch();
    EXPECT_EQ(left, 0);
    engine.runFor(0.25);  // 2.05 s
    EXPECT_EQ(litStars(), 3u);
    // The last star alone does not open the screen to taps. One more quarter second passes first,
    // so taps count from about 2.25 seconds.
    EXPECT_FALSE(screen->canTouch);
    engine.runFor(0.25);
    ASSERT_TRUE(screen->canTouch);
    screen->OnTouch();
    EXPECT_EQ(left, 1);
}

TEST_F(ResultScreen, NewTiersRewardsAreSummedIntoCopiesAndTheStationIsUnchanged) {
    setMode(Mode::CAMPAIGN);
    const auto station = threeTierStation();
    // Going from 1 to 3 stars pays tiers 2 and 3. "SPI1001" becomes 1 + 2 = 3 and "MON1000"
    // becomes 200 + 300 = 500, while "RES1001" belongs to tier 1, already earned, and must not
    // appear.
    screen->CampaignSR(station, conditions(3), 1, 3, true);
    engine.runFor(2.5);
    ASSERT_TRUE(screen->canTouch);
    std::vector<std::pair<std::string, std::int64_t>> shownRewards;
    for (const rewardPrf* cell : rewardCells())
        shownRewards.emplace_back(cell->m_itemRes.id, cell->m_itemRes.amount);
    // Tier 3's ids in its order, then tier 2's own ("RES1002" has no amount and no cell).
    EXPECT_EQ(shownRewards, (std::vector<std::pair<std::string, std::int64_t>>{
                                {"SPI1001", 3}, {"MON1000", 500}, {"RES1003", 7}}));
    EXPECT_TRUE(shown(screen->BoxReward));
    EXPECT_FALSE(shown(screen->desMaxStar));
    // The sums must be made in copies, because the station is shared data that later results read
    // again.
    EXPECT_EQ(station->lstComplete.find(2)->lstReward.find("MON1000")->amount, 200);
    EXPECT_EQ(station->lstComplete.find(3)->lstReward.find("MON1000")->amount, 300);
    EXPECT_EQ(station->lstComplete.find(3)->lstReward.find("SPI1001")->amount, 2);
    // The cache receives the summed amount and not that of a single tier.
    EXPECT_EQ(CacheManager::SPItems.Dict()->find("SPI1001")->amount, 3);
    // Index 1 is "MON1000". Had the first view written its 500 into tier 3, this second one would
    // give 200 + 500 = 700.
    EXPECT_EQ(SR_Scene::tierRewards(*station, 1, 3).at(1).amount, 500);  // a second view
}

TEST_F(ResultScreen, CampaignBoxAndHintFollowTheStarCounts) {
    setMode(Mode::CAMPAIGN);
    struct Case {
        std::int32_t oldStar, newStar;
        bool victory;
        bool box, hint;
        std::size_t lit;
        std::vector<std::string> ids;
    };
    // By row: two new tiers, with the higher one's ids first; no new tier, so no box, but still a
    // hint below three stars; the full count, so neither; a defeat, which hides both although the
    // count rose from 1 to 2; and a count of 7, which is treated as 3.
    const std::vector<Case> cases{
        {0, 2, true, true, true, 2, {"MON1000", "SPI1001", "RES1001"}},
        {2, 2, true, false, true, 2, {}},
        {3, 3, true, false, false, 3, {}},
        {1, 2, false, false, false, 2, {}},
        {0, 7, true, true, false, 3, {"SPI1001", "MON1000", "RES1003", "RES1001"}},
    };
    for (const Case& c : cases) {
        screen->CampaignSR(threeTierStation(), conditions(3), c.oldStar, c.newStar, c.victory);
        // Longer than any of the sequences, so each case is finished before the next one reuses
        // the screen.
        engine.runFor(3.5);
        ASSERT_TRUE(screen->canTouch) << c.oldStar << "->" << c.newStar;
        EXPECT_EQ(shown(screen->BoxReward), c.box) << c.oldStar << "->" << c.newStar;
        EXPECT_EQ(shown(screen->desMaxStar), c.hint) << c.oldStar << "->" << c.newStar;
        // The cases share one screen, so this also checks the reset: the fourth expects two lit
        // stars right after the third has lit three.
        EXPECT_EQ(litStars(), c.lit) << c.oldStar << "->" << c.newStar;
        std::vector<std::string> ids;
        for (const rewardPrf* cell : rewardCells()) ids.push_back(cell->m_itemRes.id);
        EXPECT_EQ(ids, c.ids) << c.oldStar << "->" << c.newStar;
        EXPECT_EQ(screen->txtReward->text(), c.victory ? "SR_Victory" : "SR_Defeat");
    }
}

TEST_F(ResultScreen, FewerConditionsThanTiersShowTheRowsThatExist) {
    setMode(Mode::CAMPAIGN);
    // The station has three tiers but there are just two conditions, so reading one condition per
    // tier would run past the end of the list.
    screen->CampaignSR(threeTierStation(), conditions(2), 0, 1, true);
    engine.runFor(2.5);
    ASSERT_TRUE(screen->canTouch);
    EXPECT_EQ(liveChildren(screen->Content_Conditions).size(), 2u);
}

TEST_F(ResultScreen, TheMvpIsTheFirstLivingAllyWithTheMostPoints) {
    setMode(Mode::TOWER);
    // The third argument is the side, 0 for allies and 1 for enemies, and the optional fourth
    // marks a hero as dead.
    addHero("L1", "T1001", 0);
    addHero("L2", "T1002", 0);
    addHero("L3", "T1003", 0, true);
    addHero("R1", "T1004", 1);
    statistics(R"({"statistical": [
        {"actor": "L1", "damage": 300, "healing": 0, "damageTaken": 0},
        {"actor": "L2", "damage": 100, "healing": 200, "damageTaken": 0},
        {"actor": "L3", "damage": 9000, "healing": 0, "damageTaken": 0},
        {"actor": "R1", "damage": 9000, "healing": 0, "damageTaken": 0}]})");
    // "L1" has 300 + 0 points and "L2" 100 + 200, so they tie and the earlier one wins. "L3" and
    // "R1" have 9000 each but do not count, one being dead and the other an enemy.
    EXPECT_EQ(screen->FindMVP(), "T1001");
    // Empty rewards and conditions must not keep the portrait from being set.
    screen->ConditionsVictory({}, {});
    engine.runFor(1.1);
    EXPECT_EQ(shownPortrait(), "T1001");
}

TEST_F(ResultScreen, WithEveryAllyDeadTheMvpDependsOnTheMode) {
    addHero("L1", "T1001", 0, true);
    addHero("L2", "T1002", 0, true);
    addHero("R1", "T1003", 1);
    addHero("R2", "T1004", 1);
    statistics(R"({"statistical": [
        {"actor": "L1", "damage": 900, "healing": 0, "damageTaken": 0},
        {"actor": "L2", "damage": 900, "healing": 0, "damageTaken": 0},
        {"actor": "R1", "damage": 10, "healing": 0, "damageTaken": 0},
        {"actor": "R2", "damage": 50, "healing": 0, "damageTaken": 0}]})");
    // The statistics are loaded once and the mode is changed afterwards, so FindMVP has to read
    // the mode at the time of the call. In the arena "R2" wins with 50 points against 10.
    setMode(Mode::ARENA);
    EXPECT_EQ(screen->FindMVP(), "T1004");  // the best living enemy
    setMode(Mode::CAMPAIGN);
    // One random draw could land on an allied kind by luck, so the draw is repeated to make a
    // wrong pool very likely to show.
    for (int draw = 0; draw < 20; ++draw) {
        const std::string id = screen->FindMVP();
        EXPECT_TRUE(id == "T1001" || id == "T1002") << id;  // an allied kind, drawn at random
    }
}

TEST_F(ResultScreen, AKindWithoutAnAnchorGivesAnotherAnchoredKindOrNone) {
    setMode(Mode::TOWER);
    // This kind is deliberately missing from dicPosHero, so the best ally cannot be used for the
    // portrait and a substitute has to be found.
    addHero("L1", "T9999", 0);
    statistics(
        R"({"statistical": [{"actor": "L1", "damage": 5, "healing": 0, "damageTaken": 0}]})");
    const std::string id = screen->FindMVP();
    EXPECT_NE(id, "T9999");
    EXPECT_FALSE(id.empty());

    // Only the last kind has an anchor: bounded draws, then the first anchored kind.
    screen->dicPosHero.erase(screen->dicPosHero.begin(), screen->dicPosHero.end() - 1);
    // With a single anchor left, most random draws may miss. The search must still end, and the
    // answer is certain: the one kind that remains.
    EXPECT_EQ(screen->RandomId(), "T1004");
    screen->dicPosHero.clear();
    // With no anchors there is nothing to choose from. Both calls must return instead of drawing
    // for ever, and FindMVP passes on the result of RandomId.
    EXPECT_EQ(screen->RandomId(), "");
    EXPECT_EQ(screen->FindMVP(), "");
}

TEST_F(ResultScreen, LeavingGoesHomeByModeOnlyOnceTouchable) {
    setMode(Mode::ARENA);
    int left = 0;
    GameManager::AddEvent_ChangeScene([&left] { ++left; });
    screen->ConditionsDefeat({}, {});
    // A tap right after the result is ignored, as canTouch is still false. It must not be
    // remembered either: the count is 1 at the end, not 2.
    screen->OnTouch();
    EXPECT_EQ(left, 0);
    engine.runFor(1.1);
    EXPECT_TRUE(shown(screen->DefeatGO));
    EXPECT_EQ(screen->txtReward->text(), "SR_Defeat");
    screen->OnTouch();
    EXPECT_EQ(left, 1);
}

}  // namespace
