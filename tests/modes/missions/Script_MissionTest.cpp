// The mission board against its replies: the order of the offer, the configured stars, the
// next-available notice, the once-a-second ticker, the energy of the accept button and the
// fight road through the battle setup.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "connection/LoadingManager.h"
#include "data/CacheManager.h"
#include "data/QuickFunction.h"
#include "heroes/HeroFixture.h"
#include "modes/missions/C_MissionItem.h"
#include "modes/missions/MissionHandle.h"
#include "modes/missions/MissionSendUtil.h"
#include "modes/missions/Script_Mission.h"
#include "platform/core/Templates.h"
#include "platform/l10n/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/rewardPrf.h"

namespace {

using hero_fixture::HeroTest;
using hero_fixture::reply;

// Builds one offered mission. Tests vary the hash, the id and the star. The rest is fixed: 60
// seconds, a goal of 12000, two attempts and one reward. The hash is also part of the name, so a
// row can be recognised by either.
std::string mission(const std::string& hash, const std::string& id, int star) {
    return R"({"hash": ")" + hash + R"(", "id": ")" + id + R"(", "time": 60, "point": 12000,
               "name": "Mission )" +
           hash + R"(", "do:short": 2, "star": )" + std::to_string(star) +
           R"(, "reward": [{"id": "MON1001", "amount": 300}]})";
}

// Fixture for the mission board. Replies go through receiveBoard() into the handler, rows() reads
// what was built, and engine.runFor() moves the ticker. The board exists from SetUp() on, but its
// main panel is opened only by the tests that need it.
class Script_MissionTest : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        terms.emplace(std::filesystem::path(QUORLITH_SOURCE_DIR) / "content/Localization");
        // The game manager gets a pointer to `terms`, so the terms must be loaded first and stay
        // alive until TearDown() clears the pointer.
        GameManager::setLocalization(&*terms);
        engine::Templates::add("Prefabs/rewardPrf", &rewardPrf::build);
        Script_Mission::registerTemplates();
        MissionHandle::registerHandler();
        loading = engine::GameObject::create("Loading")->addComponent<LoadingManager>();
        CacheManager::EnergyPoint = 0;
        board = Script_Mission::ensure();
        ASSERT_NE(board, nullptr);
        // Only MS003 is configured, with one star. Any other id keeps the star the server sent.
        board->missionConfig = {};
        board->missionConfig.add("MS003", M_Mission{.id = "MS003", .star = 1});
    }
    void TearDown() override {
        if (board) engine::DestroyImmediate(board->gameObject());
        // The energy is static and would carry over into the next test.
        CacheManager::EnergyPoint = 0;
        GameManager::setLocalization(nullptr);
        HeroTest::TearDown();
    }
    static void receive(std::string_view json) { MissionHandle::onMessage(reply(json)); }
    // `time` becomes the board's countdown to the refresh and `timeA` the one to the next new
    // mission, both in seconds. A large value such as 100 keeps that countdown out of the test.
    static void receiveBoard(const std::string& list, int time, int timeA) {
        receive(R"({"cmdid": 29001, "ec:short": 0, "list": [)" + list + R"(], "time": )" +
                std::to_string(time) + R"(, "timeA": )" + std::to_string(timeA) + "}");
    }
    // Lists the live rows from top to bottom. Rows flagged for destruction by a newer offer are
    // skipped.
    std::vector<C_MissionItem*> rows() const {
        std::vector<C_MissionItem*> found;
        for (engine::Transform* child : board->containerListMission.get()->children())
            if (!child->gameObject()->isDestroyFlagged())
                found.push_back(child->gameObject()->getComponent<C_MissionItem>());
        return found;
    }
    // Counts the requests for the board sent so far, so the ticker tests compare totals, not
    // differences.
    std::size_t boardRequests() const { return sentWith(29001).size(); }

    std::optional<engine::Localization> terms;
    LoadingManager* loading = nullptr;
    Script_Mission* board = nullptr;
};

TEST_F(Script_MissionTest, TheOfferIsShownByStarHighestFirstKeepingTheServersOrderOfTies) {
    board->OnOpenMissionClick();
    EXPECT_TRUE(board->Main.get()->activeSelf());
    EXPECT_EQ(boardRequests(), 1u);
    receiveBoard(mission("a", "X1", 2) + "," + mission("b", "X2", 5) + "," + mission("c", "X3", 5) +
                     "," + mission("d", "X4", 1),
                 100, 100);
    const auto shown = rows();
    ASSERT_EQ(shown.size(), 4u);
    std::string order;
    for (const C_MissionItem* row : shown) order += row->mission.hash;
    // The stars are a 2, b 5, c 5 and d 1. The two fives come first with b still ahead of c, then
    // a, then d.
    EXPECT_EQ(order, "bcad");
    const C_MissionItem& first = *shown[0];
    EXPECT_EQ(first.textNameMission.get()->text(), "Mission b");
    // The goal of 12000 is shortened to 12K.
    EXPECT_EQ(first.textTarget.get()->text(), "Target: 12K\nTime: 60s");
    EXPECT_EQ(first.textAttempts.get()->text(), "Attempts: 2");
    int lit = 0;
    // Each active mark adds one to the sum.
    for (const auto& mark : first.StarShow) lit += mark.get()->activeSelf();
    EXPECT_EQ(lit, 5);
    EXPECT_EQ(first.containerItemReward.get()->childCount(), 1);
}

