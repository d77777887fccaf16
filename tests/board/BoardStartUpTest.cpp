// Board start-up and its turn rhythm: the column drop-in's timetable, the fixed test and
// tutorial boards with the tutorial's touch rule, the show and hide, and the turn reset.
#include <gtest/gtest.h>

#include <array>
#include <map>

#include "BoardScreenFixture.h"
#include "battle/FightingHooks.h"
#include "board/BoardStartup.h"
#include "board/FixedBoards.h"
#include "platform/core/Templates.h"
#include "platform/world/BoxCollider2D.h"
#include "shell/TutorialManage.h"

namespace {

using namespace board_test;

// Runs the board's lay-out routine on the engine's stepped clock and checks when the gem views
// start to fall and what state the board is left in. The drop-in tests start a layout and hand its
// routine to watchDropIn, which fills fallStarts, idleAt and startedAt for the timing checks.
// fallStarts and idleAt are not cleared between calls, so within one test they describe the first
// layout, and a later call serves as a wait. Other tests go on to hide, show or close the board
// and read the controller's flags.
struct CellLess {
    bool operator()(Point a, Point b) const { return a.x != b.x ? a.x < b.x : a.y < b.y; }
};

class BoardStartUpTest : public BoardScreenTest {
protected:
    /// Game time at which each view first left its drop height, by cell.
    std::map<Point, double, CellLess> fallStarts;
    double idleAt = -1.0;
    double startedAt = 0.0;

