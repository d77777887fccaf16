// The result dispatch: the view each mode opens, the reward and condition lists, the stage
// labels, and the campaign progress it updates.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ResultFixture.h"
#include "battle/M_Condition.h"
#include "modes/M_Area.h"
#include "modes/M_Station.h"
#include "platform/ui/Text.h"
#include "shell/TutorialManage.h"

namespace {

using Mode = C_Enum::ETeamType;
using result_test::ResultFixture;

// A bare key and value without the outer braces, to be spliced into a larger JSON object. Its
// single entry names actor "L1", the hero that SetUp adds, so one dispatch gives one row of
// statistics.
constexpr const char* kStatistics =
    R"("statistical": [{"actor": "L1", "damage": 100, "healing": 0, "damageTaken": 0}])";

class ResultDispatch : public ResultFixture {
protected:
    // The base SetUp runs first because the lines below use the manager it provides. It leaves
    // area 0 with stations 0 to 7, each with three tiers and no rewards, and one configured
    // condition, "WC1". Tests pick ids inside or outside these ranges to reach the configured and
    // the unconfigured paths.
    void SetUp() override {
        ResultFixture::SetUp();
        addHero("L1", "T1001", 0);
        auto area = std::make_shared<M_Area>();
        for (int id = 0; id < 8; ++id) {
            auto station = std::make_shared<M_Station>();
            station->idStation = id;
            for (int tier = 1; tier <= 3; ++tier) {
                M_CompleteCP complete;
                complete.star = tier;
                station->lstComplete.add(tier, complete);
            }
            area->listStation.add(id, station);
        }
        manager->AreaDict.add(0, area);
        auto configured = std::make_shared<M_Condition>();
        configured->id = "WC1";
        configured->desc = "Win in time";
        manager->dictCondition.add("WC1", configured);
    }

    std::string stage() const { return statistics->txtStage->text(); }

    // Builds a campaign result with all the keys the dispatch tests need. A code of 0 in "re" is a
    // victory. The area is fixed at 0, and the three conditions match the three tiers of each
    // station from SetUp. The four integers are easy to swap: code, old stars, new stars, station.
    static std::string campaignEnd(int re, int oldStar, int star, int station) {
        return R"({"re": )" + std::to_string(re) + R"(, "old_star": )" + std::to_string(oldStar) +
               R"(, "star": )" + std::to_string(star) + R"(, "station": )" +
               std::to_string(station) + R"(, "area": 0, "condition": [
                 {"condition": "WC1", "re": true}, {"condition": "WC2", "re": false},
                 {"condition": "WC3", "re": true}], )" +
               kStatistics + "}";
    }

    // Both lookups are dereferenced unchecked, so the id must be one of 0 to 7. The reference
    // leads to the station the manager itself holds, so it shows what a dispatch has stored there.
    const M_Station& station(int id) {
        return **manager->AreaDict.find(0)->get()->listStation.find(id);
    }
};

TEST_F(ResultDispatch, EachModeOpensItsView) {
    struct Case {
        Mode mode;
        bool panel;
    };
    // The last case is a number cast to the enum, to cover a mode the dispatch does not know; it
    // must open the general screen and not the panel.
    for (const Case c : {Case{Mode::DARK_GATE, true}, Case{Mode::TOWER, false},
                         Case{Mode::ARENA, false}, Case{Mode::PVP_OFFLINE, false},
                         Case{Mode::CAMPAIGN, false}, Case{static_cast<Mode>(-1), false}}) {
        setMode(c.mode);
        // Both ids are set again in each round, so no round depends on what the one before it left
        // in them.
        manager->id_DG = C_Enum::ID_DarkGate::DarkRealm;
        panel->idAc = C_Enum::ID_DarkGate::None;
        dispatch->gameObject()->setActive(false);
        dispatch->gameObject()->setActive(true);  // a new fight: every view hidden
        dispatch->SetDataReward(json(campaignEnd(0, 0, 1, 2) /* the keys every mode reads */));
        engine.runFor(1.1);
        // Exactly one of the two views may be open, so each round checks both against the same
        // flag.
        EXPECT_EQ(panel->gameObject()->activeSelf(), c.panel) << static_cast<int>(c.mode);
        EXPECT_EQ(screen->gameObject()->activeSelf(), !c.panel) << static_cast<int>(c.mode);
    }
}