TEST_F(Script_MissionTest, AConfiguredStarIsShownButTheRowKeepsItsPlace) {
    receiveBoard(
        mission("a", "X1", 4) + "," + mission("b", "MS003", 5) + "," + mission("c", "X3", 3), 100,
        100);
    const auto shown = rows();
    ASSERT_EQ(shown.size(), 3u);
    // Mission b was sent with five stars but is configured with one. It is still first, so the
    // order comes from the server's star and the configured one is put in afterwards. Sorted by
    // the configured star, it would be last.
    EXPECT_EQ(shown[0]->mission.hash, "b");
    EXPECT_EQ(shown[0]->mission.star, 1);
}

TEST_F(Script_MissionTest, AStarRankAboveTheMarksLightsOnlyTheMarksTheRowHas) {
    receiveBoard(mission("a", "X1", 200), 100, 100);
    const auto shown = rows();
    ASSERT_EQ(shown.size(), 1u);
    int lit = 0;
    for (const auto& mark : shown[0]->StarShow) lit += mark.get()->activeSelf();
    EXPECT_EQ(lit, C_MissionItem::kStarMarks);
}

TEST_F(Script_MissionTest, AnEmptyOfferTellsWhenTheNextMissionComesOnTheReplyAndOnOpening) {
    receiveBoard("", 100000, 5400);
    ASSERT_EQ(toastTexts().size(), 1u);
    // The notice uses the second time, 5400 seconds, which is an hour and a half, and not the
    // refresh time of 100000.
    EXPECT_EQ(toastTexts().back(), "Next mission available in 01:30:00");
    engine.runFor(2.0);
    board->OnOpenMissionClick();
    // Two seconds of ticking leave 5398, so the notice on opening shows the current countdown and
    // not the value from the reply.
    EXPECT_EQ(toastTexts().back(), "Next mission available in 01:29:58");
    // 90061 is one day, one hour, one minute and one second. Days are put in front with a dot.
    EXPECT_EQ(Script_Mission::nextAvailableText(90061), "Next mission available in 1.01:01:01");
}

TEST_F(Script_MissionTest, TheRefreshTimeAsksForTheBoardAfterItsTicksAndThenADayLater) {
    receiveBoard(mission("a", "X1", 1), 3, 100);
    // The run stops half a second before the third tick, so the check doesn't depend on what
    // happens exactly on a tick. One more second crosses it.
    engine.runFor(2.5);
    EXPECT_EQ(boardRequests(), 0u);
    engine.runFor(1.0);
    EXPECT_EQ(boardRequests(), 1u);
    // The countdown is set to a day at once, without waiting for the answer, so the next tick
    // doesn't ask again.
    EXPECT_EQ(board->timeRefresh, 86400);
}

TEST_F(Script_MissionTest, ANewMissionAsksForTheBoardAfterItsTicksAndThenAnHourLater) {
    receiveBoard(mission("a", "X1", 1), 100, 2);
    engine.runFor(1.5);
    EXPECT_EQ(boardRequests(), 0u);
    engine.runFor(1.0);
    EXPECT_EQ(boardRequests(), 1u);
    // This countdown restarts at an hour, not at a day like the refresh.
    EXPECT_EQ(board->TimeAdd, 3600);
}

TEST_F(Script_MissionTest, WhileTheServerSaysNoWaitTheBoardIsAskedOnceASecond) {
    receiveBoard(mission("a", "X1", 1), 100, 0);
    for (int second = 1; second <= 3; ++second) {
        // Each answer again says zero, so every second brings exactly one more request and the
        // total equals the seconds passed.
        engine.runFor(1.0);
        EXPECT_EQ(boardRequests(), static_cast<std::size_t>(second));
        receiveBoard(mission("a", "X1", 1), 100, 0);
    }
}

TEST_F(Script_MissionTest, EachRowButtonRunsItsOwnActionAndNoneWithoutOne) {
    board->OnOpenMissionClick();
    receiveBoard(mission("a", "X1", 1), 100, 100);
    C_MissionItem& row = *rows().at(0);
    std::vector<std::string> ran;
    row.viewAction = [&ran] { ran.emplace_back("view"); };
    row.continueAction = [&ran] { ran.emplace_back("continue"); };
    row.viewButton->onClick().invoke();
    row.continueButton->onClick().invoke();
    EXPECT_EQ(ran, (std::vector<std::string>{"view", "continue"}));
    row.viewAction = nullptr;
    row.viewButton->onClick().invoke();  // an unset action does nothing
    EXPECT_EQ(ran.size(), 2u);
}

