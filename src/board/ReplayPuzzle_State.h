#pragma once
// The record of one resolved move: its move pairs, and per cascade step the cells the pass
// changed (before, after) and the gems the refill dropped in (parking key -> new gem). The
// i-th EatAll entry and the i-th FillBoard entry belong to the same step.

#include <vector>

#include "board/CellMap.h"
#include "board/Point.h"

namespace PuzzleGamePlay {

struct CellMapPair {
    CellMap Item1;  // before (always empty for a refill)
    CellMap Item2;  // after
    bool operator==(const CellMapPair&) const = default;
};

struct ReplayPuzzle_State {
    std::vector<MovePair> movePoint;
    std::vector<CellMapPair> FillBoard;
    std::vector<CellMapPair> EatAll;

    ReplayPuzzle_State Clone() const { return *this; }
    void clear() {
        movePoint.clear();
        FillBoard.clear();
        EatAll.clear();
    }
    bool operator==(const ReplayPuzzle_State&) const = default;
};

}  // namespace PuzzleGamePlay