TEST_F(ResultDispatch, ResultCodeZeroIsAVictoryAndAnyOtherADefeat) {
    setMode(Mode::ARENA);
    for (const int re : {0, 1, 2, -1}) {
        dispatch->SetDataReward(json(R"({"re": )" + std::to_string(re) + R"(, "reward": []})"));
        // Despite its name, isWin holds the raw result code: 0 is a victory, and 1, 2 and -1 are
        // all defeats. Code that tests it as a boolean would get the outcome the wrong way round.
        EXPECT_EQ(dispatch->isWin, re);
        // The same screen serves all four rounds, beginning with the victory. The defeat that
        // follows must therefore hide the victory banner as well as show its own.
        EXPECT_EQ(shown(screen->VictoryGO), re == 0) << re;
        EXPECT_EQ(shown(screen->DefeatGO), re != 0) << re;
    }
}

TEST_F(ResultDispatch, RewardsBecomeRecordsOfTheirKindsAndOthersAreDropped) {
    // Eight entries go in and five come out: "GEM2001", "EXP" and the entry without an id are
    // dropped. The first amount, 6000000000, is above the 32-bit limit of 4294967295, so it would
    // be damaged if any step narrowed it.
    const engine::ParamObject end = json(R"({"reward": [
        {"id": "MON1000", "amount:long": 6000000000}, {"id": "GEM2001", "amount": 1},
        {"id": "T1001", "amount": 9}, {"id": "FRA1001", "amount": 4}, {"id": "EQU3001", "amount": 1},
        {"id": "EXP", "amount": 3}, {"id": "RES1001", "amount": 2}, {"amount": 2}]})");
    const RewardEndGame::RewardList rewards = RewardEndGame::readRewards(end.tryGetArray("reward"));
    std::vector<std::string> ids;
    for (const auto& reward : rewards) ids.push_back(reward->getId());
    // The order of the kept entries is that of the input, so the indexes below count after the
    // dropping: rewards[1] is "T1001", although it was third in the JSON.
    EXPECT_EQ(ids, (std::vector<std::string>{"MON1000", "T1001", "FRA1001", "EQU3001", "RES1001"}));
    EXPECT_EQ(std::dynamic_pointer_cast<M_ItemRes>(rewards[0])->amount, 6000000000LL);
    EXPECT_TRUE(std::dynamic_pointer_cast<M_Character>(rewards[1]));
    EXPECT_TRUE(std::dynamic_pointer_cast<M_Item>(rewards[3]));
    // A null list, as for a result without the key, is an accepted input and gives no rewards.
    EXPECT_TRUE(RewardEndGame::readRewards(nullptr).empty());
}

TEST_F(ResultDispatch, ConditionsTakeTheirConfiguredDescriptionsOrNone) {
    const engine::ParamObject end = json(
        R"({"condition": [{"condition": "WC1", "re": true}, {"condition": "WC9", "re": false}]})");
    const std::vector<M_Condition> read =
        RewardEndGame::readConditions(end.tryGetArray("condition"));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].desc, "Win in time");
    EXPECT_TRUE(read[0].status);
    // An id with no configured entry is still kept as a condition, with its status. This differs
    // from the rewards, where an unknown kind is dropped.
    EXPECT_EQ(read[1].id, "WC9");
    EXPECT_EQ(read[1].desc, "");
    EXPECT_FALSE(read[1].status);
    EXPECT_TRUE(RewardEndGame::readConditions(nullptr).empty());
}

TEST_F(ResultDispatch, GeneralResultsLabelTheStatisticsByMode) {
    // The floor number comes from a hook, so the test can supply 12 without any tower data. It is
    // unset again after the loop to check the label without it.
    ResultHooks::towerFloor = [] { return std::int16_t{12}; };
    struct Case {
        Mode mode;
        const char* label;
    };
    for (const Case c : {Case{Mode::TOWER, "Floor 12"}, Case{Mode::MONTER_HUNT, "Treasure Hunt"},
                         Case{Mode::MISSION_OUTPOST, "Misstion Outpost"}, Case{Mode::ARENA, ""},
                         Case{Mode::PVP_OFFLINE, ""}}) {
        setMode(c.mode);
        // Leaves a stale label behind, so that each expectation shows that the dispatch has
        // replaced it.
        statistics->UpdateTextStage("old");
        dispatch->SetDataReward(
            json(std::string(R"({"re": 0, "reward": [], )") + kStatistics + "}"));
        EXPECT_EQ(stage(), c.label) << static_cast<int>(c.mode);
        // Five results in a row for the same actor still leave one entry, so repeated dispatches
        // do not pile up.
        EXPECT_EQ(statistics->dictAll.size(), 1u);
    }
    ResultHooks::towerFloor = {};
    // With the hook unset, stageLabel must return without calling it, since calling an empty
    // std::function throws.
    EXPECT_EQ(RewardEndGame::stageLabel(static_cast<std::int32_t>(Mode::TOWER)), "");
}

