#pragma once
// One entry of the tower leaderboard: a player (uId, dName, avaId, level, frameId) with the
// floor the row shows and when it was completed.

#include <cstdint>

#include "connection/M_User.h"

class M_UserTower : public M_User {
public:
    std::int16_t floor = 0;
    std::int32_t power = 0;
    /// Unix seconds when `floor` was completed; 0 or less when none.
    std::int32_t time = 0;
    /// Position in the leaderboard from 1; 0 when not in it.
    std::int32_t Ranking = 0;
};
