// The Tower of Time against its replies: the floor rows around the current floor and of a
// climbed tower, the leaderboard, the reward panel, the challenge's battle context and the
// error rule.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "connection/LoadingManager.h"
#include "data/QuickFunction.h"
#include "heroes/HeroCirclePref.h"
#include "heroes/HeroFixture.h"
#include "modes/TowerOfTimeSendUtil.h"
#include "modes/tower/Floor_TOF.h"
#include "modes/tower/HandleTowerOfTime.h"
#include "modes/tower/LeaderPlayerPrf.h"
#include "modes/tower/TowerOfTime.h"
#include "platform/core/Templates.h"
#include "platform/l10n/Localization.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/rewardPrf.h"

namespace {

using hero_fixture::HeroTest;
using hero_fixture::reply;
using State = M_Floor::FloorState;

/// Floors 1..n, each with two enemies "E<k>a", "E<k>b", one reward of k gold and a terrain.
OrderedDict<std::int16_t, TowerFloor> towerOf(int floors) {
    OrderedDict<std::int16_t, TowerFloor> config;
    for (int k = 1; k <= floors; ++k) {
        TowerFloor floor;
        for (const char* suffix : {"a", "b"}) {
            M_Character& enemy = floor.enemies.emplace_back();
            enemy.id = "E" + std::to_string(k) + suffix;
            enemy.level = k;
        }
        M_ItemRes& gold = floor.rewards.emplace_back();
        gold.id = "MON1001";
        gold.amount = k;
        floor.terrain = "MAP_" + std::to_string(k);
        config.add(static_cast<std::int16_t>(k), std::move(floor));
    }
    return config;
}

class TowerOfTimeTest : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        terms.emplace(std::filesystem::path(QUORLITH_SOURCE_DIR) / "content/Localization");
        GameManager::setLocalization(&*terms);
        engine::Templates::add("Prefabs/rewardPrf", &rewardPrf::build);
        engine::Templates::add(HeroCirclePref::kTemplate, &HeroCirclePref::build);
        TowerOfTime::registerTemplates();
        HandleTowerOfTime::registerHandler();
        loading = engine::GameObject::create("Loading")->addComponent<LoadingManager>();
        QuickFunction::resetGuard();
    }
    void TearDown() override {
        if (tower) engine::DestroyImmediate(tower->gameObject());
        GameManager::setLocalization(nullptr);
        HeroTest::TearDown();
    }
    /// The screen started (its first 33000 sent) with `floors` configured floors.
    void open(int floors = 50) {
        engine::GameObject* root =
            engine::Instantiate(QuickFunction::getObject(TowerOfTime::kTemplate));
        ASSERT_NE(root, nullptr);
        root->setActive(true);
        engine.step();
        tower = root->getComponent<TowerOfTime>();
        ASSERT_EQ(TowerOfTime::Instance, tower);
        tower->dicsTowerConfig = towerOf(floors);
    }
    static void receive(std::string_view json) { HandleTowerOfTime::onMessage(reply(json)); }
    static void receiveFloor(int floor) {
        receive(R"({"cmdid": 33000, "ec:short": 0, "floor:short": )" + std::to_string(floor) + "}");
    }
    Floor_TOF& row(std::size_t i) const { return *tower->lstFloorObj.at(i).get(); }
    static bool leaderShown(const Floor_TOF& row) { return row.LeaderBoard.get()->activeSelf(); }
    static std::size_t badges(const Floor_TOF& row) {
        std::size_t count = 0;
        for (const auto& slot : row.slotHero) count += slot.get()->childCount();
        return count;
    }
    static bool shadowBadge(const Floor_TOF& row, std::size_t slot) {
        auto* badge = row.slotHero.at(slot)
                          .get()
                          ->children()
                          .front()
                          ->gameObject()
                          ->getComponent<HeroCirclePref>();
        return badge->Circle.get()->color().r < 1.0f;
    }
    static std::size_t shownPanel(const Floor_TOF& row) {
        for (std::size_t i = 0; i < row.panelState.size(); ++i)
            if (row.panelState[i].get()->activeSelf()) return i;
        return 99;
    }
    float contentOffset() const {
        return static_cast<engine::RectTransform*>(tower->floorParent.get())->anchoredPosition().y;
    }
    bool panelShown(std::size_t index) const { return tower->layout.at(index).get()->activeSelf(); }

    std::optional<engine::Localization> terms;
    LoadingManager* loading = nullptr;
    TowerOfTime* tower = nullptr;
};

