#pragma once
// The built-in boards, as board arrays (rows from the top, x = 6 down to 0, columns 0..5):
// the development test board and the boards of the two scripted tutorial battles, whose one
// allowed swap is (2,3) with (3,3).

#include "board/BoardPuzzle.h"

namespace PuzzleGamePlay {

// The test board's Set at (2,3) carries FOREST once laid out.
inline constexpr BoardPuzzle::BoardArray kTestBoard = {
    2, 0,   4, 1,  2,   0,  //
    4, 4,   2, 2,  100, 4,  //
    3, 4,   1, 0,  3,   4,  //
    2, 1,   0, 0,  4,   1,  //
    0, 2,   4, 11, 1,   3,  //
    0, 100, 0, 4,  3,   3,  //
    4, 1,   4, 3,  3,   4,
};
inline constexpr Point kTestBoardSetCell{2, 3};
inline constexpr PuzzleType kTestBoardSetElement = PuzzleType::FOREST;

inline constexpr BoardPuzzle::BoardArray kTutorialBoard3 = {
    1, 0, 1, 3, 3, 1,  //
    2, 0, 0, 3, 1, 4,  //
    0, 1, 0, 1, 3, 1,  //
    1, 1, 3, 0, 2, 2,  //
    4, 2, 1, 2, 3, 3,  //
    1, 3, 1, 4, 4, 2,  //
    3, 1, 3, 3, 4, 0,
};

inline constexpr BoardPuzzle::BoardArray kTutorialBoard9 = {
    0, 4, 3, 3, 4, 4,  //
    2, 0, 4, 2, 3, 1,  //
    4, 1, 4, 2, 0, 1,  //
    0, 2, 2, 4, 2, 2,  //
    1, 0, 3, 2, 3, 0,  //
    3, 3, 4, 0, 1, 4,  //
    2, 3, 4, 0, 3, 0,
};

inline constexpr MovePair kTutorialMove{{2, 3}, {3, 3}};

}  // namespace PuzzleGamePlay
