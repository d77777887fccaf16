#pragma once
// One attempt of the player at a dark-gate boss: when, and its score (total damage in the
// dark realm, total deaths in the endless night).

#include <cstdint>

struct M_History {
    /// Unix time in seconds.
    std::int32_t time = 0;
    std::int64_t point = 0;
};
