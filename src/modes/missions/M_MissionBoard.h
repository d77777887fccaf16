#pragma once
// The board-level mission configuration: refresh level, timings and the mission and
// completion lists as pairs of 16-bit numbers. The board keeps a slot for it; nothing fills it.

#include <cstdint>
#include <utility>
#include <vector>

struct M_MissionBoard {
    using Pairs = std::vector<std::pair<std::int16_t, std::int16_t>>;

    std::int16_t level = 0;
    std::int16_t time = 0;
    std::int16_t freeR = 0;
    std::int16_t adsR = 0;
    Pairs upLevel;
    Pairs mission;
    Pairs listMissionComplete;
};
