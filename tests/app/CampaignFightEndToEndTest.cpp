// The client binary against the in-process local server with the campaign scenario, playing
// the whole campaign fight of tools/devserver/scripts/campaign-fight.txt: from home through
// the adventure hub to the map and the replay of station 0, the setup with a second hero, the
// start, the versus intro and the join, every turn by automatic play until the last turn
// packet ends the fight, the result with its rewards and statistics, the map again at
// station 2 and its next chapter, and home. Screenshots of each step; the run's wall time and
// median frame time are printed. A second run, with the player still in the first chapter's
// lessons, taps a locked mode of the hub: its dialog leads to the campaign map instead.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "ClientProcess.h"
#include "devserver/Scenario.h"

namespace {

using namespace client_process;

std::string fightScript() {
    std::ifstream file(std::filesystem::path(QUORLITH_SOURCE_DIR) /
                       "tools/devserver/scripts/campaign-fight.txt");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Home, the hub, a tap on the locked tower, the lock dialog and its confirm button.
constexpr const char* kLockedModeScript = R"(wait-scene HomeGame
wait 60
tap 1170 660
wait-screen Adventure
wait 20
screenshot hub
tap 580 200
wait 20
screenshot locked
tap 490 480
wait-screen Campaign
wait 20
screenshot map-from-lock
)";

/// The scenario's player with the first setup and fight done but not the first chapter's
/// whole campaign lesson, so the hub's modes other than the campaign are locked.
std::string playerInTheCampaignLessons() {
    std::string error;
    const auto scenario = devserver::loadScenarioFile(
        std::filesystem::path(QUORLITH_SOURCE_DIR) / "tools/devserver/scenarios/campaign.json",
        &error);
    if (!scenario) return {};
    static const std::regex finished(R"("stage_v2:intArray"\s*:\s*\[[^\]]*\])");
    return std::regex_replace(scenario->playerJson, finished,
                              R"("stage_v2:intArray": [-1, 12, 11, 13, 2, 3])");
}

class CampaignFightEndToEnd : public ScenarioScriptTest {
protected:
    void SetUp() override { startScenario("campaign.json"); }

    /// The place of the first request of the command in the server's log, or -1.
    std::ptrdiff_t firstAt(const std::string& extension, std::int32_t cmdid,
                           std::size_t skip = 0) const {
        const auto& all = server->requests();
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i].extension == extension && all[i].cmdid == cmdid && skip-- == 0)
                return static_cast<std::ptrdiff_t>(i);
        return -1;
    }
};

