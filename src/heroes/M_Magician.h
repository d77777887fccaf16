#pragma once
// One skill slot of a fighting sage or celestial beast: its skill and its energy.

#include <algorithm>
#include <cstdint>

#include "heroes/M_SageSkill.h"

struct M_Magician {
    M_SageSkill sageSkill;
    std::int32_t current_ep = 0;
    std::int32_t max_ep = 1;
    bool isEx = false;  // the slot holds a skill

    std::int32_t Current_ep() const { return current_ep; }
    /// Raised to at least 0, then lowered to at most max_ep.
    void Current_ep(std::int32_t value) { current_ep = std::min(std::max(value, 0), max_ep); }
};
