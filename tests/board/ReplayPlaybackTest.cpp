// Playing recorded moves back on the views: the swap is shown (a tap is not), the board is
// rebuilt from the record and animated to the live outcome, then the move is handed over.
// Refused records go over empty and the replay goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "BoardScreenFixture.h"
#include "shell/C_Enum.h"
#include "shell/GameManager.h"
#include "support/board/RulesMoves.h"

namespace {

using namespace board_test;

constexpr const char* kBombBesideSet =
    "2 4 3 4 3 2\n4 3 4 3 4 3\n3 4 3 4 3 4\n4 3 B0 S2 4 3\n3 4 3 4 3 4\n4 3 4 3 4 3\n2 4 3 4 3 4";
// (3,0) with (3,1) makes FIRE 0 0 0 in row 3.
constexpr const char* kOneSwap =
    "1 2 3 4 1 2\n3 4 1 2 3 4\n1 2 3 4 1 2\n0 1 0 0 4 1\n4 1 2 3 4 3\n2 3 4 1 2 1\n3 4 1 2 3 4";

class ReplayPlaybackTest : public BoardScreenTest {
protected:
    /// Plays the moves live on a twin of the shown board; returns the twin's final board and
    /// leaves its records in `recorded`.
    BoardMap playLive(const std::vector<MovePair>& moves) {
        BoardPuzzle live(33);
        live.getDicBoard() = rules.getDicBoard();
        for (const MovePair& move : moves) {
            if (move.Item2 == NoCell)
                rules_moves::tap(live, move.Item1);
            else
                rules_moves::swipe(live, move.Item1, move.Item2);
        }
        for (const ReplayPuzzle_State& record : live.QueueReplay) recorded.push_back(record);
        return live.getDicBoard();
    }
    /// Plays the next record back and returns the game seconds it took.
    double playBack() {
        const double start = engine::Time::time();
        runToEnd(controller->Mec_EatPuzzle_Replay(&recorded));
        return engine::Time::time() - start;
    }
    /// The board phase handed over, the battle hides the board; its play ends with the hide.
    void waitForHandOver() {
        runUntil([&] { return !controller->isPuzzlePlaying(); }, 5.0);
    }
    std::string viewText() const {
        BoardPuzzle views;
        views.getDicBoard() = viewBoard();
        return views.PrintBoard("views");
    }
    ReplayQueue recorded;
};

TEST_F(ReplayPlaybackTest, ARecordedBombChainReplaysToTheLiveBoard) {
    show(kBombBesideSet);
    const BoardMap final = playLive({{{3, 2}, NoCell}});
    ASSERT_EQ(recorded.size(), 1u);
    playBack();
    EXPECT_EQ(rules.getDicBoard(), final);
    EXPECT_EQ(BoardPuzzle::boardArrayOf(viewBoard()), BoardPuzzle::boardArrayOf(final));
    EXPECT_TRUE(recorded.empty());
    waitForHandOver();
    EXPECT_EQ(rules.numberMove, 0);
    EXPECT_TRUE(rules.listEatPuzzle.empty());
}

TEST_F(ReplayPlaybackTest, ATapStartsItsAnimationAtOnceAndASwapAfterItsSlideAndWait) {
    const struct {
        const char* board;
        MovePair move;
        double atLeast, below;
    } cases[] = {
        {kBombBesideSet, {{3, 2}, NoCell}, 0.0, 0.1},
        {kOneSwap, {{3, 0}, {3, 1}}, BoardPuzzleController::kReplaySwapWait, 1.0},
    };
    for (const auto& c : cases) {
        show(c.board);
        const BoardMap final = playLive({c.move});
        const double start = engine::Time::time();
        engine::RoutineHandle playback =
            engine::scheduler().start(controller->Mec_EatPuzzle_Replay(&recorded));
        // The animation's first eat step parks the eaten gems' views.
        runUntil([&] {
            return std::any_of(
                controller->lstGo.begin(), controller->lstGo.end(),
                [](const auto& ref) { return !ref.get()->gameObject()->activeSelf(); });
        });
        const double animated = engine::Time::time() - start;
        EXPECT_GE(animated, c.atLeast) << c.board;
        EXPECT_LT(animated, c.below) << c.board;
        runUntil([&] { return !playback.isRunning(); });
        EXPECT_EQ(BoardPuzzle::boardArrayOf(viewBoard()), BoardPuzzle::boardArrayOf(final))
            << rules.PrintBoard("rules") << viewText();
    }
}

TEST_F(ReplayPlaybackTest, ATwoMoveRecordShowsBothSwapsAndEndsOnTheLiveBoard) {
    show(kOneSwap);
    // (6,0) with (6,1) forms nothing and is swapped back; the record keeps both pairs.
    const BoardMap final = playLive({{{6, 0}, {6, 1}}, {{3, 0}, {3, 1}}});
    ASSERT_EQ(recorded.size(), 1u);
    const std::vector<MovePair> pairs = recorded[0].movePoint;
    ASSERT_EQ(pairs.size(), 2u);
    std::vector<MovePair> shown;
    engine::RoutineHandle playback =
        engine::scheduler().start(controller->Mec_EatPuzzle_Replay(&recorded));
    runUntil([&] {
        const MovePair now{rules.SelectPoint, rules.TargetPoint};
        if (now.Item1 != NoCell && (shown.empty() || !(shown.back() == now))) shown.push_back(now);
        return !playback.isRunning();
    });
    EXPECT_EQ(shown, pairs);
    EXPECT_EQ(rules.getDicBoard(), final);
    EXPECT_EQ(BoardPuzzle::boardArrayOf(viewBoard()), BoardPuzzle::boardArrayOf(final))
        << rules.PrintBoard("rules") << viewText();
}

TEST_F(ReplayPlaybackTest, ARefusedRecordIsHandedOverEmptyAndTheReplayGoesOn) {
    show(kOneSwap);
    const BoardMap before = rules.getDicBoard();
    playLive({{{3, 0}, {3, 1}}});
    ReplayPuzzle_State broken = recorded[0];
    recorded.clear();
    broken.EatAll.front().Item2.set({3, 0}, Puzzle({3, 0}, PuzzleType::NONE));  // wrong parking
    recorded.push_back(broken);
    ReplayPuzzle_State noView = broken;
    recorded.push_back(noView);
    rules.listEatPuzzle.push_back({});
    playBack();
    EXPECT_EQ(rules.getDicBoard(), before);
    waitForHandOver();
    EXPECT_TRUE(rules.listEatPuzzle.empty());
    EXPECT_EQ(recorded.size(), 1u);  // the next record is still there for the next turn
}

TEST_F(ReplayPlaybackTest, AMissingViewAtASwappedCellRefusesTheRecord) {
    show(kOneSwap);
    const BoardMap before = rules.getDicBoard();
    playLive({{{3, 0}, {3, 1}}});
    engine::Destroy(controller->viewAt({3, 1})->gameObject());
    engine.step();
    playBack();
    EXPECT_EQ(rules.getDicBoard(), before);
}

TEST_F(ReplayPlaybackTest, AnEmptyQueueOrASpentTurnPlaysNothing) {
    show(kOneSwap);
    const BoardMap before = rules.getDicBoard();
    playBack();  // nothing recorded
    EXPECT_FALSE(controller->isPuzzlePlaying());
    playLive({{{3, 0}, {3, 1}}});
    rules.numberMove = 1;  // this turn's move has been played
    playBack();
    EXPECT_EQ(rules.getDicBoard(), before);
    EXPECT_EQ(recorded.size(), 1u);
    EXPECT_EQ(rules.numberMove, 0);
}

TEST_F(ReplayPlaybackTest, ARecordWithoutAMoveAppliesNoneOfItsPassesAndOnlyEndsTheBoardPhase) {
    show(kOneSwap);
    const BoardMap before = rules.getDicBoard();
    playLive({{{3, 0}, {3, 1}}});
    ReplayPuzzle_State noMove = recorded[0];
    recorded.clear();
    ASSERT_FALSE(noMove.EatAll.empty());
    noMove.movePoint.clear();
    recorded.push_back(noMove);
    SendWatch watch(*controller);
    playBack();
    EXPECT_EQ(rules.getDicBoard(), before);
    EXPECT_EQ(BoardPuzzle::boardArrayOf(viewBoard()), BoardPuzzle::boardArrayOf(before));
    EXPECT_TRUE(rules.queueFollow.empty());
    EXPECT_TRUE(recorded.empty());
    EXPECT_EQ(watch.sent, 1);  // the board phase is handed over, empty
    waitForHandOver();
}

TEST_F(ReplayPlaybackTest, AReplayedMoveIsHandedToTheMoveRequestExceptInAnOnlineFight) {
    ASSERT_NE(manager, nullptr);
    struct Case {
        C_Enum::ETeamType battle;
        int sent;
    } cases[] = {
        {C_Enum::ETeamType::CAMPAIGN, 1},
        {C_Enum::ETeamType::ARENA, 1},
        {C_Enum::ETeamType::PVP_ONLINE, 0},
    };
    for (const Case& c : cases) {
        manager->typeBattle = static_cast<int>(c.battle);
        show(kOneSwap);
        recorded.clear();
        playLive({{{3, 0}, {3, 1}}});
        SendWatch watch(*controller);
        playBack();
        EXPECT_EQ(watch.sent, c.sent) << static_cast<int>(c.battle);
        waitForHandOver();
        EXPECT_TRUE(rules.listEatPuzzle.empty());
    }
}

}  // namespace
