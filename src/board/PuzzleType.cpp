#include "board/PuzzleType.h"

namespace PuzzleGamePlay {

const char* puzzleTypeName(PuzzleType t) {
    switch (t) {
        case PuzzleType::NONE:
            return "NONE";
        case PuzzleType::FIRE:
            return "FIRE";
        case PuzzleType::FOREST:
            return "FOREST";
        case PuzzleType::ICE:
            return "ICE";
        case PuzzleType::LIGHTING:
            return "LIGHTING";
        case PuzzleType::GROUND:
            return "GROUND";
        case PuzzleType::Bomb:
            return "Bomb";
        case PuzzleType::Set:
            return "Set";
        case PuzzleType::LOCK_100:
            return "LOCK_100";
    }
    return "?";
}

const char* elementColourOf(PuzzleType element) {
    switch (element) {
        case PuzzleType::FIRE:
            return "red";
        case PuzzleType::FOREST:
            return "green";
        case PuzzleType::ICE:
            return "blue";
        case PuzzleType::LIGHTING:
            return "yellow";
        case PuzzleType::GROUND:
            return "purple";
        default:
            return nullptr;
    }
}

}  // namespace PuzzleGamePlay
