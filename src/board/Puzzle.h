#pragma once
// One gem record. Records live in the board's slots; a slot keeps its place in the board order
// while its gem falls, is eaten and refilled, so the slot is the record's identity.

#include "board/Point.h"
#include "board/PuzzleType.h"

namespace PuzzleGamePlay {

struct Puzzle {
    PuzzleType type = PuzzleType::NONE;
    Point location = NoCell;  // its cell, or its parking place (x + 10) once eaten
    PuzzleType TargetTypePuzzle = PuzzleType::NONE;  // a special's element; NONE otherwise

    constexpr Puzzle() = default;
    constexpr Puzzle(Point where, PuzzleType kind, PuzzleType target = PuzzleType::NONE)
        : type(kind), location(where), TargetTypePuzzle(target) {}

    constexpr Puzzle Clone() const { return *this; }
    constexpr bool operator==(const Puzzle&) const = default;

    /// A normal gem's element is its type, a special's is its target type.
    constexpr PuzzleType element() const {
        return checkSpeicalPuzzle(type) ? TargetTypePuzzle : type;
    }
    /// The eaten mark: no kind, no element, parked ten rows up.
    constexpr void markEaten() {
        type = PuzzleType::NONE;
        TargetTypePuzzle = PuzzleType::NONE;
        location = Point(location.x + 10, location.y);
    }
};

/// Same element, as matching sees it; locked and empty cells match nothing.
constexpr bool checkSameTypePuzzleNormal(const Puzzle& p1, const Puzzle& p2) {
    if (checkPuzzleLock(p1.type) || checkPuzzleLock(p2.type)) return false;
    return p1.element() == p2.element();
}

constexpr bool checkSamePuzzle(const Puzzle& p1, const Puzzle& p2) {
    return p1 == p2;
}

/// Exchanges kind and element; locations stay.
constexpr void SwapType(Puzzle& p1, Puzzle& p2) {
    const PuzzleType type = p1.type;
    const PuzzleType target = p1.TargetTypePuzzle;
    p1.type = p2.type;
    p1.TargetTypePuzzle = p2.TargetTypePuzzle;
    p2.type = type;
    p2.TargetTypePuzzle = target;
}

}  // namespace PuzzleGamePlay
