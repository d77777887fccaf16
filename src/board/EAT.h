#pragma once
// One eaten group, as the battle and the combo panel receive it.

#include <cstdint>

#include "board/PointList.h"
#include "board/PuzzleType.h"

namespace PuzzleGamePlay {

struct EAT {
    PointList listLocation;              // the cells removed for this group
    PuzzleType type = PuzzleType::NONE;  // the group's element
    std::uint8_t numberDot = 0;          // gems counted, the cell turned into a special included

    bool operator==(const EAT&) const = default;
};

}  // namespace PuzzleGamePlay
