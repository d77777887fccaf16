#include <gtest/gtest.h>

#include <algorithm>

#include "BoardText.h"
#include "board/BoardPuzzle.h"

namespace {

using namespace PuzzleGamePlay;
using namespace board_test;
using Candidate = BoardPuzzle::Candidate;

// Diagonal bands of the five elements: no line and no move, so every candidate below is one
// the test put there.
constexpr const char* kStuck =
    "1 3 0 2 4 1\n0 2 4 1 3 0\n4 1 3 0 2 4\n3 0 2 4 1 3\n2 4 1 3 0 2\n1 3 0 2 4 1\n0 2 4 1 3 0";

void put(BoardPuzzle& board, Point cell, PuzzleType type, PuzzleType target = PuzzleType::NONE) {
    *board.getDicBoard().find(cell) = Puzzle(cell, type, target);
}

TEST(MoveChoice, SpecialTapsScoreTheCellsTheyReach) {
    struct Case {
        Puzzle special;
        int reach;
    } cases[] = {
        {Puzzle({0, 0}, PuzzleType::Bomb, PuzzleType::FIRE), 3},  // corner
        {Puzzle({0, 3}, PuzzleType::Bomb, PuzzleType::FIRE), 5},  // edge
        {Puzzle({3, 3}, PuzzleType::Bomb, PuzzleType::FIRE), 8},
        {Puzzle({3, 3}, PuzzleType::Set, PuzzleType::LIGHTING), 8},  // every LIGHTING gem
        {Puzzle({3, 3}, PuzzleType::Set), 0},                        // no element: nothing
    };
    for (const Case& c : cases) {
        BoardPuzzle board;
        layOut(board, kStuck);
        put(board, c.special.location, c.special.type, c.special.TargetTypePuzzle);
        const auto candidates = board.getListSmartAutoPuzzle();
        const auto tap = std::find_if(candidates.begin(), candidates.end(),
                                      [&](const Candidate& k) { return k.move.Item2 == NoCell; });
        ASSERT_NE(tap, candidates.end());
        EXPECT_EQ(*tap, (Candidate{{c.special.location, NoCell}, c.reach, 0}));
    }
}

TEST(MoveChoice, ListsOnlyLineMakingSwapsAndLeavesTheBoard) {
    BoardPuzzle board;
    layOut(board, kStuck);
    put(board, {0, 1}, PuzzleType::FIRE);  // FIRE FIRE in row 0, a FIRE above (0,2)
    const std::string before = rowsOf(board);
    const auto candidates = board.getListSmartAutoPuzzle();
    ASSERT_EQ(candidates.size(), 1u);
    EXPECT_EQ(candidates[0], (Candidate{{{1, 2}, {0, 2}}, 0, 3}));
    EXPECT_EQ(rowsOf(board), before);
    EXPECT_EQ(board.comboBonus, 0);
    EXPECT_TRUE(board.queueComboBonus.empty());
}

TEST(MoveChoice, EqualSumsGoToTheFirstListed) {
    BoardPuzzle board;
    layOut(board, kStuck);
    put(board, {0, 1}, PuzzleType::FIRE);
    put(board, {3, 0}, PuzzleType::GROUND);  // a GROUND column by (2,1) moving left
    const auto candidates = board.getListSmartAutoPuzzle();
    ASSERT_EQ(candidates.size(), 2u);
    EXPECT_EQ(candidates[0].move, (MovePair{{2, 1}, {2, 0}}));
    EXPECT_EQ(candidates[0].a + candidates[0].b, candidates[1].a + candidates[1].b);
    EXPECT_EQ(board.getSmartTargetPuzzle({})->move, candidates[0].move);
}

TEST(MoveChoice, HeroElementsBeatABiggerMatch) {
    BoardPuzzle board;
    layOut(board,
           "2 2 0 2 2 1\n0 1 2 1 3 0\n4 1 3 0 2 4\n3 0 2 4 1 3\n2 4 1 3 0 2\n1 3 0 2 4 1\n0 0 4 1 "
           "3 0");
    // (5,2) up makes an ICE line of five; (1,2) down a FIRE line of three.
    const auto any = board.getSmartTargetPuzzle({});
    ASSERT_TRUE(any.has_value());
    EXPECT_EQ(any->move, (MovePair{{5, 2}, {6, 2}}));
    EXPECT_EQ(any->a + any->b, 5);

    const PuzzleType fireHeroes[] = {PuzzleType::FIRE, PuzzleType::GROUND};
    EXPECT_EQ(board.getSmartTargetPuzzle(fireHeroes)->move, (MovePair{{1, 2}, {0, 2}}));

    // Nothing feeds a FOREST hero: the best move overall.
    const PuzzleType forestHeroes[] = {PuzzleType::FOREST};
    EXPECT_EQ(board.getSmartTargetPuzzle(forestHeroes)->move, (MovePair{{5, 2}, {6, 2}}));
}

TEST(MoveChoice, FourLineCellsScoreTheirBombsBlastToo) {
    BoardPuzzle board;
    layOut(board, kStuck);
    // (4,3) down completes FIRE, FIRE Bomb, FIRE, FIRE in row 3.
    put(board, {3, 0}, PuzzleType::FIRE);
    put(board, {3, 1}, PuzzleType::Bomb, PuzzleType::FIRE);
    put(board, {3, 2}, PuzzleType::FIRE);
    const auto candidates = board.getListSmartAutoPuzzle();
    const auto swap = std::find_if(candidates.begin(), candidates.end(), [](const Candidate& c) {
        return c.move == MovePair{{4, 3}, {3, 3}};
    });
    ASSERT_NE(swap, candidates.end());
    EXPECT_EQ(swap->a, 0);
    EXPECT_EQ(swap->b, 10);  // four line cells and the Bomb's blast, (2..4, 0..2), counted once
}

TEST(MoveChoice, NothingToPlay) {
    BoardPuzzle board;
    layOut(board, kStuck);
    EXPECT_TRUE(board.getListSmartAutoPuzzle().empty());
    EXPECT_FALSE(board.getSmartTargetPuzzle({}).has_value());
}

}  // namespace
