#pragma once
// A player standing at a milestone stage, from the "wol" answers: the profile fields the rows
// show, the stage, the player's challenge state and which of the two rewards it pays.

#include <cstdint>
#include <string>

struct M_UserMilestone {
    /// -1: nobody has reached the stage.
    std::int64_t uId = -1;
    std::string uName;
    std::string avaId;
    std::int64_t level = 0;
    std::int32_t frameId = 0;
    std::int32_t typeMilestone = -1;
    /// A C_Enum::STATUS_CHALLENGER value; -1 before any answer.
    std::int32_t statusMilestone = -1;
    /// 1 pays reward1, any other value reward2.
    std::int32_t saveReward = 0;
};
