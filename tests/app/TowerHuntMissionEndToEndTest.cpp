// The client binary against the in-process local server with the tower, hunt and mission
// scenario: the tower's floors, its leaderboard and a floor fight fled back to the tower at
// the next floor; the hunt's monsters and its battle setup; the mission board, an accepted
// mission and its timed puzzle played by swipes until the clock ends. Screenshots of each step.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ClientProcess.h"

namespace {

using namespace client_process;

// Coordinates read off the screenshots (1280 x 720, from the top left).
constexpr const char* kToAdventure = R"(wait-scene HomeGame
wait 60
screenshot home
tap 1170 660            # "Adventure"
wait-screen Adventure
wait 10
screenshot adventure
)";

const std::string kTowerRun =
    std::string(kToAdventure) + R"(tap 580 200             # the map's tower
wait-screen TowerOfTime
wait 30
screenshot tower
tap 1080 357            # floor 2's leaderboard button
wait 30
screenshot leaderboard
tap 1010 76             # "Close"
wait 10
screenshot tower-again
tap 940 299             # floor 2's "Fight"
wait 60
screenshot setup
tap 1170 640            # "FIGHT"
wait 20
screenshot versus
wait 200
screenshot fight
tap 70 60               # "FLEE"
wait 20
screenshot flee-confirm
tap 490 480             # "Yes"
wait 60
screenshot tower-floor-3
)";

const std::string kHuntRun =
    std::string(kToAdventure) + R"(tap 310 440             # the map's monster hunt
wait-screen MonsterHunt
wait 30
screenshot hunt
tap 640 650             # "Fight": opens the battle setup
wait 60
screenshot hunt-setup
)";

// The accepted mission's board, laid out from the join's "puzzle" (rows from the top, cells
// 72 pixels apart): three swaps that each make a line, in columns and rows the earlier ones
// leave as they were, then the clock runs out.
const std::string kMissionRun =
    std::string(kToAdventure) + R"(tap 880 440             # the map's mission board
wait 30
screenshot board
tap 1030 175            # the first row's "Accept"
wait-screen MissionPuzzle
screenshot puzzle-countdown
wait 300                # the four pictures of the start countdown
screenshot puzzle-clock
drag 531 309 531 241 12 # row 1's second gem up: four of kind 0 in row 1
wait 240
screenshot move-1
drag 748 447 818 447 12 # row 3's fifth gem right: three of kind 4
wait 240
screenshot move-2
drag 459 589 531 589 12 # row 5's first gem right: three of kind 1
wait 240
screenshot move-3
wait 900                # the rest of the mission's 20 s
screenshot puzzle-end
tap 80 40               # the puzzle's "Back"
wait 20
screenshot exit-dialog
tap 490 480             # "Yes": the board again
wait 60
screenshot board-again
)";

class TowerHuntMissionEndToEnd : public ScenarioScriptTest {
protected:
    void SetUp() override { startScenario("tower-hunt-mission.json"); }

    std::vector<devserver::ReceivedRequest> sent(const std::string& extension,
                                                 std::int32_t cmdid) const {
        std::vector<devserver::ReceivedRequest> found;
        for (const auto& request : server->requests())
            if (request.extension == extension && request.cmdid == cmdid) found.push_back(request);
        return found;
    }
    engine::render::PixelImage shot(const std::string& label) const {
        return shotImage(folder / "screens", label);
    }
    static int changed(const engine::render::PixelImage& a, const engine::render::PixelImage& b) {
        if (a.width == 0 || b.width != a.width) return -1;
        return changedPixels(a, b, {0, 0, a.width, a.height});
    }
    void expectDone(const Outcome& run) const {
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find("quorlith: input script done"), std::string::npos) << run.output;
    }
};

TEST_F(TowerHuntMissionEndToEnd, TheTowerLeadsThroughItsLeaderboardAndAFightBackToTheNextFloor) {
    const Outcome run = play(kTowerRun);
    expectDone(run);
    EXPECT_NE(run.output.find("quorlith: screen open: TowerOfTime"), std::string::npos);
    EXPECT_EQ(sent("tower", 33001).size(), 1u) << run.output;
    const auto setup = sent("hero", 16018);
    ASSERT_EQ(setup.size(), 1u) << run.output;
    EXPECT_EQ(setup[0].params.getText("type"), "1");
    const auto fight = sent("tower", 33002);
    ASSERT_EQ(fight.size(), 1u) << run.output;
    EXPECT_EQ(fight[0].params.getArray("team").size(), 1u);
    // The first showing and the flee each ask for the floor.
    EXPECT_EQ(sent("tower", 33000).size(), 2u);

    const auto adventure = shot("adventure");
    const auto tower = shot("tower");
    const auto leaderboard = shot("leaderboard");
    const auto again = shot("tower-again");
    const auto setupShot = shot("setup");
    const auto fightShot = shot("fight");
    const auto floor3 = shot("tower-floor-3");
    EXPECT_GT(changed(adventure, tower), 200000) << "the tower opens";
    EXPECT_GT(changed(tower, leaderboard), 100000) << "the leaderboard opens";
    EXPECT_LT(changed(tower, again), 2000) << "the leaderboard closes";
    EXPECT_GT(changed(again, setupShot), 200000) << "the battle setup";
    EXPECT_GT(changed(setupShot, fightShot), 100000) << "the fight";
    EXPECT_GT(changed(fightShot, floor3), 200000) << "back at the tower";
    EXPECT_GT(changed(tower, floor3), 1000) << "the next floor is the challenge";
}