TEST_F(TowerOfTimeTest, TheFirstStartShowsTheSpinnerAndAsksForTheFloor) {
    open();
    ASSERT_EQ(sentWith(33000).size(), 1u);
    EXPECT_EQ(requests.back().extension, "tower");
    EXPECT_TRUE(loading->isLoading());
}

TEST_F(TowerOfTimeTest, FloorTenBuildsRowsOneToThirteenWithTheirStatesAndBadges) {
    open();
    receiveFloor(10);
    ASSERT_EQ(tower->lstFloorObj.size(), 13u);
    for (std::size_t i = 0; i < 13; ++i) {
        const Floor_TOF& floor = row(i);
        const int number = static_cast<int>(i) + 1;
        EXPECT_EQ(floor.m_Floor.id, number);
        if (number < 10) {
            EXPECT_EQ(floor.m_Floor.floorState, State::Completed) << number;
            EXPECT_EQ(shownPanel(floor), 1u);
            EXPECT_EQ(badges(floor), 0u);
        } else if (number == 10) {
            EXPECT_EQ(floor.m_Floor.floorState, State::Challenge);
            EXPECT_EQ(shownPanel(floor), 0u);
            ASSERT_EQ(badges(floor), 2u);
            EXPECT_FALSE(shadowBadge(floor, 0));
            EXPECT_TRUE(leaderShown(floor));
        } else {
            EXPECT_EQ(floor.m_Floor.floorState, State::Locked) << number;
            EXPECT_EQ(shownPanel(floor), 2u);
            ASSERT_EQ(badges(floor), 2u);
            EXPECT_TRUE(shadowBadge(floor, 1));
            EXPECT_FALSE(leaderShown(floor));
        }
    }
    EXPECT_EQ(row(9).txtFloorLvl.get()->text(), "Floor 10");
    EXPECT_EQ(row(0).txtFloorComplete.get()->text(), "Floor 1 Completed");
    EXPECT_EQ(row(12).txtFloorLocked.get()->text(), "Floor 13 Locked");
    EXPECT_FALSE(loading->isLoading());
}

TEST_F(TowerOfTimeTest, TheListLinesUpWithTheFloorAboveOnlyAfterAFifthOfASecond) {
    open();
    receiveFloor(10);
    engine.runFor(0.1);
    const float before = contentOffset();
    engine.runFor(0.3);
    EXPECT_GT(contentOffset(), before);
    EXPECT_EQ(tower->snapIndex(10), 10u);
}

TEST_F(TowerOfTimeTest, TheTopFloorsPlaceTheLeaderboardButtonOnTheFloorBelowTheTop) {
    struct Case {
        int floor;
        std::size_t rows;
        std::optional<std::size_t> snap;
    };
    for (const Case& c : {Case{49, 50, 49}, Case{50, 50, 49}, Case{51, 50, std::nullopt}}) {
        open();
        receiveFloor(c.floor);
        ASSERT_EQ(tower->lstFloorObj.size(), c.rows) << c.floor;
        EXPECT_EQ(tower->snapIndex(static_cast<std::int16_t>(c.floor)), c.snap) << c.floor;
        for (std::size_t i = 0; i < c.rows; ++i) {
            const Floor_TOF& floor = row(i);
            EXPECT_EQ(leaderShown(floor), floor.m_Floor.id == 49)
                << c.floor << " " << floor.m_Floor.id;
        }
        const Floor_TOF& top = c.floor == 51 ? row(0) : row(49);
        EXPECT_EQ(top.m_Floor.id, 50);
        EXPECT_EQ(top.m_Floor.floorState, c.floor == 50   ? State::Challenge
                                          : c.floor == 49 ? State::Locked
                                                          : State::Completed);
        if (c.floor == 51) {
            // A climbed tower keeps the top floor first and has no challenge.
            EXPECT_EQ(row(49).m_Floor.id, 1);
            EXPECT_FALSE(static_cast<bool>(top.eventChallenge));
            for (std::size_t i = 0; i < c.rows; ++i)
                EXPECT_EQ(row(i).m_Floor.floorState, State::Completed);
        }
        engine::DestroyImmediate(tower->gameObject());
        tower = nullptr;
    }
}

