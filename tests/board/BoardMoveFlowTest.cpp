// The board on screen from the player's side: judging a touch, the gates, the move flow's
// refusals, slides and swap-backs, the report's place before or after the cascade, the
// hand-over, the idle hint and auto-play.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <optional>
#include <string>

#include "BoardScreenFixture.h"
#include "battle/FightingHooks.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/core/Log.h"
#include "platform/ui/Input.h"
#include "platform/ui/Text.h"
#include "support/LogCapture.h"

namespace {

using namespace board_test;
using Swipe = BoardPuzzleController::Swipe;

// Every swap of neighbours makes a line of three.
constexpr const char* kCheckerboard =
    "3 4 3 4 3 4\n4 3 4 3 4 3\n3 4 3 4 3 4\n4 3 4 3 4 3\n3 4 3 4 3 4\n4 3 4 3 4 3\n3 4 3 4 3 4";
// Cell (x, y) holds (6 - x + y) mod 5: no line and no move anywhere.
constexpr const char* kNoMoves =
    "0 1 2 3 4 0\n1 2 3 4 0 1\n2 3 4 0 1 2\n3 4 0 1 2 3\n4 0 1 2 3 4\n0 1 2 3 4 0\n1 2 3 4 0 1";
// The checkerboard with a lock at (3, 3).
constexpr const char* kLocked =
    "3 4 3 4 3 4\n4 3 4 3 4 3\n3 4 3 4 3 4\n4 3 4 L 4 3\n3 4 3 4 3 4\n4 3 4 3 4 3\n3 4 3 4 3 4";

TEST(SwipeJudgement, TheLongerAxisPastTheThresholdDecidesAndEverythingElseIsATap) {
    const struct {
        engine::Vec2 drag;
        Swipe expected;
    } cases[] = {
        {{25, -10}, Swipe::Right}, {{-25, 10}, Swipe::Left}, {{10, 25}, Swipe::Up},
        {{-10, -25}, Swipe::Down}, {{15, 0}, Swipe::Tap},    {{0, -15}, Swipe::Tap},
        {{30, 30}, Swipe::Tap},    {{20, 0}, Swipe::Tap},  // the threshold itself is no swipe
    };
    for (const auto& c : cases) {
        EXPECT_EQ(
            BoardPuzzleController::judgeSwipe({100, 100}, {100 + c.drag.x, 100 + c.drag.y}, 20.0f),
            c.expected)
            << c.drag.x << "," << c.drag.y;
    }
}

class BoardMoveFlowTest : public BoardScreenTest {
protected:
    void TearDown() override {
        FightingHooks::clear();
        engine::log::setDeveloperEnabled(false);
    }