    /// Steps until the board is idle again, noting when each view starts to fall.
    void watchDropIn(engine::RoutineHandle layout) {
        startedAt = engine::Time::time();
        // Waits for both signs of activity, because the routine may end while the board still
        // reports playing. The cap of 500 steps turns a layout that hangs into a failed assertion
        // instead of an endless loop.
        for (int i = 0; i < 500 && (layout.isRunning() || controller->isPuzzlePlaying()); ++i) {
            engine.step();
            for (const auto& ref : controller->lstGo) {
                const Puzzle_Prefab* view = ref.get();
                if (!view || fallStarts.contains(view->getLocation())) continue;
                // A view waits at kDropHeight, so the first step that finds it lower marks its
                // start, up to one frame late. The contains check above keeps that first time.
                if (view->transform()->localPosition().y < BoardPuzzleController::kDropHeight)
                    fallStarts[view->getLocation()] = engine::Time::time();
            }
            if (!controller->isPuzzlePlaying() && idleAt < 0.0) idleAt = engine::Time::time();
        }
        // A fatal assertion in a helper returns from the helper alone, so the calling test still
        // goes on to its own checks.
        ASSERT_FALSE(layout.isRunning());
    }
    // Earliest start among the cells whose y is the column. A column with no recorded cell gives
    // 1e9, which the timing checks here would not accept.
    double columnStart(int y) const {
        double first = 1e9;
        for (const auto& [cell, time] : fallStarts)
            if (cell.y == y) first = std::min(first, time);
        return first;
    }
    // Starts the layout and returns its handle without waiting; the caller has to step the engine,
    // here through watchDropIn. The array is the same for each mode, so differences between modes
    // come from the mode.
    engine::RoutineHandle layOutServerBoard(BoardPuzzle::ModePlay mode) {
        const std::vector<std::int32_t> array(kTutorialBoard9.begin(), kTutorialBoard9.end());
        return engine::scheduler().start(controller->Mec_HandleBoardPuzzle(array, mode));
    }
    bool touchable(Point cell) const {
        const Puzzle_Prefab* view = controller->viewAt(cell);
        return view && view->boxCollider.get()->enabled();
    }
};

TEST_F(BoardStartUpTest, AFightBoardDropsInColumnByColumn) {
    watchDropIn(layOutServerBoard(BoardPuzzle::ModePlay::NORMAL));
    ASSERT_EQ(fallStarts.size(), 42u);
    constexpr double frame = 0.021;
    // Five gaps between six columns: 0.525 / 5 = 0.105 s from one column to the next.
    EXPECT_NEAR(columnStart(5) - columnStart(0), 0.525, frame);
    // Column 0 starts with the layout; the board is idle 0.95 s after column 5 started.
    EXPECT_NEAR(idleAt - startedAt, 0.525 + 0.95, 2 * frame);
    for (int y = 0; y < 6; ++y) {
        // Row 6 is the top and starts last in its column: 6 * 0.075 / 2.0 = 0.225 s after the
        // first gem, or 0.0375 s a row. The divisor equals the Speed_Board that the mode test
        // below expects for NORMAL.
        EXPECT_NEAR(fallStarts[Point(6, y)] - columnStart(y), 6 * 0.075 / 2.0, frame) << y;
        EXPECT_LE(fallStarts[Point(0, y)], fallStarts[Point(1, y)]);  // bottom first
    }
    EXPECT_EQ(rules.getBoardArray(), kTutorialBoard9);
    EXPECT_EQ(viewBoard(), rules.getDicBoard());
    EXPECT_EQ(controller->lstGo.front().get()->gameObject()->name(), "Dot (6,0)");
    expectAt(controller->viewAt({3, 2})->transform()->localPosition(),
             BoardPuzzleController::dicsTransformPosition({3, 2}));
    EXPECT_TRUE(controller->isCanSwipe);
}

TEST_F(BoardStartUpTest, TheBattlesJoinBoardIsLaidOutByTheBoardOnScreen) {
    registerBoardFeatures();
    ASSERT_EQ(BoardPuzzleController::Instance, controller);
    const std::vector<std::int32_t> array(kTutorialBoard3.begin(), kTutorialBoard3.end());
    FightingHooks::layOutBoard(array, BoardPuzzle::ModePlay::NORMAL);
    EXPECT_TRUE(FightingHooks::boardPlaying());
    runUntil([&] { return !controller->isPuzzlePlaying(); });
    EXPECT_EQ(controller->lstGo.size(), 42u);
    EXPECT_EQ(rules.getBoardArray(), kTutorialBoard3);
    EXPECT_TRUE(FightingHooks::boardShown());
    FightingHooks::showBoard(false);
    runUntil([&] { return !FightingHooks::boardShown() && !controller->isPuzzlePlaying(); });
    FightingHooks::clear();
}

TEST_F(BoardStartUpTest, TheTestStartUpLaysTheTestBoardOutWithSlowerGems) {
    // Set before the first step, because the board starts in that step and picks its layout there.
    controller->isTest = true;
    engine.step();  // the board starts
    watchDropIn(controller->coroutinePuzzle);
    ASSERT_EQ(fallStarts.size(), 42u);
    // A gap of 0.1 in place of 0.075: row 6 starts 6 * 0.1 / 2.0 = 0.3 s after the column's first
    // gem, against 0.225 s on a fight board.
    EXPECT_NEAR(fallStarts[Point(6, 0)] - columnStart(0), 6 * 0.1 / 2.0, 0.021);
    EXPECT_EQ(rules.getBoardArray(), kTestBoard);
    EXPECT_EQ(rules.getDicBoard().find(kTestBoardSetCell)->TargetTypePuzzle, PuzzleType::FOREST);
    EXPECT_EQ(rules.getDicBoard().find({5, 4})->type, PuzzleType::LOCK_100);
    EXPECT_TRUE(controller->isCanSwipe);
}

/// The board's template alone, as the mission puzzle's scene has it beside the fights' board.
class BoardStartUpAloneTest : public BoardStartUpTest {
protected:
    void SetUp() override { buildBoard(); }
};

TEST_F(BoardStartUpAloneTest, TheTurnStateAfterALayoutDependsOnTheMode) {
    const struct {
        BoardPuzzle::ModePlay mode;
        float speed;
        bool canSwipe;
        bool clockStarted;
    } cases[] = {{BoardPuzzle::ModePlay::NORMAL, 2.0f, true, false},
                 {BoardPuzzle::ModePlay::MISSION, 2.5f, false, true}};
    for (const auto& c : cases) {
        bool clock = false;
        controller->hooks.startMissionClock = [&] { clock = true; };
        // Values that a layout must overwrite: SkillHeroIce goes back to 0 and deltaTimeMove from
        // 1 to the configured 8. They are dirtied again on each pass, so the second layout is
        // tested as well.
        controller->SkillHeroIce = 3;
        rules.configDeltimeMove = 8;
        rules.deltaTimeMove = 1.0f;
        controller->isAuto = true;
        watchDropIn(layOutServerBoard(c.mode));
        EXPECT_FLOAT_EQ(controller->Speed_Board, c.speed);
        EXPECT_FLOAT_EQ(rules.deltaTimeMove, 8.0f);
        EXPECT_EQ(controller->SkillHeroIce, 0);
        EXPECT_EQ(controller->isCanSwipe, c.canSwipe);
        EXPECT_EQ(clock, c.clockStarted);
        // isAuto was set to true above: a NORMAL layout keeps it, a MISSION layout turns it off.
        EXPECT_EQ(controller->isAuto, !c.clockStarted);
        EXPECT_EQ(static_cast<int>(controller->lstGo.size()), 42);  // the earlier views are gone
        EXPECT_EQ(controller->ContainerPuzzle.get()->transform()->children().size(), 42u);
    }
}

/// The battle view's own board, with its battle screen.
class BoardStartUpInBattleTest : public BoardStartUpTest {
protected:
    void SetUp() override { buildBattleView(); }
};

TEST_F(BoardStartUpInBattleTest, TutorialFightsLayTheirOwnBoardAndTakeOnlyTheHighlightedPair) {
    engine::GameObject* tutorialObject = engine::GameObject::create("Tutorial");
    TutorialManage* tutorial = tutorialObject->addComponent<TutorialManage>();
    engine::Templates::add("Prefabs/TestHand", [](const engine::Template&) {
        return engine::GameObject::create("Hand");
    });
    tutorial->HandTutorial = "Prefabs/TestHand";
    FightingUI& screen = *battleScreen;
    const struct {
        bool tut3;
        const BoardPuzzle::BoardArray& board;
    } cases[] = {{true, kTutorialBoard3}, {false, kTutorialBoard9}};
    for (const auto& c : cases) {
        screen.isTut3 = c.tut3;
        screen.isTut9 = !c.tut3;
        // Each cell the server sends is 4, so finding the tutorial board in the rules shows that
        // the sent array was replaced.
        const std::vector<std::int32_t> server(BoardPuzzle::BoardCells, 4);
        watchDropIn(engine::scheduler().start(
            controller->Mec_HandleBoardPuzzle(server, BoardPuzzle::ModePlay::NORMAL)));
        EXPECT_EQ(rules.getBoardArray(), c.board);
        EXPECT_TRUE(controller->isTutorial);
        int touchableCells = 0;
        rules.getDicBoard().forEach(
            [&](Point cell, const Puzzle&) { touchableCells += touchable(cell); });
        EXPECT_EQ(touchableCells, 2);
        EXPECT_TRUE(touchable(kTutorialMove.Item1));
        EXPECT_TRUE(touchable(kTutorialMove.Item2));
        // The hint loops the hand from the first cell of the pair to the second.
        const engine::GameObject* hand = tutorial->hand_tut.get();
        ASSERT_NE(hand, nullptr);
        EXPECT_EQ(hand->transform()->parent(),
                  controller->viewAt(kTutorialMove.Item1)->transform());
        EXPECT_TRUE(tutorial->isLoopAnim_Hand);
        tutorial->Hand_Hide();
        // The turn reset lifts the tutorial's limit: the count goes from 2 open cells to the full
        // 42.
        controller->ResetNewTurn();
        touchableCells = 0;
        rules.getDicBoard().forEach(
            [&](Point cell, const Puzzle&) { touchableCells += touchable(cell); });
        EXPECT_EQ(touchableCells, 42);
    }
}

TEST_F(BoardStartUpTest, HidingAndShowingTheBoard) {
    show(
        "0 1 2 3 4 0\n1 2 3 4 0 1\n2 3 4 0 1 2\n3 4 0 1 2 3\n4 0 1 2 3 4\n0 1 2 3 4 0\n1 2 3 4 0 "
        "1");
    engine::GameObject* main = controller->MainBoard.get();

    // First of three hide attempts. With isShouldBreak set the request is dropped: the board
    // stays, input stays open and isHideBoard is not raised.
    controller->isShouldBreak = true;  // an automatic move is being played
    runToEnd(controller->Mec_HideBoard());
    EXPECT_TRUE(main->activeSelf());
    EXPECT_TRUE(controller->isCanSwipe);
    EXPECT_FALSE(controller->isHideBoard);

    controller->isShouldBreak = false;
    // Second attempt: a busy board is not switched off yet, but input closes and isHideBoard
    // records that a hide was asked for.
    controller->isPuzzlePlaying(true);  // a move is still resolving
    runToEnd(controller->Mec_HideBoard());
    EXPECT_TRUE(main->activeSelf());
    EXPECT_FALSE(controller->isCanSwipe);
    EXPECT_TRUE(controller->isHideBoard);

    controller->isPuzzlePlaying(false);
    runToEnd(controller->Mec_HideBoard());
    EXPECT_FALSE(main->activeSelf());
    EXPECT_FALSE(controller->isPuzzlePlaying());
    EXPECT_FLOAT_EQ(main->transform()->localScale().x, 1.0f);  // ready for the next show

    runToEnd(controller->Mec_ShowBoard());
    EXPECT_TRUE(main->activeSelf());
    EXPECT_FALSE(controller->isHideBoard);
    EXPECT_TRUE(controller->isCanSwipe);
    EXPECT_FLOAT_EQ(main->transform()->localScale().x, 1.0f);
}

TEST_F(BoardStartUpInBattleTest, ShowingTheBoardInTheNoSwipeTutorialStepsKeepsInputClosed) {
    engine::GameObject* tutorialObject = engine::GameObject::create("Tutorial");
    TutorialManage* tutorial = tutorialObject->addComponent<TutorialManage>();
    FightingUI& screen = *battleScreen;
    // Flag and step count together: step 5 closes input under isTut9 but not under isTut6. The
    // open cases come last, so they also show that a show turns isCanSwipe back on after a closed
    // one.
    const struct {
        bool tut6, tut9;
        int step;
        bool canSwipe;
    } cases[] = {{true, false, 4, false},
                 {true, false, 7, false},
                 {false, true, 5, false},
                 {true, false, 5, true},
                 {false, true, 4, true}};
    for (const auto& c : cases) {
        screen.isTut6 = c.tut6;
        screen.isTut9 = c.tut9;
        tutorial->currentIndex = c.step;
        runToEnd(controller->Mec_ShowBoard());
        EXPECT_EQ(controller->isCanSwipe, c.canSwipe) << c.step;
    }
}

TEST_F(BoardStartUpTest, AHiddenBoardEndsItsFightSoTheNextFightRecordsOnlyItsOwnMoves) {
    // The first fight: a board laid out from the server, one move resolved and recorded.
    watchDropIn(layOutServerBoard(BoardPuzzle::ModePlay::NORMAL));
    ASSERT_TRUE(controller->isCanSwipe);
    const MovePair first{{3, 2}, {3, 3}};  // ICE lines through (3,3)
    runToEnd(controller->Mec_MoveListPuzzle(first.Item1, first.Item2, false));
    // The move routine can end while its cascade is still playing, so both flags have to drop
    // before the replay queue is read.
    runUntil([&] { return !controller->isRequestEatPuzzle && !controller->isMECPlay; });
    ASSERT_EQ(rules.QueueReplay.size(), 1u);
    // It ends mid-move, with an orb in flight and the board busy.
    controller->coroutinePuzzle =
        controller->StartCoroutine(controller->Mec_MoveListPuzzle({0, 0}, {0, 1}, false));
    controller->POFires.Set(BoardTemplates::kOrbFire);
    ASSERT_NE(controller->POFires.Get(), nullptr);
    controller->isShouldBreak = true;
    controller->isCanSwipe = true;
    controller->isPuzzlePlaying(true);
    // A copy of the handle, so the routine can still be queried whatever the close does to
    // coroutinePuzzle.
    const engine::RoutineHandle moving = controller->coroutinePuzzle;
    ASSERT_TRUE(moving.isRunning());

    // No step follows before the checks, so the board has to stop its move and reset its state
    // inside the deactivation itself.
    root->setActive(false);  // the battle view closes
    EXPECT_FALSE(moving.isRunning());
    EXPECT_FALSE(controller->MainBoard->activeSelf());
    EXPECT_FALSE(controller->isCanSwipe);
    EXPECT_FALSE(controller->isPuzzlePlaying());
    EXPECT_FALSE(controller->isShouldBreak);
    EXPECT_EQ(BoardPuzzleController::Instance, nullptr);
    EXPECT_TRUE(rules.QueueReplay.empty());
    EXPECT_EQ(controller->POFires.Count(), 0);

    // The next fight on the same board.
    root->setActive(true);
    EXPECT_EQ(BoardPuzzleController::Instance, controller);
    watchDropIn(layOutServerBoard(BoardPuzzle::ModePlay::NORMAL));
    EXPECT_TRUE(controller->MainBoard->activeSelf());
    const MovePair second = kTutorialMove;
    runToEnd(controller->Mec_MoveListPuzzle(second.Item1, second.Item2, false));
    // One entry, not two: the first fight's move was dropped on close, so the queue starts again
    // with the second pair.
    ASSERT_EQ(rules.QueueReplay.size(), 1u);
    EXPECT_EQ(rules.QueueReplay[0].movePoint, std::vector<MovePair>{second});
}

}  // namespace
