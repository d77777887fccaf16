#pragma once
// A mission of the mission board: one offered mission (all fields, from the board's 29001
// answer) or a row of the mission configuration (only `id` and `star`).

#include <cstdint>
#include <string>
#include <vector>

#include "data/M_ItemRes.h"

struct M_Mission {
    /// The offered mission's instance id, sent back in every request.
    std::string hash;
    /// The mission kind: the configuration's key.
    std::string id;
    /// Shown as received.
    std::string name;
    std::uint8_t star = 0;
    /// Play seconds of the puzzle.
    std::int32_t timeTarget = 0;
    /// Score goal of the puzzle, in points.
    std::int32_t pointTarget = 0;
    /// Attempts shown on the row.
    std::int32_t attempt = 0;
    std::vector<M_ItemRes> listReward;
};
