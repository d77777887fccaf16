// One match pass on hand-written boards. The background is a checkerboard of LIGHTING (3) and
// GROUND (4), which holds no line; the gems under test are FIRE, FOREST and ICE.

#include <gtest/gtest.h>

#include "BoardText.h"
#include "board/BoardPuzzle.h"

namespace {

using namespace PuzzleGamePlay;
using namespace board_test;

struct PassResult {
    bool ate;
    ReplayPuzzle_State record;
};

PassResult runPass(BoardPuzzle& board) {
    PassResult result;
    result.ate = board.Board_EatAll(result.record);
    return result;
}

struct LineCase {
    const char* name;
    const char* rows;
    Point select;  // the cell the pass examines first (NoCell: board order)
    Point special;
    PuzzleType kind;
    int numberDot;
};

class LineShapes : public testing::TestWithParam<LineCase> {};

TEST_P(LineShapes, SpecialLandsOnItsCell) {
    const LineCase& c = GetParam();
    BoardPuzzle board;
    layOut(board, c.rows);
    board.SelectPoint = c.select;
    board.TargetPoint = c.select == NoCell ? NoCell : Point(6, 5);  // a swap, not a tap
    const PassResult pass = runPass(board);
    ASSERT_TRUE(pass.ate);
    const Puzzle& made = at(board, c.special.x, c.special.y);
    EXPECT_EQ(made.type, c.kind);
    EXPECT_EQ(made.TargetTypePuzzle, PuzzleType::FIRE);
    ASSERT_EQ(board.listEatPuzzle.size(), 1u);
    const EAT& eat = board.listEatPuzzle[0];
    EXPECT_EQ(eat.type, PuzzleType::FIRE);
    EXPECT_EQ(eat.numberDot, c.numberDot);
    EXPECT_EQ(eat.listLocation.size(), c.numberDot - 1);  // the special's cell is spared
    EXPECT_FALSE(eat.listLocation.contains(c.special));
    for (const Point cell : eat.listLocation) {
        EXPECT_EQ(board.getDicBoard().find(cell)->type, PuzzleType::NONE);
        EXPECT_EQ(board.getDicBoard().find(cell)->location, Point(cell.x + 10, cell.y));
    }
    EXPECT_EQ(board.comboBonus, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LineShapes,
    testing::Values(LineCase{"RowOfFourBombAtIndexOne",
                             "3 4 3 4 3 4\n4 3 4 3 4 3\n3 4 3 4 3 4\n4 3 4 3 4 3\n"
                             "3 0 0 0 0 4\n4 3 4 3 4 3\n3 4 3 4 3 4",
                             NoCell,
                             {2, 2},
                             PuzzleType::Bomb,
                             4},
                    LineCase{"RowOfFiveSetInTheMiddle",
                             "3 4 3 4 3 4\n4 3 4 3 4 3\n3 4 3 4 3 4\n4 3 4 3 4 3\n"
                             "0 0 0 0 0 4\n4 3 4 3 4 3\n3 4 3 4 3 4",
                             NoCell,
                             {2, 2},
                             PuzzleType::Set,
                             5},
                    LineCase{"RowOfSixSetAtIndexThree",
                             "3 4 3 4 3 4\n4 3 4 3 4 3\n3 4 3 4 3 4\n4 3 4 3 4 3\n"
                             "0 0 0 0 0 0\n4 3 4 3 4 3\n3 4 3 4 3 4",
                             NoCell,
                             {2, 3},
                             PuzzleType::Set,
                             6},
                    // A column keeps the search order: from the top cell down, from the bottom cell
                    // up, and from the third cell: third, fourth, second, first.
                    LineCase{"ColumnOfFourFromTheTop",
                             "3 4 3 4 3 4\n4 3 4 3 4 3\n3 4 3 4 3 4\n4 0 4 3 4 3\n"
                             "3 0 3 4 3 4\n4 0 4 3 4 3\n3 0 3 4 3 4",
                             NoCell,
                             {2, 1},
                             PuzzleType::Bomb,
                             4},
                    LineCase{"ColumnOfFourFromTheBottom",
                             "3 4 3 4 3 4\n4 3 4 3 4 3\n3 4 3 4 3 4\n4 0 4 3 4 3\n"
                             "3 0 3 4 3 4\n4 0 4 3 4 3\n3 0 3 4 3 4",
                             Point(0, 1),
                             {1, 1},
                             PuzzleType::Bomb,
                             4},
                    LineCase{"ColumnOfFourFromTheThirdCell",
                             "3 4 3 4 3 4\n4 3 4 3 4 3\n3 4 3 4 3 4\n4 0 4 3 4 3\n"
                             "3 0 3 4 3 4\n4 0 4 3 4 3\n3 0 3 4 3 4",
                             Point(2, 1),
                             {3, 1},
                             PuzzleType::Bomb,
                             4}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

struct ShapeCase {
    const char* name;
    std::vector<MovePair> moves;  // listMovePoint when the pass runs
    Point set;
};

// An L: row 2 columns 1..3 and column 1 rows 2..4, crossing at (2,1).
constexpr const char* kLShape =
    "3 4 3 4 3 4\n4 3 4 3 4 3\n3 0 3 4 3 4\n4 0 4 3 4 3\n"
    "3 0 0 0 3 4\n4 3 4 3 4 3\n3 4 3 4 3 4";

class CrossingShapes : public testing::TestWithParam<ShapeCase> {};

TEST_P(CrossingShapes, SetGoesToTheMovedCellElseTheCrossing) {
    const ShapeCase& c = GetParam();
    BoardPuzzle board;
    layOut(board, kLShape);
    board.listMovePoint = c.moves;
    ASSERT_TRUE(runPass(board).ate);
    EXPECT_EQ(at(board, c.set.x, c.set.y).type, PuzzleType::Set);
    EXPECT_EQ(at(board, c.set.x, c.set.y).TargetTypePuzzle, PuzzleType::FIRE);
    ASSERT_EQ(board.listEatPuzzle.size(), 1u);
    EXPECT_EQ(board.listEatPuzzle[0].numberDot, 5);
    EXPECT_EQ(board.listEatPuzzle[0].listLocation.size(), 4);
    EXPECT_EQ(board.comboBonus, 1);
    EXPECT_TRUE(board.listMovePoint.empty());
}

INSTANTIATE_TEST_SUITE_P(
    LShape, CrossingShapes,
    testing::Values(ShapeCase{"CascadeUsesTheCrossing", {}, {2, 1}},
                    ShapeCase{"SwapIntoAnArmEnd", {{{1, 3}, {2, 3}}}, {2, 3}},
                    ShapeCase{"FromCellIsTestedFirst", {{{4, 1}, {5, 1}}}, {4, 1}},
                    // An earlier try that was swapped back still counts if it touches the shape.
                    ShapeCase{"EarlierTryCounts", {{{3, 1}, {3, 0}}, {{1, 3}, {2, 3}}}, {3, 1}}),
    [](const testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

TEST(MatchPass, CrossAndTeeMakeOneSetEach) {
    struct Case {
        const char* rows;
        Point set;
        int gems;
    } cases[] = {
        // plus: row 3 columns 0..2, column 1 rows 2..4
        {"3 4 3 4 3 4\n4 3 4 3 4 3\n3 0 3 4 3 4\n0 0 0 3 4 3\n3 0 3 4 3 4\n4 3 4 3 4 3\n3 4 3 4 3 "
         "4",
         {3, 1},
         5},
        // T: row 4 columns 0..2, column 1 rows 2..4, crossing at the top
        {"3 4 3 4 3 4\n4 3 4 3 4 3\n0 0 0 4 3 4\n4 0 4 3 4 3\n3 0 3 4 3 4\n4 3 4 3 4 3\n3 4 3 4 3 "
         "4",
         {4, 1},
         5},
        // seven-cell cross: row 3 columns 1..5, column 3 rows 3..5 (the tutorial shape)
        {"3 4 3 4 3 4\n4 3 4 0 4 3\n3 4 3 0 3 4\n4 0 0 0 0 0\n3 4 3 4 3 4\n4 3 4 3 4 3\n3 4 3 4 3 "
         "4",
         {3, 3},
         7},
    };
    for (const Case& c : cases) {
        BoardPuzzle board;
        layOut(board, c.rows);
        ASSERT_TRUE(runPass(board).ate) << c.rows;
        EXPECT_EQ(at(board, c.set.x, c.set.y).type, PuzzleType::Set) << c.rows;
        ASSERT_EQ(board.listEatPuzzle.size(), 1u);
        EXPECT_EQ(board.listEatPuzzle[0].numberDot, c.gems);
        EXPECT_EQ(board.comboBonus, 1);
    }
}

TEST(MatchPass, ParallelLinesAndSeparateLines) {
    {  // two parallel lines of three, one group: no special, one combo, one record
        BoardPuzzle board;
        layOut(board,
               "3 4 3 4 3 4\n4 3 4 3 4 3\n3 4 3 4 3 4\n4 0 0 0 4 3\n3 0 0 0 3 4\n4 3 4 3 4 3\n3 4 "
               "3 4 3 4");
        ASSERT_TRUE(runPass(board).ate);
        EXPECT_FALSE(BoardPuzzle::checkSpecialItemExistInDic(board.getDicBoard()));
        EXPECT_EQ(board.comboBonus, 1);
        ASSERT_EQ(board.listEatPuzzle.size(), 1u);
        EXPECT_EQ(board.listEatPuzzle[0].numberDot, 6);
        EXPECT_EQ(board.listEatPuzzle[0].listLocation.size(), 6);
    }
    {  // two separate lines of different elements: two records, two combos
        BoardPuzzle board;
        layOut(board,
               "3 4 3 4 3 4\n1 1 1 3 4 3\n3 4 3 4 3 4\n4 3 4 3 4 3\n3 4 3 4 3 4\n4 3 4 2 2 2\n3 4 "
               "3 4 3 4");
        ASSERT_TRUE(runPass(board).ate);
        EXPECT_EQ(board.comboBonus, 2);
        ASSERT_EQ(board.listEatPuzzle.size(), 2u);
        EXPECT_EQ(board.listEatPuzzle[0].type, PuzzleType::FOREST);  // first in board order
        EXPECT_EQ(board.listEatPuzzle[1].type, PuzzleType::ICE);
    }
}

TEST(MatchPass, TappedBombEatsItsNeighboursInBlastOrder) {
    BoardPuzzle board;
    layOut(board,
           "3 4 3 4 3 4\n4 3 4 3 4 3\n3 4 3 4 3 4\n4 3 B2 3 4 3\n3 4 3 4 3 4\n4 3 4 3 4 3\n3 4 3 4 "
           "3 4");
    board.SelectPoint = Point(3, 2);
    const PassResult pass = runPass(board);
    ASSERT_TRUE(pass.ate);
    EXPECT_EQ(board.comboBonus, 1);
    ASSERT_EQ(board.listEatPuzzle.size(), 3u);
    const EAT& bomb = board.listEatPuzzle[0];
    EXPECT_EQ(bomb.type, PuzzleType::ICE);
    EXPECT_EQ(bomb.numberDot, 1);
    EXPECT_EQ(bomb.listLocation[0], Point(3, 2));
    // right, left, up, down are LIGHTING here; the diagonals GROUND.
    const EAT& straight = board.listEatPuzzle[1];
    EXPECT_EQ(straight.type, PuzzleType::LIGHTING);
    EXPECT_EQ(std::vector<Point>(straight.listLocation.begin(), straight.listLocation.end()),
              (std::vector<Point>{{3, 3}, {3, 1}, {4, 2}, {2, 2}}));
    const EAT& diagonal = board.listEatPuzzle[2];
    EXPECT_EQ(std::vector<Point>(diagonal.listLocation.begin(), diagonal.listLocation.end()),
              (std::vector<Point>{{4, 3}, {4, 1}, {2, 3}, {2, 1}}));
    EXPECT_EQ(pass.record.EatAll.size(), 1u);
    EXPECT_EQ(pass.record.EatAll[0].Item2.size(), 9);
}

TEST(MatchPass, BombBlastOnlyReachesCellsOnTheBoardAndLeavesLocks) {
    BoardPuzzle board;
    layOut(board,
           "3 4 3 4 3 4\n4 3 4 3 4 3\n3 4 3 4 3 4\n4 3 4 3 4 3\n3 4 3 4 3 4\n L 3 4 3 4 3\nB1 4 3 "
           "4 3 4");
    board.SelectPoint = Point(0, 0);
    runPass(board);
    int eaten = 0;
    for (const EAT& e : board.listEatPuzzle) eaten += e.listLocation.size();
    EXPECT_EQ(eaten, 1 + 2);  // itself, right and the diagonal; the lock above stays
    EXPECT_EQ(at(board, 1, 0).type, PuzzleType::LOCK_100);
}

TEST(MatchPass, BombHittingASetChainsIntoItsElement) {
    BoardPuzzle board;
    layOut(board,
           "2 4 3 4 3 2\n4 3 4 3 4 3\n3 4 3 4 3 4\n4 3 B0 S2 4 3\n3 4 3 4 3 4\n4 3 4 3 4 3\n2 4 3 "
           "4 3 4");
    board.SelectPoint = Point(3, 2);
    const PassResult pass = runPass(board);
    ASSERT_TRUE(pass.ate);
    ASSERT_EQ(board.queueFollow.size(), 2u);
    EXPECT_EQ(board.queueFollow[0].type, BoardPuzzle::TypeFollow::EatNormal);
    EXPECT_EQ(board.queueFollow[1].type, BoardPuzzle::TypeFollow::EatSpecial);
    for (const Point ice : {Point(6, 0), Point(6, 5), Point(0, 0), Point(3, 3)}) {
        EXPECT_EQ(at(board, ice.x, ice.y).type, PuzzleType::NONE) << ice.ToString();
    }
    // The chain is not in the record: only the pass's own cells are.
    ASSERT_EQ(pass.record.EatAll.size(), 1u);
    EXPECT_FALSE(pass.record.EatAll[0].Item2.contains(Point(3, 3)));
    EXPECT_EQ(board.comboBonus, 1);  // chains earn no combo
    const EAT& setRecord = board.listEatPuzzle[board.listEatPuzzle.size() - 2];
    EXPECT_EQ(setRecord.type, PuzzleType::ICE);
    EXPECT_EQ(setRecord.listLocation[0], Point(3, 3));
    EXPECT_EQ(board.listEatPuzzle.back().numberDot, 3);
}

TEST(MatchPass, BombChainRunsInWaves) {
    BoardPuzzle board;
    layOut(board,
           "3 4 3 4 3 4\n4 3 4 3 4 3\n3 4 3 4 3 4\nB0 B1 4 B2 4 3\n3 4 3 4 3 4\n4 3 4 3 4 3\n3 4 3 "
           "4 3 4");
    board.getDicBoard().find(Point(3, 2))->type = PuzzleType::Bomb;  // B0 B1 B? B2 in a row
    board.getDicBoard().find(Point(3, 2))->TargetTypePuzzle = PuzzleType::FIRE;
    board.SelectPoint = Point(3, 0);
    runPass(board);
    // the tapped Bomb's pass, then one wave per Bomb further along the row
    ASSERT_EQ(board.queueFollow.size(), 4u);
    for (int y = 0; y < 4; ++y) EXPECT_EQ(at(board, 3, y).type, PuzzleType::NONE) << y;
    EXPECT_EQ(at(board, 3, 5).type, PuzzleType::LIGHTING);  // beyond the last blast
}

TEST(MatchPass, LineOfFourThroughItsOwnBomb) {
    // The Bomb at index 1 is not eaten: it becomes the new Bomb and keeps its element, and its
    // own blast is booked.
    BoardPuzzle board;
    layOut(board,
           "3 4 3 4 3 4\n4 3 4 3 4 3\n3 4 3 4 3 4\n4 3 4 3 4 3\n3 0 B0 0 0 4\n4 3 4 3 4 3\n3 4 3 4 "
           "3 4");
    ASSERT_TRUE(runPass(board).ate);
    EXPECT_EQ(at(board, 2, 2).type, PuzzleType::Bomb);
    EXPECT_EQ(at(board, 2, 2).TargetTypePuzzle, PuzzleType::FIRE);
    EXPECT_EQ(board.listEatPuzzle[0].type, PuzzleType::FIRE);  // the Bomb went off
    EXPECT_EQ(board.listEatPuzzle[0].numberDot, 1);
    EXPECT_EQ(at(board, 3, 2).type, PuzzleType::NONE);  // its blast above
}

TEST(MatchPass, SpecialsWithoutAnElementMatchEachOther) {
    // S S B in a row all go off; the Bomb's hit on the Set beside it finds it already eaten,
    // so the chain wave eats nothing and still leaves its (empty) step.
    BoardPuzzle board;
    layOut(board,
           "3 4 3 4 3 4\n4 3 4 3 4 3\n3 4 3 4 3 4\nS S B 3 4 3\n3 4 3 4 3 4\n4 3 4 3 4 3\n3 4 3 4 "
           "3 4");
    ASSERT_TRUE(runPass(board).ate);
    for (int y = 0; y < 3; ++y) {
        EXPECT_EQ(at(board, 3, y).type, PuzzleType::NONE) << y;
        EXPECT_EQ(board.listEatPuzzle[y].type, PuzzleType::NONE);
        EXPECT_EQ(board.listEatPuzzle[y].numberDot, 1);
    }
    ASSERT_EQ(board.queueFollow.size(), 2u);
    EXPECT_EQ(board.queueFollow[1].type, BoardPuzzle::TypeFollow::EatSpecial);
    EXPECT_TRUE(board.queueFollow[1].before.empty());
    EXPECT_TRUE(board.queueFollow[1].after.empty());
}

TEST(MatchPass, SetSetsOffSpecialsOfItsElementInTheSamePass) {
    BoardPuzzle board;
    layOut(board,
           "3 4 3 4 3 B2\n4 3 4 3 4 3\n3 0 3 4 3 4\n4 3 S0 3 4 3\n3 4 3 4 0 4\n4 3 4 3 4 3\nB0 4 3 "
           "4 3 4");
    board.SelectPoint = Point(3, 2);
    ASSERT_TRUE(runPass(board).ate);
    ASSERT_EQ(board.queueFollow.size(), 1u);  // no chain: the FIRE Bomb went off in the pass
    for (const Point eaten : {Point(3, 2), Point(4, 1), Point(2, 4), Point(0, 0), Point(0, 1),
                              Point(1, 0), Point(1, 1)}) {
        EXPECT_EQ(at(board, eaten.x, eaten.y).type, PuzzleType::NONE) << eaten.ToString();
    }
    EXPECT_EQ(at(board, 6, 5).type, PuzzleType::Bomb);  // the ICE Bomb is untouched
}

TEST(MatchPass, ComboQueueComparesWithItsOldestEntry) {
    BoardPuzzle board;
    layOut(board,
           "3 4 3 4 3 4\n4 3 4 3 4 3\n3 4 3 4 3 4\n4 3 4 3 4 3\n3 4 3 4 3 4\n4 3 4 3 4 3\n3 4 3 4 "
           "3 4");
    ReplayPuzzle_State record;
    EXPECT_FALSE(board.Board_EatAll(record));  // nothing to eat still queues the count
    EXPECT_EQ(board.queueComboBonus, (std::vector<std::uint8_t>{0}));
    EXPECT_FALSE(board.Board_EatAll(record));
    EXPECT_EQ(board.queueComboBonus, (std::vector<std::uint8_t>{0}));
    board.comboBonus = 2;
    board.Board_EatAll(record);
    board.Board_EatAll(record);  // differs from the oldest entry, so queued again
    EXPECT_EQ(board.queueComboBonus, (std::vector<std::uint8_t>{0, 2, 2}));
    EXPECT_TRUE(board.queueFollow.empty());
    EXPECT_TRUE(record.EatAll.empty());
}

TEST(MatchPass, SetWithoutElementDrawsOneAndItsRecordCarriesNone) {
    BoardPuzzle board(7);
    layOut(board,
           "0 1 2 0 1 2\n1 2 0 1 2 0\n3 4 3 4 3 4\n4 3 S 3 4 3\n3 4 3 4 3 4\n4 3 4 3 4 3\n3 4 3 4 "
           "3 4");
    engine::Random twin(7);
    const PuzzleType drawn = nextElement(twin);
    board.SelectPoint = Point(3, 2);
    runPass(board);
    EXPECT_EQ(board.listEatPuzzle[0].type, PuzzleType::NONE);
    EXPECT_EQ(board.listEatPuzzle[1].type, drawn);
    board.getDicBoard().forEach([&](Point, const Puzzle& gem) { EXPECT_NE(gem.type, drawn); });
}

}  // namespace
