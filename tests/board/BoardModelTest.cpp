#include <gtest/gtest.h>

#include "BoardText.h"
#include "board/BoardPuzzle.h"
#include "board/FixedBoards.h"
#include "support/LogCapture.h"

namespace {

using namespace PuzzleGamePlay;
using namespace board_test;

TEST(Point, TextHashAndOperators) {
    const Point p(3, 5);
    EXPECT_EQ(p.ToString(), "(3,5)");
    EXPECT_EQ(p.GetHashCode(), 35);
    EXPECT_EQ(p * 1, Point(4, 5));  // one row up
    EXPECT_EQ(p / 1, Point(2, 5));
    EXPECT_EQ(p + 1, Point(3, 6));
    EXPECT_EQ(p - 1, Point(3, 4));
    EXPECT_EQ(Point(127, 0) * 1, Point(-128, 0));  // wraps within the signed byte
    EXPECT_FALSE(p.Equals(nullptr));
    EXPECT_EQ(p.packed(), 0x0503);
}

TEST(PuzzleKinds, SameElementRules) {
    const Puzzle iceBomb({0, 0}, PuzzleType::Bomb, PuzzleType::ICE);
    const Puzzle ice({0, 1}, PuzzleType::ICE);
    const Puzzle iceSet({0, 2}, PuzzleType::Set, PuzzleType::ICE);
    const Puzzle fire({0, 3}, PuzzleType::FIRE);
    const Puzzle lock({0, 4}, PuzzleType::LOCK_100);
    const Puzzle bareSet({0, 5}, PuzzleType::Set);
    const Puzzle bareBomb({1, 5}, PuzzleType::Bomb);
    struct Case {
        const Puzzle& a;
        const Puzzle& b;
        bool same;
    } cases[] =
        {
            {iceBomb, ice, true},      {ice, iceBomb, true}, {iceBomb, iceSet, true},
            {ice, fire, false},        {lock, lock, false},  {lock, ice, false},
            {bareSet, bareBomb, true},  // two specials without an element match each other
            {bareSet, fire, false},
        };
    for (const Case& c : cases) {
        EXPECT_EQ(checkSameTypePuzzleNormal(c.a, c.b), c.same)
            << static_cast<int>(c.a.type) << " vs " << static_cast<int>(c.b.type);
    }
}

TEST(BoardMap, FreedSlotIsReusedMostRecentFirst) {
    BoardMap map;
    for (int y = 0; y < 4; ++y) map.set(Point(0, y), Puzzle(Point(0, y), PuzzleType::FIRE));
    map.erase(Point(0, 1));
    map.erase(Point(0, 2));
    map.set(Point(5, 5), Puzzle(Point(5, 5), PuzzleType::ICE));  // takes (0,2)'s place
    map.set(Point(6, 5), Puzzle(Point(6, 5), PuzzleType::ICE));  // then (0,1)'s
    map.set(Point(4, 4), Puzzle(Point(4, 4), PuzzleType::ICE));  // then the end
    std::vector<Point> order;
    map.forEach([&](Point key, const Puzzle&) { order.push_back(key); });
    EXPECT_EQ(order, (std::vector<Point>{{0, 0}, {6, 5}, {5, 5}, {0, 3}, {4, 4}}));

    const int slot = map.slotOf(Point(0, 0));
    ASSERT_TRUE(map.rekey(slot, Point(10, 0)));  // parked, same place
    EXPECT_EQ(map.slotOf(Point(10, 0)), slot);
    EXPECT_FALSE(map.contains(Point(0, 0)));
}

TEST(BoardArray, CellOrderAndSpecialsLoseTheirElement) {
    BoardPuzzle board;
    BoardPuzzle::BoardArray array{};
    array.fill(3);
    array[0] = 2;    // top-left
    array[41] = 10;  // bottom-right
    ASSERT_TRUE(board.loadBoardArray(array));
    EXPECT_EQ(at(board, 6, 0).type, PuzzleType::ICE);
    EXPECT_EQ(at(board, 0, 5).type, PuzzleType::Bomb);
    EXPECT_EQ(at(board, 0, 5).TargetTypePuzzle, PuzzleType::NONE);
    EXPECT_EQ(board.getDicBoard().keyAt(0), Point(6, 0));  // board order is array order

    board.getDicBoard().find(Point(0, 5))->TargetTypePuzzle = PuzzleType::FOREST;
    const auto written = board.getBoardArray();
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(*written, array);  // a special is written as its kind only
}

TEST(BoardArray, RefusesBadInputAndMissingCells) {
    testing_support::ScopedLogCapture log;
    BoardPuzzle board;
    ASSERT_TRUE(board.loadBoardArray(kTutorialBoard3));
    BoardPuzzle::BoardArray bad = kTutorialBoard3;
    bad[7] = 5;  // not a kind
    EXPECT_FALSE(board.loadBoardArray(bad));
    EXPECT_FALSE(board.loadBoardArray(std::span<const std::int32_t>(bad.data(), 41)));
    EXPECT_EQ(log.errors(), 2);
    EXPECT_EQ(*board.getBoardArray(), kTutorialBoard3);  // left as it was

    board.getDicBoard().erase(Point(3, 3));
    EXPECT_FALSE(board.getBoardArray().has_value());
}

TEST(BoardPuzzle, PrintBoardListsRowsFromTheTop) {
    BoardPuzzle board;
    ASSERT_TRUE(board.loadBoardArray(kTutorialBoard3));
    board.getDicBoard().find(Point(6, 1))->type = PuzzleType::Bomb;
    board.getDicBoard().find(Point(6, 1))->TargetTypePuzzle = PuzzleType::ICE;
    board.getDicBoard().erase(Point(0, 5));
    const std::string text = board.PrintBoard("after the move");
    EXPECT_EQ(text.rfind("--------------Board State--------------\nafter the move\n", 0), 0u)
        << text;
    EXPECT_NE(text.find("\nFOREST,\tBomb_ICE,\tFOREST,\t"), std::string::npos) << text;  // row 6
    EXPECT_EQ(text.substr(text.size() - 4), "-1,\t");  // the missing bottom-right cell
}

TEST(BoardPuzzle, NewBoardDefaults) {
    const BoardPuzzle board;
    EXPECT_FLOAT_EQ(board.deltaTimeMove, 8.0f);
    EXPECT_EQ(board.MAX_BAR, 5);
    EXPECT_FLOAT_EQ(board.SWIPE_THRESHOLD, 20.0f);
    EXPECT_EQ(board.SelectPoint, NoCell);
    EXPECT_EQ(board.TargetPoint, NoCell);
    EXPECT_TRUE(board.isCheckMove);
}

TEST(FixedBoards, TestBoardLaysOutWithItsForestSet) {
    BoardPuzzle board;
    ASSERT_TRUE(board.loadBoardArray(kTestBoard));
    Puzzle* set = board.getDicBoard().find(kTestBoardSetCell);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->type, PuzzleType::Set);
    set->TargetTypePuzzle = kTestBoardSetElement;
    EXPECT_EQ(at(board, 5, 4).type, PuzzleType::LOCK_100);
    EXPECT_EQ(at(board, 1, 1).type, PuzzleType::LOCK_100);
    EXPECT_FALSE(board.checkEatBoard());
    EXPECT_TRUE(BoardPuzzle::checkCanPlayPuzzle(board.getDicBoard()));
}

}  // namespace