TEST_F(ResultDispatch, AMissionResultStartsHalfASecondLater) {
    // The mission goes first, while no banner has been shown yet, so its first check really sees
    // the delay. The tower round is the contrast: its banner is up at once.
    for (const Mode mode : {Mode::MISSION_OUTPOST, Mode::TOWER}) {
        setMode(mode);
        dispatch->SetDataReward(json(R"({"re": 0, "reward": []})"));
        const bool mission = mode == Mode::MISSION_OUTPOST;
        EXPECT_EQ(shown(screen->VictoryGO), !mission);
        // The two runs sample either side of the half second: 0.45 is before it, and 0.45 + 0.1 =
        // 0.55 is after it.
        engine.runFor(0.45);
        EXPECT_EQ(shown(screen->VictoryGO), !mission);
        engine.runFor(0.1);
        EXPECT_TRUE(shown(screen->VictoryGO));
        // Lets the result finish before the next round. The mission needs its half second plus a
        // screen pause of a quarter, the tower one second, and both fit in the 2.05 seconds run by
        // now.
        engine.runFor(1.5);
        ASSERT_TRUE(screen->canTouch);
    }
}

TEST_F(ResultDispatch, ForwardCampaignFightsMoveTheProgressOnlyOnAVictory) {
    setMode(Mode::CAMPAIGN);
    // The value -1 means that no station is being fought again, which is what makes this a forward
    // fight.
    manager->rebattle_station = -1;
    manager->current_station = 3;
    dispatch->SetDataReward(json(campaignEnd(1, 0, 0, 3)));
    EXPECT_EQ(manager->current_station, 3);
    // The label counts from one while the ids count from zero: area 0 and station 3 read as "STAGE
    // 1-4".
    EXPECT_EQ(stage(), "STAGE 1-4");
    EXPECT_FALSE(dispatch->isWin == 0);

    dispatch->SetDataReward(json(campaignEnd(0, 0, 2, 3)));
    // The victory moves the progress from 3 to 4, yet the label stays "STAGE 1-4", because it
    // names the station just fought and not the next one.
    EXPECT_EQ(manager->current_station, 4);
    EXPECT_EQ(stage(), "STAGE 1-4");
    EXPECT_EQ(station(3).star, 2);
    EXPECT_EQ(manager->current_area, 0);
}

TEST_F(ResultDispatch, AReBattleVictoryClearsItAndADefeatKeepsIt) {
    setMode(Mode::CAMPAIGN);
    std::vector<std::int32_t> removed;
    // Records the id of each removal, so the test sees how often the hook ran as well as with
    // what. It stays empty after the defeat and holds a single 2 after the victory.
    ResultHooks::removeRebattleStation = [&removed](std::int32_t id) { removed.push_back(id); };
    // The current station (6) and the one fought again (2) differ on purpose. The label "STAGE
    // 1-3" can then only come from station 2, and a current station still at 6 shows that a
    // repeated fight leaves the forward progress alone.
    manager->current_station = 6;
    manager->rebattle_station = 2;
    dispatch->SetDataReward(json(campaignEnd(1, 1, 1, 2)));
    EXPECT_EQ(manager->rebattle_station, 2);
    EXPECT_TRUE(removed.empty());
    EXPECT_EQ(stage(), "STAGE 1-3");
    EXPECT_EQ(station(2).star, 1);  // a defeat still stores "star"

    dispatch->SetDataReward(json(campaignEnd(0, 1, 3, 2)));
    EXPECT_EQ(manager->rebattle_station, -1);
    EXPECT_EQ(removed, std::vector<std::int32_t>{2});
    EXPECT_EQ(stage(), "STAGE 1-3");
    EXPECT_EQ(manager->current_station, 6);
    EXPECT_EQ(station(2).star, 3);
}

TEST_F(ResultDispatch, ACampaignResultShowsOneConditionRowPerTier) {
    setMode(Mode::CAMPAIGN);
    manager->current_station = 1;
    dispatch->SetDataReward(json(campaignEnd(0, 0, 3, 1)));
    // With three stars the screen becomes touchable after about 2.25 seconds, so this runs just
    // past that.
    engine.runFor(2.5);
    ASSERT_TRUE(screen->canTouch);
    EXPECT_EQ(liveChildren(screen->Content_Conditions).size(), 3u);
    // The statistics in the result hold one entry, for the allied hero "L1", and it must have
    // reached the screen's own list of allies.
    EXPECT_EQ(screen->dictTeamAllies.size(), 1u);
}

