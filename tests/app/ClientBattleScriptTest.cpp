// The client binary against the in-process local server with the battle scenario: the fight
// button of a friend's row brings the join, the fight runs on automatic play through a sage
// ultimate and three moves to its end, with a screenshot of the versus intro, a puzzle turn
// and a playback turn; the fight is stored as the last battle.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ClientProcess.h"
#include "battle/ReplayFighting.h"

namespace {

using namespace client_process;

// Coordinates read off the screenshots (1280 x 720, from the top left).
constexpr const char* kBattleRun =
    R"(# A friend's fight, played on automatic play to its end.
wait-scene HomeGame
wait 60
tap 1200 244            # the header's "Friends"
wait 30
tap 950 328             # "Fight" on the first row: the join follows
wait 70
screenshot versus
wait 200
screenshot puzzle-turn
tap 1190 630            # "AUTO"
wait 150
screenshot playback-turn
wait 2400
screenshot fight-over
)";

class ClientBattleScript : public ScenarioScriptTest {
protected:
    void SetUp() override { startScenario("battle.json"); }

    std::size_t sent(std::int32_t cmdid) const {
        std::size_t count = 0;
        for (const auto& request : server->requests())
            if (request.extension == "fighting" && request.cmdid == cmdid) ++count;
        return count;
    }
};

TEST_F(ClientBattleScript, AFriendsFightIsPlayedOnAutomaticPlayToItsEndAndStored) {
    const Outcome run = play(kBattleRun);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("quorlith: input script done"), std::string::npos) << run.output;
    for (const char* shot : {"versus", "puzzle-turn", "playback-turn", "fight-over"})
        EXPECT_TRUE(hasShot(screenshotNames(folder / "screens"), shot)) << shot;

    // The sage's ultimate first, then the three moves of the scenario's sequence; the fight is
    // stored once its end has been handed over.
    EXPECT_EQ(sent(23003), 1u);
    EXPECT_EQ(sent(23001), 3u);
    EXPECT_EQ(sent(23002), 0u);

    const std::filesystem::path stored = folder / "data/DataServer/Replay/Puzzle_Test";
    std::ifstream file(stored);
    ASSERT_TRUE(file) << "no " << stored;
    std::stringstream text;
    text << file.rdbuf();
    const std::optional<ReplayFighting> recording = ReplayFighting::fromJson(text.str());
    ASSERT_TRUE(recording);
    EXPECT_EQ(recording->MovePuzzle_Fighting.size(), 3u);
    EXPECT_EQ(recording->ReqSkill.size(), 1u);
}

}  // namespace