TEST_F(CampaignFightEndToEnd, AReplayedStationIsFoughtByAutomaticPlayToItsResultAndBackHome) {
    const std::string script = fightScript();
    ASSERT_FALSE(script.empty());
    const auto started = std::chrono::steady_clock::now();
    const Outcome run = playWithFrameStats(script);
    const auto seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("quorlith: input script done"), std::string::npos) << run.output;
    const std::size_t median = run.output.find("quorlith: median frame time ");
    ASSERT_NE(median, std::string::npos);
    std::cout << "campaign fight: " << seconds << " s wall, "
              << run.output.substr(median, run.output.find('\n', median) - median) << "\n";
    const auto names = screenshotNames(folder / "screens");
    for (const char* shot :
         {"previous", "setup", "setup-team", "versus", "puzzle-turn", "playback", "result",
          "statistics", "result-again", "map-after", "chapter-2", "home-after"})
        EXPECT_TRUE(hasShot(names, shot)) << shot;

    // The fight is the replay of station 0 with both heroes.
    const auto setup = sent("hero", 16018);
    ASSERT_EQ(setup.size(), 1u) << run.output;
    EXPECT_EQ(setup[0].params.getText("type"), "0");
    const auto fight = sent("campaign", 22000);
    ASSERT_EQ(fight.size(), 1u) << run.output;
    EXPECT_EQ(fight[0].params.getInt("area"), 0);
    EXPECT_EQ(fight[0].params.getInt("station"), 0);
    EXPECT_EQ(fight[0].params.getArray("team").size(), 2u);

    // Automatic play sent a move for each answer of the sequence, the last ending the fight;
    // every move carries the board it left.
    const auto moves = sent("fighting", 23001);
    ASSERT_EQ(moves.size(), 3u) << run.output;
    for (const auto& move : moves) {
        EXPECT_EQ(move.params.getIntArray("puzzle").size(), 42u);
        EXPECT_FALSE(move.params.getArray("combos").empty());
    }
    EXPECT_NE(run.output.find("quorlith: screen open: SR_Scene"), std::string::npos);
    EXPECT_NE(run.output.find("quorlith: screen open: BoxStatistical"), std::string::npos);

    // The map asked for its position before the fight and again after it, then moved on.
    ASSERT_EQ(sent("campaign", 22001).size(), 2u) << run.output;
    ASSERT_EQ(sent("campaign", 22002).size(), 1u) << run.output;
    EXPECT_LT(firstAt("campaign", 22001), firstAt("campaign", 22000));
    EXPECT_GT(firstAt("campaign", 22001, 1), firstAt("fighting", 23001, 2));
    EXPECT_GT(firstAt("campaign", 22002), firstAt("campaign", 22001, 1));

    const std::filesystem::path screens = folder / "screens";
    const auto previous = shotImage(screens, "previous");
    const auto setupTeam = shotImage(screens, "setup-team");
    const auto versus = shotImage(screens, "versus");
    const auto puzzleTurn = shotImage(screens, "puzzle-turn");
    const auto result = shotImage(screens, "result");
    const auto statistics = shotImage(screens, "statistics");
    const auto resultAgain = shotImage(screens, "result-again");
    const auto mapAfter = shotImage(screens, "map-after");
    const auto home = shotImage(screens, "home");
    const auto homeAfter = shotImage(screens, "home-after");
    ASSERT_GT(previous.width, 0);
    const Box wholeScreen{0, 0, previous.width, previous.height};
    EXPECT_GT(changedPixels(setupTeam, versus, wholeScreen), 100000) << "the versus intro";
    EXPECT_GT(changedPixels(versus, puzzleTurn, wholeScreen), 100000) << "the board";
    EXPECT_GT(changedPixels(puzzleTurn, result, wholeScreen), 100000) << "the result";
    // The tier rewards' box of a replay that reached three stars.
    EXPECT_GT(changedPixels(puzzleTurn, result, Box{340, 455, 760, 150}), 10000) << "rewards";
    EXPECT_GT(changedPixels(result, statistics, wholeScreen), 100000) << "the statistics";
    EXPECT_LT(changedPixels(result, resultAgain, wholeScreen), 1000) << "statistics closed";
    EXPECT_GT(changedPixels(previous, mapAfter, wholeScreen), 100) << "the marker at station 2";
    // Home as it was, but for the base button, which may still be fading between its names.
    EXPECT_LT(changedPixels(home, homeAfter, Box{0, 0, 1060, home.height}), 1000) << "home";
}

TEST_F(CampaignFightEndToEnd, InTheFirstChapterALockedModeShowsItsDialogWhichLeadsToTheMap) {
    const std::string player = playerInTheCampaignLessons();
    ASSERT_NE(player.find("[-1, 12, 11, 13, 2, 3]"), std::string::npos) << player;
    ASSERT_TRUE(server->setPlayer(player));
    const Outcome run = play(kLockedModeScript);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("quorlith: input script done"), std::string::npos) << run.output;
    EXPECT_TRUE(sent("tower", 33000).empty()) << "the tower stays shut";
    EXPECT_EQ(sent("campaign", 22001).size(), 1u) << run.output;

    const std::filesystem::path screens = folder / "screens";
    const auto hub = shotImage(screens, "hub");
    const auto locked = shotImage(screens, "locked");
    const auto map = shotImage(screens, "map-from-lock");
    ASSERT_GT(hub.width, 0);
    const Box wholeScreen{0, 0, hub.width, hub.height};
    EXPECT_GT(changedPixels(hub, locked, Box{340, 200, 600, 320}), 20000) << "the lock dialog";
    EXPECT_GT(changedPixels(locked, map, wholeScreen), 100000) << "the campaign map";
}

}  // namespace
