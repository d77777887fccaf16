#pragma once
// Gem kinds and the kind tests every board rule uses.

#include <cstdint>

namespace PuzzleGamePlay {

enum class PuzzleType : std::int8_t {
    NONE = -1,  // eaten cell, or a cell without a gem
    FIRE = 0,
    FOREST = 1,
    ICE = 2,
    LIGHTING = 3,
    GROUND = 4,
    Bomb = 10,  // from a line of four; carries an element
    Set = 11,   // from a line of five or more or a crossing; carries an element
    LOCK_100 = 100,
};

constexpr bool checkNormalPuzzle(PuzzleType t) {
    return t >= PuzzleType::FIRE && t <= PuzzleType::GROUND;
}
constexpr bool checkSpeicalPuzzle(PuzzleType t) {
    return t == PuzzleType::Bomb || t == PuzzleType::Set;
}
/// Never starts a match, never swapped, never falls.
constexpr bool checkPuzzleLock(PuzzleType t) {
    return t == PuzzleType::NONE || t == PuzzleType::LOCK_100;
}
/// Whether an integer from outside (board arrays, replays) names a kind.
constexpr bool isKnownPuzzleType(int value) {
    return value == -1 || (value >= 0 && value <= 4) || value == 10 || value == 11 || value == 100;
}

const char* puzzleTypeName(PuzzleType t);
/// The colour an element's bolts and hit flashes animate in ("red" for FIRE); null otherwise.
const char* elementColourOf(PuzzleType element);

}  // namespace PuzzleGamePlay
