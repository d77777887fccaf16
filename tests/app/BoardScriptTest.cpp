// The battle board in the client binary against the local server's battle scenario: the idle
// hint a player sees, and two fights in one session, whose stored recording holds only the
// board moves of the fight it stores.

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
constexpr const char* kToPuzzleTurn = kFriendFightToPuzzleTurn;

// The board's cells, the hinted pair of the scenario's board among them.
const Box kBoard{455, 305, 370, 415};

class BoardScript : public ScenarioScriptTest {
protected:
    void SetUp() override { startScenario("battle.json"); }

    std::size_t sentMoves() const { return sent("fighting", 23001).size(); }
    std::optional<ReplayFighting> storedFight() const {
        std::ifstream file(folder / "data/DataServer/Replay/Puzzle_Test");
        std::stringstream text;
        text << file.rdbuf();
        return ReplayFighting::fromJson(text.str());
    }
};

TEST_F(BoardScript, AnIdleBoardWobblesItsHintedPair) {
    // The hint comes after two idle seconds and swells and shrinks over 36 frames.
    const std::string script = std::string(kToPuzzleTurn) + R"(wait 60
screenshot hint-1
wait 9
screenshot hint-2
wait 9
screenshot hint-3
)";
    const Outcome run = play(script);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::filesystem::path screens = folder / "screens";
    const auto one = shotImage(screens, "hint-1");
    const auto two = shotImage(screens, "hint-2");
    const auto three = shotImage(screens, "hint-3");
    for (const auto* image : {&one, &two, &three}) ASSERT_EQ(image->rgba.size(), 1280u * 720u * 4u);
    EXPECT_GT(changedPixels(one, two, kBoard) + changedPixels(two, three, kBoard), 400)
        << "the hinted gems change size";
}

// The first fight on automatic play to its result, back home, and a second fight with one move
// of the player's own to its end.
const std::string kTwoFights = std::string(kToPuzzleTurn) + R"(tap 1190 630            # "AUTO"
wait-screen SR_Scene 3600
wait 10
tap 640 690             # leave the result
wait 60
screenshot home-between
tap 1200 244            # the header's "Friends"
wait 30
tap 950 328             # "Fight" again
wait 270
screenshot second-puzzle-turn
drag 485 393 546 393 12 # (5,0) with (5,1), when automatic play has not moved first
wait-screen SR_Scene 3600
wait 10
screenshot second-result
)";

TEST_F(BoardScript, TheSecondFightOfASessionStoresOnlyItsOwnBoardMoves) {
    const Outcome run = play(kTwoFights);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::size_t moves = sentMoves();
    ASSERT_GT(moves, 3u);  // the first fight's three, then the second fight's
    const std::optional<ReplayFighting> recording = storedFight();
    ASSERT_TRUE(recording);
    EXPECT_EQ(recording->MovePuzzle_Fighting.size(), moves - 3);
    EXPECT_EQ(recording->queuePuzzle.size(), moves - 3);
}

}  // namespace
