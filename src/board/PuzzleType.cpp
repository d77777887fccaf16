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

}  // namespace PuzzleGamePlay
