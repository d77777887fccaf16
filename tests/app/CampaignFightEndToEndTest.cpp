// The client binary against the in-process local server with the campaign scenario, playing
// the whole campaign fight of tools/devserver/scripts/campaign-fight.txt: from home through
// the adventure hub to the map and the replay of station 0, the setup with a second hero, the
// start, the versus intro and the join, every turn by automatic play until the last turn
// packet ends the fight, the result with its rewards and statistics, the map again at
// station 2 and its next chapter, and home. Screenshots of each step; the run's wall time and
// median frame time are printed; every screen passes the screen checks and the run logs no
// error. A second run, with the player still in the first chapter's
// lessons, taps a locked mode of the hub: its dialog leads to the campaign map instead. A third
// plays the same fight by hand: an enemy marked, the speed button, a dragged four-gem match
// with its combo text and report, the hit with its damage number, a hero skill once the bar is
// full, and automatic play to the result.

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
#include "ScreenChecks.h"
#include "data/CacheManager.h"
#include "devserver/Scenario.h"
#include "platform/config/BuildConfig.h"
#include "platform/storage/DataFolder.h"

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

/// The campaign fight's script up to its first puzzle turn, that turn's screenshot included.
std::string toFirstPuzzleTurn() {
    const std::string script = fightScript();
    const std::string last = "screenshot puzzle-turn\n";
    const std::size_t at = script.find(last);
    return at == std::string::npos ? std::string() : script.substr(0, at + last.size());
}

// Pixels of the 1280 x 720 screenshots. The fighters stand as in a friend's fight: A1 in the
// first slot on the left, B1 in the first on the right; the board's cell (x, y) has its centre
// at column 485, 546, 607, 668, 730, 789 for y 0 to 5 and row 689, 630, 570, 509, 452, 393,
// 336 for x 0 to 6.
constexpr Box kB1HealthBarEnd{904, 134, 15, 4};  // 150 of B1's 1000 health
constexpr Box kB1Label{872, 90, 50, 18};         // where B1's damage numbers rise
constexpr Box kComboText{460, 240, 360, 120};
constexpr Box kComboCount{560, 285, 60, 22};  // the count's top, above the board
constexpr Box kComboReport{1060, 180, 220, 300};
constexpr Box kSpeedButton{1160, 30, 100, 60};
constexpr int kHitShots = 80;  // one every third frame from the combo report's closing

std::string hitShot(int i) {
    return "hit-" + std::to_string(100 + i).substr(1);
}

/// The turn played by hand after the campaign fight's opening, then automatic play to the end.
std::string fightByHandScript() {
    std::string script = toFirstPuzzleTurn() + R"(tap 897 196             # the enemy B1: the target
wait 10
screenshot enemy-marked
tap 1210 60             # "SPEED"
wait 5
screenshot fast-speed
drag 546 393 546 336 12 # (5,1) up into (6,1)
wait-object textCombo
wait 5
screenshot combo-text
tap 1210 160            # "COMBO": the report of the move
wait 5
screenshot combo-report
tap 1210 160            # and closed
)";
    for (int i = 0; i < kHitShots; ++i) script += "wait 3\nscreenshot " + hitShot(i) + "\n";
    script += R"(wait-object fullMana 1800
wait 10
screenshot energy-full
wait-object MainBoard 1800  # the player's next puzzle turn
wait 30
screenshot second-turn
tap 383 196             # A1, its energy full: its hero skill
wait 60
screenshot hero-skill
tap 1190 630            # "AUTO" to the end
wait-screen SR_Scene 3600
wait 30
screenshot result
)";
    return script;
}

/// The campaign scenario's fight made for a turn by hand: ground gems at (6,0) and (6,2) of the
/// join's board, so lifting (5,1) into (6,1) lines up four fire gems in row 5 and three ground
/// gems in row 6 in one move; the first answer fills A1's energy, and A1's hero skill (23004)
/// is answered with a hit on B1. False when an edit finds nothing to change.
bool makeFightByHand(devserver::DevServer& server) {
    std::string error;
    auto scenario = devserver::loadScenarioFile(
        std::filesystem::path(QUORLITH_SOURCE_DIR) / "tools/devserver/scenarios/campaign.json",
        &error);
    if (!scenario) return false;
    // The first match's first group becomes `with`.
    const auto edit = [](std::string& text, const std::regex& pattern, const char* with) {
        std::smatch found;
        if (!std::regex_search(text, found, pattern)) return false;
        text.replace(static_cast<std::size_t>(found.position(1)),
                     static_cast<std::size_t>(found.length(1)), with);
        return true;
    };
    auto join = scenario->replies.find({"campaign", 22000});
    auto moves = scenario->replies.find({"fighting", 23001});
    if (join == scenario->replies.end() || moves == scenario->replies.end() ||
        join->second.steps.empty() || join->second.steps[0].pushes.empty() ||
        moves->second.steps.empty() || !moves->second.steps[0].replyJson)
        return false;
    static const std::regex board(R"("puzzle"\s*:\s*\[(\s*0\s*,\s*0\s*,\s*3)\s*,)");
    static const std::regex energy(
        R"("actor"\s*:\s*"A1"\s*,\s*"id"\s*:\s*8\s*,\s*"props"\s*:\s*\[\s*(25))");
    if (!edit(join->second.steps[0].pushes[0].paramsJson, board, "4, 0, 4") ||
        !edit(*moves->second.steps[0].replyJson, energy, "100"))
        return false;
    return server.setScript("campaign", 22000, join->second) &&
           server.setScript("fighting", 23001, moves->second) &&
           server.setReply("fighting", 23004, R"({"ec:short": 0, "current_turn": 0, "action": [
               {"actor": "A1", "id": 0, "props": [3, ["B1"], false, [], {}], "actions": [
                   {"actor": "B1", "id": 1, "props": [], "actions": []},
                   {"actor": "B1", "id": 7, "props": [-200, false], "actions": []},
                   {"actor": "A1", "id": 8, "props": [-100], "actions": []}]}]})");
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
    const Outcome run = playWith(script, {"--frame-stats", "--screen-layout"}, 120);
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

    // Every screen of the road reads as a game: no control cut by the edge or over another,
    // no raw id or key on screen, and nothing on the way logs an error.
    const CheckRun checked = checkScreens(
        folder / "screens", {"home", "campaign", "previous", "setup", "setup-team", "versus",
                             "puzzle-turn", "playback", "result-banner", "result", "statistics",
                             "result-again", "map-after", "chapter-2", "home-after"});
    EXPECT_EQ(checked.exitCode, 0) << checked.output;
    EXPECT_EQ(unexpectedErrors(run.output), std::vector<std::string>{}) << run.output;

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