TEST_F(Script_MissionTest, AcceptingNeedsTwelveEnergyAndStartsTheMission) {
    board->OnOpenMissionClick();
    receiveBoard(mission("a", "X1", 1), 100, 100);
    C_MissionItem& row = *rows().at(0);
    // One below the price: the popup opens, nothing is sent and the energy stays as it was.
    CacheManager::EnergyPoint = 11;
    row.oonAcceptClick();
    EXPECT_TRUE(board->EnergyPopup.get()->activeSelf());
    EXPECT_TRUE(sentWith(29006).empty());
    EXPECT_EQ(CacheManager::EnergyPoint, 11);

    CacheManager::EnergyPoint = 12;
    row.oonAcceptClick();
    EXPECT_EQ(CacheManager::EnergyPoint, 0);
    const auto starts = sentWith(29006);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].getText("hash"), "a");
    // A start from the board carries no team at all, unlike a fight request, which has the key
    // even when the team is empty.
    EXPECT_EQ(starts[0].tryGetArray("team"), nullptr);
    // The board keeps the hash, time and goal of the accepted mission. The hash is what the fight
    // button later needs.
    EXPECT_EQ(board->cacheHash, "a");
    EXPECT_EQ(board->cacheTime, 60);
    EXPECT_EQ(board->cacheGoal, 12000);
    EXPECT_EQ(manager->typeBattle, 3);
    ASSERT_EQ(manager->listRewardWhenWin.size(), 1u);
    EXPECT_FALSE(board->isCountDown);
    EXPECT_TRUE(loading->isLoading());

    EXPECT_FALSE(board->Main.get()->activeSelf()) << "the board makes way for the puzzle";

    // A refusal shows the code and the board again; the energy stays spent.
    receive(R"({"cmdid": 29006, "ec:short": 4})");
    EXPECT_TRUE(board->Main.get()->activeSelf());
    EXPECT_EQ(CacheManager::EnergyPoint, 0);
    EXPECT_FALSE(loading->isLoading());
    EXPECT_FALSE(toastTexts().empty());
}

TEST_F(Script_MissionTest, TheStoppedTickerAsksNothingUntilTheNextOfferStartsAFreshOne) {
    receiveBoard(mission("a", "X1", 1), 2, 100);
    CacheManager::EnergyPoint = 12;
    rows().at(0)->oonAcceptClick();
    // The refresh was due after two ticks, so three seconds without a request show that accepting
    // stopped the ticker.
    engine.runFor(3.0);
    EXPECT_EQ(boardRequests(), 0u);
    receiveBoard(mission("b", "X1", 1), 2, 100);
    EXPECT_TRUE(board->isCountDown);
    engine.runFor(2.5);
    EXPECT_EQ(boardRequests(), 1u);
}

TEST_F(Script_MissionTest, TheFightButtonTakesTheAcceptedMissionIntoTheBattleSetup) {
    // No mission has been accepted yet, so the button must send neither request.
    board->btnClickBattletMission();
    EXPECT_TRUE(sentWith(29004).empty());
    EXPECT_TRUE(sentWith(16018).empty());

    board->cacheHash = "h1";
    board->btnClickBattletMission();
    const auto takes = sentWith(29004);
    ASSERT_EQ(takes.size(), 1u);
    EXPECT_EQ(takes[0].getText("hash"), "h1");
    const auto setups = sentWith(16018);
    ASSERT_EQ(setups.size(), 1u);
    // The battle type is sent as text, while the manager holds it as a number.
    EXPECT_EQ(setups[0].getText("type"), "3");
    EXPECT_EQ(manager->typeBattle, 3);
}

TEST_F(Script_MissionTest, TheMissionFightCarriesTheTeamEvenEmptyAndNoSageKeyWithoutSkills) {
    MissionSendUtil::RequestDoMission("h1", {}, {});
    const auto fights = sentWith(29006);
    ASSERT_EQ(fights.size(), 1u);
    // The two lists behave differently when empty: the team is still written as an empty array,
    // while the skill list is left out altogether.
    EXPECT_NE(fights[0].tryGetArray("team"), nullptr);
    EXPECT_FALSE(fights[0].tryGetArray("sage_current_skill_list"));
}

TEST_F(Script_MissionTest, ABoardErrorKeepsTheShownOffer) {
    receiveBoard(mission("a", "X1", 1), 100, 100);
    receive(R"({"cmdid": 29001, "ec:short": 3})");
    EXPECT_EQ(rows().size(), 1u);
    // Both the rows and the stored list must survive the error.
    EXPECT_EQ(board->listMission.size(), 1u);
}

TEST_F(Script_MissionTest, ClosingHidesTheBoardAndLeavesItsScreen) {
    // A screen is entered first, so that closing the board has one to go back to.
    CacheManager::enterScene(C_Enum::ScenceName::HomeGame);
    board->OnOpenMissionClick();
    EXPECT_EQ(CacheManager::getCurrentScene(), C_Enum::ScenceName::MissionBlitz);
    board->onBtnCloseClick();
    EXPECT_FALSE(board->Main.get()->activeSelf());
    EXPECT_EQ(CacheManager::getCurrentScene(), C_Enum::ScenceName::HomeGame);
}

}  // namespace