TEST_F(TowerOfTimeTest, TheSameFloorAgainKeepsTheRowsAndOnlyHidesTheSpinner) {
    open();
    receiveFloor(10);
    const Floor_TOF* first = &row(0);
    loading->Show(TypeLoading::LoadingIcon);
    receiveFloor(10);
    engine.step();
    ASSERT_EQ(tower->lstFloorObj.size(), 13u);
    EXPECT_EQ(tower->lstFloorObj.front().get(), first);
    EXPECT_FALSE(loading->isLoading());
}

TEST_F(TowerOfTimeTest, AnErrorIsLoggedOnlyAndHidesTheSpinner) {
    open();
    ASSERT_TRUE(loading->isLoading());
    receive(R"({"cmdid": 33000, "ec:short": 5, "floor:short": 10})");
    EXPECT_FALSE(loading->isLoading());
    EXPECT_TRUE(tower->lstFloorObj.empty());
    EXPECT_EQ(tower->myFloor, 0);
    EXPECT_TRUE(toastTexts().empty());
}

TEST_F(TowerOfTimeTest, TheRewardPanelOfAClimbedFloorFillsTheFloorPlaceholder) {
    open();
    receiveFloor(51);
    row(0).OnRewardClick();
    EXPECT_TRUE(panelShown(TowerOfTime::kRewardPanel));
    EXPECT_EQ(tower->txtRewardTitle.get()->text(), "Floor 50");
    EXPECT_EQ(tower->rewardParent.get()->childCount(), 1u);
    tower->OnRewardClose();
    EXPECT_FALSE(panelShown(TowerOfTime::kRewardPanel));
}

TEST_F(TowerOfTimeTest, AChallengeWritesTheFloorsBattleContextAndAsksForTheSetup) {
    open();
    receiveFloor(10);
    row(9).OnChallengeClick();
    EXPECT_EQ(manager->typeBattle, 1);
    const auto setups = sentWith(16018);
    ASSERT_EQ(setups.size(), 1u);
    EXPECT_EQ(setups[0].getText("type"), "1");
    EXPECT_EQ(setups[0].tryGetLong("uid"), std::nullopt);
    ASSERT_EQ(manager->listEnemies.size(), 2u);
    EXPECT_EQ(manager->listEnemies[0]->id, "E10a");
    EXPECT_EQ(manager->listEnemies[1]->id, "E10b");
    ASSERT_EQ(manager->listRewardWhenWin.size(), 1u);
    EXPECT_EQ(manager->listRewardWhenWin[0].amount, 10);
    EXPECT_EQ(manager->map_bonus, "MAP_10");
}

TEST_F(TowerOfTimeTest, TheLeaderboardButtonGoesThroughTheRepeatGuard) {
    open();
    receiveFloor(10);
    row(9).OnLeaderClick();
    row(9).OnLeaderClick();
    EXPECT_EQ(sentWith(33001).size(), 1u);
    EXPECT_EQ(toastTexts().size(), 1u);
}