TEST_F(TowerHuntMissionEndToEnd, TheHuntShowsItsMonstersAndOpensTheBattleSetup) {
    const Outcome run = play(kHuntRun);
    expectDone(run);
    EXPECT_EQ(sent("hunt", 32002).size(), 1u) << run.output;
    EXPECT_TRUE(sent("hunt", 32000).empty());
    const auto setup = sent("hero", 16018);
    ASSERT_EQ(setup.size(), 1u) << run.output;
    EXPECT_EQ(setup[0].params.getText("type"), "2");
    EXPECT_GT(changed(shot("adventure"), shot("hunt")), 200000) << "the hunt opens";
    EXPECT_GT(changed(shot("hunt"), shot("hunt-setup")), 200000) << "the battle setup";
}

TEST_F(TowerHuntMissionEndToEnd, AnAcceptedMissionIsPlayedOnItsTimedPuzzleUntilTheClockEnds) {
    // Every move report is answered without an end, so the puzzle plays on to its clock.
    ASSERT_TRUE(
        server->setReply("fighting", 23001, R"({"ec:short": 0, "move_list": [{"turn": 1}]})"));
    const Outcome run = play(kMissionRun);
    expectDone(run);
    const auto start = sent("mission", 29006);
    ASSERT_EQ(start.size(), 1u) << run.output;
    EXPECT_EQ(start[0].params.getText("hash"), "dev-ms-2");
    EXPECT_FALSE(start[0].params.containsKey("team"));
    EXPECT_NE(run.output.find("quorlith: screen open: MissionPuzzle"), std::string::npos)
        << run.output;

    // The countdown's end starts the puzzle once, before any move report.
    EXPECT_EQ(sent("fighting", 23008).size(), 1u) << run.output;
    const auto requests = server->requests();
    const auto firstOf = [&](std::int32_t cmdid) {
        return std::find_if(requests.begin(), requests.end(),
                            [cmdid](const auto& request) { return request.cmdid == cmdid; });
    };
    EXPECT_LT(firstOf(23008), firstOf(23001));
    // Each swap is reported after its animation; the clock's own report ends the mission.
    const auto reports = sent("fighting", 23001);
    ASSERT_GE(reports.size(), 2u) << "no swap reported before the clock's report\n" << run.output;
    for (std::size_t i = 0; i + 1 < reports.size(); ++i)
        EXPECT_FALSE(reports[i].params.getBool("isEnd")) << "move " << i + 1;
    EXPECT_TRUE(reports.back().params.getBool("isEnd"));
    EXPECT_EQ(reports.back().params.getIntArray("puzzle").size(), 42u);
    EXPECT_NE(run.output.find("Auto request!"), std::string::npos) << run.output;
    EXPECT_EQ(sent("fighting", 23002).size(), 1u) << "leaving the puzzle flees it";

    const Box boardArea{420, 200, 440, 500};
    const Box clockArea{230, 20, 820, 140};  // the time text and its bar
    const auto clock = shot("puzzle-clock");
    EXPECT_GT(changed(shot("adventure"), shot("board")), 200000) << "the board opens";
    EXPECT_GT(changed(shot("board"), shot("puzzle-countdown")), 200000) << "the puzzle opens";
    EXPECT_GT(changedPixels(clock, shot("move-1"), boardArea), 3000) << "the first swap";
    const auto end = shot("puzzle-end");
    EXPECT_GT(changedPixels(shot("move-3"), end, clockArea), 2000) << "the clock runs out";
    EXPECT_GT(changed(end, shot("exit-dialog")), 100000) << "the exit dialog";
    EXPECT_GT(changed(shot("exit-dialog"), shot("board-again")), 100000) << "the board again";
    EXPECT_EQ(sent("mission", 29001).size(), 2u) << "leaving the puzzle asks for the board";
}

}  // namespace