    engine::Vec2 screenOf(Point cell) const {
        const engine::Vec3 world = controller->viewAt(cell)->transform()->position();
        const engine::Vec3 screen = engine::Camera::main()->worldToScreenPoint(world);
        return {screen.x, screen.y};
    }
    void drag(Point cell, engine::Vec2 by) {
        const engine::Vec2 start = screenOf(cell);
        engine::Input::pushTouchDown(0, start);
        engine.step();
        engine::Input::pushTouchUp(0, start + by);
        engine.step();
    }
    engine::Vec3 positionOf(const Puzzle_Prefab* view) const {
        return view->transform()->localPosition();
    }
    void runMove(Point from, Point to, bool requestAuto = false) {
        runToEnd(controller->Mec_MoveListPuzzle(from, to, requestAuto));
    }
    void runUntilIdle() {
        runUntil([&] {
            return !controller->coroutinePuzzle.isRunning() && !controller->isRequestEatPuzzle &&
                   !controller->isMECPlay;
        });
    }
};

TEST_F(BoardMoveFlowTest,
       ADragFromAGemSwipesTowardItsNeighbourAndAShortTouchOnANormalGemIsIgnored) {
    show(kCheckerboard);
    drag({3, 2}, {25, -10});
    EXPECT_EQ(rules.listMovePoint, (std::vector<MovePair>{{{3, 2}, {3, 3}}}));
    EXPECT_FALSE(controller->isCanSwipe);
    runUntilIdle();
    EXPECT_EQ(rules.QueueReplay.size(), 1u);

    show(kCheckerboard);
    engine.step();  // the old views go
    rules.clearQueueReplay();
    drag({3, 2}, {15, 0});
    EXPECT_TRUE(controller->isCanSwipe);
    EXPECT_EQ(rules.numberMove, 0);
    EXPECT_TRUE(rules.QueueReplay.empty());
}

TEST_F(BoardMoveFlowTest, ClosedGatesIgnoreTouches) {
    show(kCheckerboard);
    for (const auto close : {+[](BoardPuzzleController& b) { b.setAuto(true); },
                             +[](BoardPuzzleController& b) { b.setReplay(true); },
                             +[](BoardPuzzleController& b) { b.changeSwipe(false); }}) {
        close(*controller);
        drag({3, 2}, {25, 0});
        EXPECT_EQ(rules.numberMove, 0);
        controller->setAuto(false);
        controller->setReplay(false);
        controller->changeSwipe(true);
    }
}

TEST_F(BoardMoveFlowTest, ASwipeOffTheBoardOrOntoALockChangesNothingAndReopensInput) {
    const struct {
        const char* board;
        Point from;
        Point to;
    } cases[] = {{kCheckerboard, {6, 2}, {7, 2}}, {kLocked, {3, 2}, {3, 3}}};
    for (const auto& c : cases) {
        show(c.board);
        const BoardMap before = rules.getDicBoard();
        controller->isCanSwipe = false;
        runMove(c.from, c.to);
        EXPECT_TRUE(controller->isCanSwipe) << c.to.ToString();
        EXPECT_TRUE(rules.getDicBoard() == before);
        EXPECT_TRUE(rules.listMovePoint.empty());
        EXPECT_EQ(rules.numberMove, 0);
    }
}

/// Moves on the battle view's own board, with its battle screen.
class BoardMoveInBattleTest : public BoardMoveFlowTest {
protected:
    void SetUp() override { buildBattleView(); }
};

TEST_F(BoardMoveInBattleTest, ASwapWithoutALineSlidesOutAndBackAndSendsNothing) {
    show(kNoMoves);
    SendWatch watch(*controller);
    const BoardMap before = rules.getDicBoard();
    Puzzle_Prefab* left = controller->viewAt({0, 0});
    Puzzle_Prefab* right = controller->viewAt({0, 1});
    const engine::Vec3 leftHome = positionOf(left);
    const engine::Vec3 rightHome = positionOf(right);

    const auto at = [](engine::Vec3 a, engine::Vec3 b) {
        return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f;
    };
    // Slides of 0.25 / 2 s each way; the swap back starts 0.35 / 2 s after the first.
    engine::RoutineHandle move =
        engine::scheduler().start(controller->Mec_MoveListPuzzle({0, 0}, {0, 1}, false));
    bool swapped = false;
    for (int frame = 0; frame < 50 && move.isRunning(); ++frame) {
        engine.step();
        swapped = swapped || (at(positionOf(left), rightHome) && at(positionOf(right), leftHome));
    }
    EXPECT_TRUE(swapped);
    EXPECT_FALSE(move.isRunning());
    EXPECT_LE(engine::Time::time(), 0.35f + 0.04f);
    EXPECT_EQ(positionOf(left), leftHome);
    EXPECT_EQ(positionOf(right), rightHome);
    EXPECT_EQ(left->getLocation(), Point(0, 0));
    EXPECT_TRUE(rules.getDicBoard() == before);
    EXPECT_EQ(rules.listMovePoint, (std::vector<MovePair>{{{0, 0}, {0, 1}}}));
    EXPECT_EQ(rules.numberMove, 1);
    EXPECT_TRUE(controller->isCanSwipe);
    EXPECT_EQ(watch.sent, 0);
}

TEST_F(BoardMoveFlowTest, ATutorialBoardTakesOnlyItsScriptedPairInEitherDirection) {
    const struct {
        Point from;
        Point to;
        bool accepted;
    } cases[] = {{{2, 3}, {3, 3}, true},
                 {{3, 3}, {2, 3}, true},
                 {{2, 3}, {2, 4}, false},
                 {{2, 2}, {3, 2}, false}};
    for (const auto& c : cases) {
        show(kCheckerboard);
        controller->isTutorial = true;
        controller->isCanSwipe = false;
        runMove(c.from, c.to);
        EXPECT_EQ(rules.QueueReplay.size() == 1, c.accepted) << c.from.ToString();
        EXPECT_EQ(controller->isTutorial, !c.accepted);
        if (!c.accepted) {
            EXPECT_TRUE(controller->isCanSwipe);
        }
        runUntilIdle();
        rules.clearQueueReplay();
    }
}

TEST_F(BoardMoveInBattleTest, ABattleSendsTheResultBeforeTheCascadeAndHandsOverAfterIt) {
    show(kCheckerboard);
    FightingUI& screen = *battleScreen;
    screen.TurnPlayPuzzle = true;
    screen.isRunActions = true;
    SendWatch watch(*controller);
    runMove({3, 2}, {3, 3});
    EXPECT_EQ(watch.sent, 1);
    EXPECT_GT(watch.stepsLeftAtSend, 0);  // nothing of the cascade had played yet
    EXPECT_FALSE(watch.playingAtSend);
    EXPECT_FALSE(screen.TurnPlayPuzzle);
    EXPECT_FALSE(screen.isRunActions);

    runUntilIdle();
    EXPECT_TRUE(screen.isRunActions);  // handed over
    EXPECT_TRUE(screen.isChangeTurn);
    EXPECT_FALSE(controller->isCanSwipe);
    EXPECT_TRUE(controller->isHideBoard);  // the hand-over hides the board
    runUntil([&] { return !controller->isPuzzlePlaying(); });
    EXPECT_FALSE(controller->MainBoard->activeSelf());
    EXPECT_TRUE(rules.listEatPuzzle.empty());
    EXPECT_EQ(watch.sent, 1);
}

/// The mission puzzle's board: the board's template alone under its scene's own camera.
class MissionBoardMoveTest : public BoardMoveFlowTest {
protected:
    void SetUp() override { buildBoard(); }
};

TEST_F(MissionBoardMoveTest, TheMissionPuzzleSendsAfterTheCascadeAndGivesTheTurnBack) {
    show(kCheckerboard);
    rules.modePlay = BoardPuzzle::ModePlay::MISSION;
    SendWatch watch(*controller);
    runMove({3, 2}, {3, 3});
    EXPECT_EQ(watch.sent, 0);
    runUntilIdle();
    EXPECT_EQ(watch.sent, 1);
    EXPECT_EQ(watch.stepsLeftAtSend, 0);  // the cascade had played
    EXPECT_TRUE(controller->isCanSwipe);
}

TEST_F(BoardMoveInBattleTest, AResultThatCouldNotGoOutGivesThePuzzleTurnBackInsteadOfHandingOver) {
    show(kCheckerboard);
    FightingUI& screen = *battleScreen;
    // A replay whose recording holds no answer: nothing is sent or played.
    screen.isReq = false;
    testing_support::ScopedLogCapture log;
    runMove({3, 2}, {3, 3});
    runUntilIdle();
    EXPECT_TRUE(log.contains("move result was not sent"));
    EXPECT_FALSE(screen.isChangeTurn);
    EXPECT_TRUE(controller->isCanSwipe);
    EXPECT_FALSE(controller->isRequestEatPuzzle);
}

TEST_F(BoardMoveFlowTest, RefusalsForAMissingSelectionOrTheMoveCapReopenInput) {
    show(kNoMoves);
    testing_support::ScopedLogCapture log;
    controller->isCanSwipe = false;
    runMove(NoCell, {0, 1});
    EXPECT_TRUE(log.contains("Select Puzzle Error"));
    EXPECT_TRUE(controller->isCanSwipe);

    rules.isUnlimitedMove = true;
    ASSERT_NE(controller->txtCount.get(), nullptr) << "the board has no move count";
    for (int i = 0; i < 2; ++i) {
        runMove({0, 0}, {0, 1});
        EXPECT_EQ(controller->txtCount.get()->text(), "0");
    }
    controller->isCanSwipe = false;
    runMove({0, 0}, {0, 1});
    EXPECT_TRUE(log.contains("Number move Greater than 3!"));
    EXPECT_EQ(rules.numberMove, 2);
    EXPECT_TRUE(controller->isCanSwipe);
}

TEST_F(BoardMoveFlowTest, AMoveWhileAReportIsPendingIsDroppedSilently) {
    show(kCheckerboard);
    controller->isRequestEatPuzzle = true;
    controller->isCanSwipe = false;
    runMove({3, 2}, {3, 3});
    EXPECT_EQ(rules.numberMove, 0);
    EXPECT_FALSE(controller->isCanSwipe);
}

TEST_F(BoardMoveFlowTest, TheHintAppearsAfterTwoIdleSecondsButNotWhileAFingerIsHeld) {
    show(kCheckerboard);
    const auto hinted = [&] {
        int playing = 0;
        for (const auto& ref : controller->lstGo)
            playing += ref.get()->anim.get()->isPlaying("hint") ? 1 : 0;
        return playing;
    };
    engine.runFor(1.9);
    EXPECT_EQ(hinted(), 0);
    engine.runFor(0.2);
    EXPECT_EQ(hinted(), 2);
    ASSERT_TRUE(controller->tupleSuggest.first.get());

    show(kCheckerboard);
    engine.step();  // the old views go
    engine::Input::pushTouchDown(0, screenOf({0, 0}));
    engine.runFor(3.0);
    EXPECT_EQ(hinted(), 0);
    EXPECT_TRUE(controller->isChoose);
    engine::Input::pushTouchCancel(0);
}

TEST_F(BoardMoveFlowTest, AutoPlayMakesTheChosenMoveAndAnEmptyBoardSwitchesItOff) {
    show(kCheckerboard);
    const std::optional<BoardPuzzle::Candidate> chosen = rules.getSmartTargetPuzzle({});
    ASSERT_TRUE(chosen);
    controller->setAuto(true);
    runToEnd(controller->Mec_AutoPlay());
    ASSERT_EQ(rules.QueueReplay.size(), 1u);
    EXPECT_EQ(rules.QueueReplay[0].movePoint, (std::vector<MovePair>{chosen->move}));
    EXPECT_FALSE(controller->isShouldBreak);
    runUntilIdle();

    // While a move still plays, the step only switches auto-play off through the screen.
    FightingUI& screen = *battleScreen;
    screen.isAuto = true;
    controller->setAuto(true);
    controller->isPuzzlePlaying(true);
    runToEnd(controller->Mec_AutoPlay());
    EXPECT_FALSE(screen.isAuto);
    EXPECT_FALSE(controller->isAuto);
    EXPECT_EQ(rules.QueueReplay.size(), 1u);
    controller->isPuzzlePlaying(false);

    show(kNoMoves);
    controller->setAuto(true);
    runToEnd(controller->Mec_AutoPlay());
    EXPECT_FALSE(controller->isAuto);
    EXPECT_FALSE(controller->isShouldBreak);  // the board can still hide
    EXPECT_TRUE(controller->isCanSwipe);
}

TEST_F(BoardMoveFlowTest, TuningSettersAndTheTurnResetKeepTheirFields) {
    show(kCheckerboard);
    ASSERT_NE(controller->txtCount.get(), nullptr) << "the board has no move count";
    controller->SetIFDeltaTime(5);
    controller->SetIFMaxBar(3);
    controller->SetIFBomb(2.5f);
    controller->SetIFSet(0.5f);
    controller->SetUnlimitedTime(false);
    EXPECT_EQ(rules.deltaTimeMove, 5.0f);
    EXPECT_EQ(controller->txtCount.get()->text(), "5");
    EXPECT_EQ(rules.MAX_BAR, 3);
    EXPECT_EQ(rules.timeBonus_Bomb, 2.5f);
    EXPECT_EQ(rules.timeBonus_Set, 0.5f);
    EXPECT_FALSE(rules.isUnlimitedTime);
    controller->ResetNewTurn();
    EXPECT_EQ(rules.deltaTimeMove, 8.0f);  // back to the configured window
    EXPECT_EQ(controller->Speed_Board, 2.0f);
    rules.modePlay = BoardPuzzle::ModePlay::MISSION;
    controller->ResetNewTurn();
    EXPECT_EQ(controller->Speed_Board, 2.5f);

    testing_support::ScopedLogCapture log;
    controller->isMECPlay = true;
    controller->ReloadTable();
    EXPECT_FALSE(controller->isMECPlay);
    EXPECT_TRUE(log.contains("Loi~ P"));
}

TEST_F(BoardMoveFlowTest, AfterTwoIdleSecondsTheHintedPairOfGemsVisiblyWobbles) {
    show(kCheckerboard);
    engine.runFor(1.5);
    EXPECT_EQ(controller->tupleSuggest.first.get(), nullptr);  // not yet
    float largest[2] = {0.0f, 0.0f};
    for (int frame = 0; frame < 90; ++frame) {
        engine.step();
        const Puzzle_Prefab* pair[2] = {controller->tupleSuggest.first.get(),
                                        controller->tupleSuggest.second.get()};
        for (int i = 0; i < 2; ++i)
            if (pair[i]) largest[i] = std::max(largest[i], pair[i]->transform()->localScale().x);
    }
    const Puzzle_Prefab* first = controller->tupleSuggest.first.get();
    const Puzzle_Prefab* second = controller->tupleSuggest.second.get();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_GT(largest[0], 1.1f);
    EXPECT_GT(largest[1], 1.1f);
    // A touch on a gem stops it.
    drag(first->getLocation(), {0, 0});
    engine.step();
    EXPECT_EQ(first->transform()->localScale(), engine::Vec3::one());
    EXPECT_EQ(second->transform()->localScale(), engine::Vec3::one());
}

}  // namespace