TEST_F(TowerOfTimeTest, ALeaderboardWithoutThePlayerShowsTheOwnRecordAtTheFloorBelow) {
    open();
    receiveFloor(10);
    receive(R"({"cmdid": 33001, "ec:short": 0,
        "user_info": {"uid:long": 7, "level": 3, "name": "Me", "aid": "T1", "frame": 1,
                      "power": 900, "time": 0},
        "list": [
          {"uid:long": 1, "aid": "T1", "level": 9, "name": "A", "power": 5000, "floor:short": 40, "time": 86400, "frame": 1},
          {"uid:long": 2, "aid": "T1", "level": 9, "name": "B", "power": 4000, "floor:short": 30, "time": 0, "frame": 1},
          {"uid:long": 3, "aid": "T1", "level": 9, "name": "C", "power": 3000, "floor:short": 20, "time": 0, "frame": 1},
          {"uid:long": 4, "aid": "../x", "level": 9, "name": "D", "power": 2000, "floor:short": 12, "time": 0, "frame": 1}]})");
    EXPECT_TRUE(panelShown(TowerOfTime::kLeaderboardPanel));
    ASSERT_EQ(tower->leaderParent.get()->childCount(), 4u);
    const LeaderPlayerPrf& mine = *tower->MyRank.get();
    EXPECT_EQ(mine.txtName.get()->text(), "Me");
    EXPECT_EQ(mine.txtFloor.get()->text(), "Floor 9");
    EXPECT_EQ(mine.txtRank.get()->text(), "");
    EXPECT_FALSE(mine.imgGlory.get()->gameObject()->activeSelf());

    std::vector<const LeaderPlayerPrf*> rows;
    for (engine::Transform* child : tower->leaderParent.get()->children())
        rows.push_back(child->gameObject()->getComponent<LeaderPlayerPrf>());
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(rows[i]->imgGlory.get()->gameObject()->activeSelf()) << i;
        EXPECT_EQ(rows[i]->txtRank.get()->text(), "") << i;
        EXPECT_TRUE(static_cast<bool>(rows[i]->action));
    }
    EXPECT_FALSE(rows[3]->imgGlory.get()->gameObject()->activeSelf());
    EXPECT_EQ(rows[3]->txtRank.get()->text(), "4");
    EXPECT_EQ(rows[0]->txtComplete.get()->text(), "Completed on 1/2/1970");
    EXPECT_EQ(rows[1]->txtComplete.get()->text(), "");
    EXPECT_EQ(rows[0]->txtPower.get()->text(), "5K");
}

TEST_F(TowerOfTimeTest, ThePlayerInTheLeaderboardShowsThatEntryAndRankWithNoAction) {
    open();
    receiveFloor(10);
    receive(R"({"cmdid": 33001, "ec:short": 0,
        "user_info": {"uid:long": 2, "level": 3, "name": "Me", "aid": "T1", "frame": 1, "power": 900, "time": 0},
        "list": [
          {"uid:long": 1, "aid": "T1", "level": 9, "name": "A", "power": 5000, "floor:short": 40, "time": 0, "frame": 1},
          {"uid:long": 2, "aid": "T1", "level": 9, "name": "Me", "power": 4000, "floor:short": 30, "time": 0, "frame": 1}]})");
    const LeaderPlayerPrf& mine = *tower->MyRank.get();
    EXPECT_EQ(mine.txtFloor.get()->text(), "Floor 30");
    EXPECT_TRUE(mine.imgGlory.get()->gameObject()->activeSelf());
    const auto* ownRow =
        tower->leaderParent.get()->children().back()->gameObject()->getComponent<LeaderPlayerPrf>();
    EXPECT_FALSE(static_cast<bool>(ownRow->action));
}

TEST_F(TowerOfTimeTest, TheFightRequestCarriesTheTeamAndOnlyChosenSageSkills) {
    TowerOfTimeSendUtil::SendRequestDoTower({}, {});
    TowerOfTimeSendUtil::SendRequestDoTower({}, {"S1"});
    const auto fights = sentWith(33002);
    ASSERT_EQ(fights.size(), 2u);
    EXPECT_NE(fights[0].tryGetArray("team"), nullptr);
    EXPECT_FALSE(fights[0].tryGetArray("sage_current_skill_list"));
    EXPECT_EQ(fights[1].getTextArray("sage_current_skill_list"), std::vector<std::string>{"S1"});
}

}  // namespace
