#include <gtest/gtest.h>

#include <set>

#include "BoardText.h"
#include "board/BoardPuzzle.h"
#include "support/LogCapture.h"
#include "support/board/RulesMoves.h"

namespace {

using namespace PuzzleGamePlay;
using namespace board_test;

constexpr const char* kCheckerboard =
    "3 4 3 4 3 4\n4 3 4 3 4 3\n3 4 3 4 3 4\n4 3 4 3 4 3\n3 4 3 4 3 4\n4 3 4 3 4 3\n3 4 3 4 3 4";

void eat(BoardPuzzle& board, Point cell) {
    board.getDicBoard().find(cell)->markEaten();
}

struct FallCase {
    const char* name;
    // column 0 from the bottom: a kind number, L for a lock, x for an eaten gem
    std::vector<const char*> column;
    std::vector<const char*> settled;  // after gravity, "." for a free cell
};

class Gravity : public testing::TestWithParam<FallCase> {};

TEST_P(Gravity, GemsFallPastHolesAndLocksNeverMove) {
    const FallCase& c = GetParam();
    BoardPuzzle board;
    layOut(board, kCheckerboard);
    for (int x = 0; x < 7; ++x) {
        const std::string cell = c.column[x];
        Puzzle* gem = board.getDicBoard().find(Point(x, 0));
        if (cell == "x") {
            gem->markEaten();
        } else {
            *gem = parseCell(cell, Point(x, 0));
        }
    }
    board.Board_MoveAfterEat();
    for (int x = 0; x < 7; ++x) {
        const Puzzle* gem = board.getDicBoard().cellAt(x, 0);
        const std::string expected = c.settled[x];
        if (expected == ".") {
            EXPECT_EQ(gem, nullptr) << "row " << x;
        } else {
            ASSERT_NE(gem, nullptr) << "row " << x;
            EXPECT_EQ(gem->type, parseCell(expected, Point(x, 0)).type) << "row " << x;
            EXPECT_EQ(gem->location, Point(x, 0));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Columns, Gravity,
                         testing::Values(FallCase{"ThreeHolesAtTheBottom",
                                                  {"x", "x", "x", "0", "1", "2", "0"},
                                                  {"0", "1", "2", "0", ".", ".", "."}},
                                         FallCase{"PastALockOverAHole",
                                                  {"x", "L", "1", "2", "1", "2", "1"},
                                                  {"1", "L", "2", "1", "2", "1", "."}},
                                         FallCase{"OnALockStandingOnAGem",
                                                  {"0", "L", "x", "1", "2", "1", "2"},
                                                  {"0", "L", "1", "2", "1", "2", "."}},
                                         FallCase{"RestingOnALockAtTheBottom",
                                                  {"L", "1", "2", "x", "1", "2", "1"},
                                                  {"L", "1", "2", "1", "2", "1", "."}},
                                         FallCase{"UnderTwoLocksStays",
                                                  {"x", "L", "L", "1", "2", "1", "2"},
                                                  {".", "L", "L", "1", "2", "1", "2"}}),
                         [](const testing::TestParamInfo<FallCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(Refill, HighestEatenGemLandsOnTopAndDrawsFollowBoardOrder) {
    // Lay the board out bottom row first, so board order and row order disagree.
    BoardPuzzle board(42);
    BoardMap& map = board.getDicBoard();
    map.clear();
    for (int x = 0; x < 7; ++x) {
        for (int y = 0; y < 6; ++y)
            map.set(Point(x, y), Puzzle(Point(x, y), static_cast<PuzzleType>(3 + (x + y) % 2)));
    }
    for (const Point cell : {Point(1, 2), Point(3, 2), Point(4, 2), Point(5, 4)}) eat(board, cell);
    const int slotOfRow1 = map.slotOf(Point(1, 2));
    const int slotOfRow4 = map.slotOf(Point(4, 2));
    board.Board_MoveAfterEat();
    ReplayPuzzle_State record;
    board.Board_FillBoard(record);

    // Each gem keeps its place in the board order wherever it lands.
    EXPECT_EQ(map.keyAt(slotOfRow4), Point(6, 2));
    EXPECT_EQ(map.keyAt(slotOfRow1), Point(4, 2));
    engine::Random twin(42);
    const PuzzleType first = nextElement(twin);   // (1,2), first in board order
    const PuzzleType second = nextElement(twin);  // (3,2)
    const PuzzleType third = nextElement(twin);   // (4,2)
    const PuzzleType fourth = nextElement(twin);  // (5,4), the other column
    EXPECT_EQ(at(board, 4, 2).type, first);
    EXPECT_EQ(at(board, 5, 2).type, second);
    EXPECT_EQ(at(board, 6, 2).type, third);
    EXPECT_EQ(at(board, 6, 4).type, fourth);
    EXPECT_EQ(board.random().state(), twin.state());

    ASSERT_EQ(record.FillBoard.size(), 1u);
    const CellMap& refill = record.FillBoard[0].Item2;
    EXPECT_TRUE(record.FillBoard[0].Item1.empty());
    ASSERT_EQ(refill.size(), 4);
    ASSERT_NE(refill.find(Point(14, 2)), nullptr);
    EXPECT_EQ(refill.find(Point(14, 2))->location, Point(6, 2));
    EXPECT_EQ(refill.find(Point(11, 2))->location, Point(4, 2));
    EXPECT_EQ(refill.begin()->key, Point(15, 4));  // placement order: highest parking row first
    ASSERT_EQ(board.queueFollow.size(), 2u);
    EXPECT_EQ(board.queueFollow[0].type, BoardPuzzle::TypeFollow::MoveAfterEat);
    EXPECT_EQ(board.queueFollow[1].type, BoardPuzzle::TypeFollow::FillBoard);
}

TEST(Refill, NothingEatenQueuesNothing) {
    BoardPuzzle board;
    layOut(board, kCheckerboard);
    ReplayPuzzle_State record;
    board.Board_MoveAfterEat();
    board.Board_FillBoard(record);
    EXPECT_TRUE(board.queueFollow.empty());
    EXPECT_TRUE(record.FillBoard.empty());
}

TEST(MoveTest, BoardsWithAndWithoutAMove) {
    // Diagonal bands of five elements: no line and no swap that makes one.
    constexpr const char* kStuck =
        "1 3 0 2 4 1\n0 2 4 1 3 0\n4 1 3 0 2 4\n3 0 2 4 1 3\n2 4 1 3 0 2\n1 3 0 2 4 1\n0 2 4 1 3 0";
    BoardPuzzle board;
    layOut(board, kStuck);
    EXPECT_FALSE(board.checkEatBoard());
    EXPECT_FALSE(BoardPuzzle::checkCanMove(board.getDicBoard()));
    EXPECT_FALSE(BoardPuzzle::checkCanPlayPuzzle(board.getDicBoard()));
    const std::string before = rowsOf(board);
    board.getDicBoard().find(Point(3, 3))->type = PuzzleType::Bomb;
    EXPECT_TRUE(BoardPuzzle::checkCanPlayPuzzle(board.getDicBoard()));
    board.getDicBoard().find(Point(3, 3))->type = PuzzleType::GROUND;
    EXPECT_EQ(rowsOf(board), before);  // trial swaps leave the board as it was

    layOut(board, kCheckerboard);
    board.getDicBoard().find(Point(0, 0))->type = PuzzleType::FIRE;
    board.getDicBoard().find(Point(0, 1))->type = PuzzleType::FIRE;
    board.getDicBoard().find(Point(1, 2))->type = PuzzleType::FIRE;
    EXPECT_TRUE(BoardPuzzle::checkCanMove(board.getDicBoard()));  // (1,2) down makes a row
}

TEST(Reshuffle, StuckBoardBecomesPlayableAndLocksStay) {
    constexpr const char* kStuckWithLocks =
        "1 3 0 2 4 1\n0 2 4 1 L 0\n4 1 3 0 2 4\n3 0 2 4 1 3\n2 L 1 3 0 2\n1 3 0 2 4 1\n0 2 4 1 3 0";
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        BoardPuzzle board(seed);
        layOut(board, kStuckWithLocks);
        ASSERT_FALSE(BoardPuzzle::checkCanPlayPuzzle(board.getDicBoard()));
        std::multiset<int> kindsBefore;
        board.getDicBoard().forEach(
            [&](Point, const Puzzle& g) { kindsBefore.insert(static_cast<int>(g.type)); });

        const auto result = rules_moves::reshuffle(board);
        EXPECT_FALSE(result.regenerated);
        EXPECT_TRUE(BoardPuzzle::checkCanPlayPuzzle(board.getDicBoard())) << seed;
        EXPECT_EQ(at(board, 5, 4).type, PuzzleType::LOCK_100);
        EXPECT_EQ(at(board, 2, 1).type, PuzzleType::LOCK_100);
        std::set<Point, bool (*)(Point, Point)> used(
            [](Point a, Point b) { return a.packed() < b.packed(); });
        for (const MovePair& e : result.exchanges) {
            EXPECT_TRUE(used.insert(e.Item1).second) << "cell used twice";
            if (!(e.Item1 == e.Item2)) {
                EXPECT_TRUE(used.insert(e.Item2).second) << "cell used twice";
            }
        }
        std::multiset<int> kindsAfter;
        board.getDicBoard().forEach([&](Point key, const Puzzle& g) {
            kindsAfter.insert(static_cast<int>(g.type));
            EXPECT_EQ(key, g.location);
        });
        EXPECT_EQ(kindsBefore, kindsAfter);  // gems move, none changes
        EXPECT_EQ(board.getDicBoard().size(), 42);
    }
}

TEST(Reshuffle, HopelessBoardFallsBackToAFreshBoardWithinTheBound) {
    testing_support::ScopedLogCapture log;
    BoardPuzzle board(3, BoardSettings{.maxReshuffleAttempts = 20});
    layOut(board,
           "L L L L L L\nL L L L L L\nL L L L L L\nL L L L L L\nL L L L L L\nL L L L L L\n0 1 L L "
           "L L");
    const auto result = rules_moves::reshuffle(board);
    EXPECT_TRUE(result.regenerated);
    EXPECT_TRUE(log.contains("reshuffle found no playable arrangement"));
    EXPECT_EQ(board.getDicBoard().size(), 42);
    EXPECT_TRUE(BoardPuzzle::checkCanPlayPuzzle(board.getDicBoard()));
    EXPECT_FALSE(board.checkEatBoard());
}

TEST(Generator, BoardsHaveNoLineAndAMove) {
    BoardPuzzle board(11);
    for (int i = 0; i < 20; ++i) {
        BoardMap generated = board.Generate_SemiRandomGem();
        EXPECT_EQ(generated.size(), 42);
        EXPECT_FALSE(BoardPuzzle::checkCanEatInDic(generated));
        EXPECT_TRUE(BoardPuzzle::checkCanMove(generated));
        EXPECT_EQ(generated.keyAt(0), Point(0, 0));  // filled bottom row first
    }
}

TEST(Generator, ZeroAttemptsGiveTheBuiltInBoard) {
    testing_support::ScopedLogCapture log;
    BoardPuzzle board(1, BoardSettings{.maxGenerateAttempts = 0});
    BoardMap generated = board.Generate_SemiRandomGem();
    EXPECT_TRUE(generated == BoardPuzzle::fallbackPlayableBoard());
    EXPECT_FALSE(BoardPuzzle::checkCanEatInDic(generated));
    EXPECT_TRUE(BoardPuzzle::checkCanMove(generated));
    EXPECT_TRUE(log.contains("built-in board"));
}

}  // namespace