TEST_F(ResultDispatch, AnUnconfiguredStationStillShowsTheOutcome) {
    setMode(Mode::CAMPAIGN);
    // Neither area 9 nor station 40 exists in the manager, and the star counts and statistics are
    // absent too. The dispatch must get past these failed lookups and still end in a touchable
    // screen.
    dispatch->SetDataReward(json(R"({"re": 0, "station": 40, "area": 9, "condition": []})"));
    engine.runFor(1.1);
    EXPECT_TRUE(screen->canTouch);
    EXPECT_TRUE(shown(screen->VictoryGO));
}

TEST_F(ResultDispatch, TheFirstCampaignTutorialEndsOnceAtStationSix) {
    setMode(Mode::CAMPAIGN);
    // The component is created before the first dispatch, so that it is there when the result
    // reports the end of the tutorial.
    auto* tutorial = engine::GameObject::create("Tutorial")->addComponent<TutorialManage>();
    // Stations count from zero, so id 5 is the sixth one.
    manager->current_station = 5;
    dispatch->SetDataReward(json(campaignEnd(0, 0, 3, 5)));
    EXPECT_TRUE(tutorial->CheckEndTut(C_Enum::TUTORIAL::FULL_CAMPAIGN_1));
    // A copy, not a reference: the second victory at the station must leave the list exactly as it
    // was, with no repeated entry.
    const std::vector<std::int32_t> finished = manager->m_User.listTutSuccess;
    dispatch->SetDataReward(json(campaignEnd(0, 3, 3, 5)));
    EXPECT_EQ(manager->m_User.listTutSuccess, finished);
}

TEST_F(ResultDispatch, HidingTheBattleViewLeavesTheResultHiddenForTheNextFight) {
    setMode(Mode::ARENA);
    dispatch->SetDataReward(json(R"({"re": 0, "reward": []})"));
    engine.runFor(1.1);
    ASSERT_TRUE(screen->gameObject()->activeSelf());
    battleRoot->setActive(false);
    // activeSelf is the object's own flag, so this shows that the result hid itself and was not
    // merely covered by its hidden parent. That is why it stays hidden when the root comes back
    // below.
    EXPECT_FALSE(screen->gameObject()->activeSelf());
    EXPECT_EQ(RewardEndGame::instance, nullptr);
    battleRoot->setActive(true);
    EXPECT_FALSE(screen->gameObject()->activeSelf());
    // The static instance follows the active state: it is cleared when the view is hidden and set
    // again when it is shown. Code that reads it must expect null between fights.
    EXPECT_EQ(RewardEndGame::instance, dispatch);
}

TEST_F(ResultDispatch, TheStatisticsButtonShowsThePanel) {
    EXPECT_FALSE(shown(dispatch->NodeStatistical));
    dispatch->OnTouchStatistical();
    EXPECT_TRUE(shown(dispatch->NodeStatistical));
    dispatch->gameObject()->setActive(false);
    EXPECT_EQ(RewardEndGame::instance, nullptr);
    dispatch->gameObject()->setActive(true);
    EXPECT_EQ(RewardEndGame::instance, dispatch);
    // Showing the object again also closes the statistics panel that was left open, so a new fight
    // does not start with it.
    EXPECT_FALSE(shown(dispatch->NodeStatistical));
}

TEST_F(ResultDispatch, TheOutcomeBannerLeavesWithTheResultAndIsNotOverTheNextFight) {
    const struct {
        const char* name;
        bool won;
    } cases[] = {{"victory", true}, {"defeat", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.won)
            screen->ConditionsVictory({}, {});
        else
            screen->ConditionsDefeat({}, {});
        // Refers to the screen's own member, so the checks after the hiding and showing read its
        // current state.
        const engine::ObjRef<engine::GameObject>& banner =
            c.won ? screen->VictoryGO : screen->DefeatGO;
        // The clock has not run since the result call, so the banner must appear within the call
        // itself; just the screen behind it waits.
        ASSERT_TRUE(shown(banner));
        // Leaving the result hides the battle view; the next fight shows it again.
        battleRoot->setActive(false);
        battleRoot->setActive(true);
        EXPECT_FALSE(shown(banner));
        // Checks both banners, since the second round follows a victory on the same screen.
        EXPECT_FALSE(shown(screen->VictoryGO) || shown(screen->DefeatGO));
    }
}

}  // namespace