TEST_F(CampaignFightEndToEnd, AFightPlayedByHandMarksMatchesHitsUsesAHeroSkillAndEnds) {
    ASSERT_TRUE(makeFightByHand(*server));
    const Outcome run = play(fightByHandScript());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("quorlith: screen open: SR_Scene"), std::string::npos);

    // The server heard the target, the dragged move with both its groups, and the hero skill
    // between the first move and the next.
    const auto targets = sent("fighting", 23007);
    ASSERT_EQ(targets.size(), 1u) << run.output;
    EXPECT_EQ(targets[0].params.getText("actor_id"), "B1");
    const auto moves = sent("fighting", 23001);
    ASSERT_EQ(moves.size(), 3u) << run.output;
    // Both lines of the drag count, each a group and a combo; what the refill brings may add to
    // them.
    std::vector<std::pair<std::int32_t, std::int32_t>> groups;
    const engine::ParamArray& combos = moves[0].params.getArray("combos");
    for (std::size_t i = 0; i < combos.size(); ++i)
        groups.emplace_back(combos.getObject(i).getInt("diamond"),
                            combos.getObject(i).getInt("count"));
    EXPECT_NE(std::find(groups.begin(), groups.end(), std::make_pair(0, 4)), groups.end())
        << "four fire gems";
    EXPECT_NE(std::find(groups.begin(), groups.end(), std::make_pair(4, 3)), groups.end())
        << "three ground gems";
    EXPECT_GE(moves[0].params.getInt("ccount"), 2);
    EXPECT_EQ(moves[0].params.getInt("ccount"), static_cast<std::int32_t>(groups.size()));
    const auto skills = sent("fighting", 23004);
    ASSERT_EQ(skills.size(), 1u) << run.output;
    EXPECT_EQ(skills[0].params.getText("actor_id"), "A1");
    EXPECT_LT(firstAt("fighting", 23007), firstAt("fighting", 23001));
    EXPECT_GT(firstAt("fighting", 23004), firstAt("fighting", 23001));
    EXPECT_LT(firstAt("fighting", 23004), firstAt("fighting", 23001, 1));

    const std::filesystem::path screens = folder / "screens";
    const ShotSet shots(screens, {"puzzle-turn", "enemy-marked", "fast-speed", "combo-text",
                                  "combo-report", "energy-full", "hero-skill", "result"});
    ASSERT_TRUE(shots.incomplete().empty());
    const Box wholeScreen{0, 0, 1280, 720};
    EXPECT_GT(changedPixels(shots("puzzle-turn"), shots("enemy-marked"), Box{800, 100, 200, 250}),
              100)
        << "the target marker on B1";
    EXPECT_GT(changedPixels(shots("enemy-marked"), shots("fast-speed"), kSpeedButton), 100)
        << "the speed button";
    EXPECT_GT(changedPixels(shots("fast-speed"), shots("combo-text"), kComboText), 2000)
        << "the combo text";
    EXPECT_GT(changedPixels(shots("fast-speed"), shots("combo-text"), kComboCount), 50)
        << "the combo count";
    EXPECT_GT(changedPixels(shots("combo-text"), shots("combo-report"), kComboReport), 2000)
        << "the combo report";
    EXPECT_GT(changedPixels(shots("hero-skill"), shots("result"), wholeScreen), 100000)
        << "the result";

    // A damage number rises over B1 after the move, and its health bar is shorter after it.
    bool labelShown = false;
    for (int i = 0; i < kHitShots && !labelShown; ++i)
        labelShown = changedPixels(shots("puzzle-turn"), shotImage(screens, hitShot(i)), kB1Label) >
                     kB1Label.width * kB1Label.height / 10;
    EXPECT_TRUE(labelShown) << "no damage number over B1 after the move";
    EXPECT_GE(changedPixels(shots("puzzle-turn"), shots("energy-full"), kB1HealthBarEnd),
              2 * kB1HealthBarEnd.height)
        << "B1's health bar is no shorter after the hit";

    // The speed button kept the fast speed in the client's settings file.
    struct RestoreFolders {
        std::filesystem::path data = engine::storage::dataFolder();
        std::filesystem::path config = engine::config::folder();
        ~RestoreFolders() {
            engine::storage::setDataFolder(data);
            engine::config::setFolder(config);
        }
    } restore;
    engine::storage::setDataFolder(folder / "data");
    engine::config::setFolder(std::filesystem::path(QUORLITH_SOURCE_DIR) / "config");
    EXPECT_FLOAT_EQ(CacheManager::Get<float>("myTimeScale", 0.0f), 2.5f);
}

}  // namespace
