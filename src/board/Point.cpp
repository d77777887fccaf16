#include "board/Point.h"

namespace PuzzleGamePlay {

std::string Point::ToString() const {
    return "(" + std::to_string(x) + "," + std::to_string(y) + ")";
}

}  // namespace PuzzleGamePlay
