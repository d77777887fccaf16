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
// A friend's fight from the home screen to a playback turn on automatic play.
constexpr const char* kFightOpening = R"(wait-scene HomeGame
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
)";

// The friend's fight played on automatic play to its end.
const std::string kBattleRun = std::string(kFightOpening) + R"(wait 2400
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

// The same fight on to its result: the result screen with its rewards and conditions, the
// statistics panel, and the leaving tap back to the home screen.
const std::string kResultRun = std::string(kFightOpening) + R"(wait-screen SR_Scene 3600
wait 10
screenshot result-screen
tap 1150 660            # "Statistics"
wait-screen BoxStatistical
wait 5
screenshot statistics
tap 760 140             # the enemies tab
wait 5
screenshot statistics-enemies
tap 1210 60             # close the statistics
wait 10
tap 640 690             # anywhere else: leave the result
wait 30
screenshot home-after-fight
)";

TEST_F(ClientBattleScript, TheFightEndsOnItsResultScreenWhoseTapReturnsHome) {
    const Outcome run = play(kResultRun);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The end-of-fight object reads cleanly: no result view reports an error.
    for (const char* failure :
         {" error end of fight:", " error result screen:", " error statistics entry"})
        EXPECT_EQ(run.output.find(failure), std::string::npos) << failure;
    const std::filesystem::path screens = folder / "screens";
    for (const char* shot : {"versus", "puzzle-turn", "playback-turn", "result-screen",
                             "statistics", "statistics-enemies", "home-after-fight"})
        EXPECT_TRUE(hasShot(screenshotNames(screens), shot)) << shot;

    // The victory's screen, then the home screen again: the leaving tap went through.
    EXPECT_NE(run.output.find("quorlith: screen open: SR_Scene"), std::string::npos);
    EXPECT_NE(run.output.find("quorlith: screen open: BoxStatistical"), std::string::npos);
    const engine::render::PixelImage result = shotImage(screens, "result-screen");
    const engine::render::PixelImage home = shotImage(screens, "home-after-fight");
    const engine::render::PixelImage allies = shotImage(screens, "statistics");
    const engine::render::PixelImage enemies = shotImage(screens, "statistics-enemies");
    ASSERT_FALSE(result.rgba.empty());
    EXPECT_NE(result.rgba, home.rgba);
    EXPECT_NE(allies.rgba, enemies.rgba);  // the tab shows the other side
}

// A second fight after the first one's won result: no banner of that outcome is left over it.
const std::string kSecondFightRun = kResultRun + R"(tap 1200 244            # "Friends" again
wait 30
tap 950 328             # the next fight
wait 70
screenshot second-versus
)";

/// Pixels drawn in the victory banner's own gold, (255, 217, 64), which nothing else uses.
std::size_t victoryGoldPixels(const engine::render::PixelImage& image) {
    std::size_t count = 0;
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4)
        if (image.rgba[i] == 255 && image.rgba[i + 1] == 217 && image.rgba[i + 2] == 64) ++count;
    return count;
}

TEST_F(ClientBattleScript, TheNextFightStartsWithoutTheLastOnesBanner) {
    const Outcome run = play(kSecondFightRun);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::filesystem::path screens = folder / "screens";
    ASSERT_GT(victoryGoldPixels(shotImage(screens, "result-screen")), 0u);  // the won fight's
    EXPECT_EQ(victoryGoldPixels(shotImage(screens, "second-versus")), 0u);
}

}  // namespace
