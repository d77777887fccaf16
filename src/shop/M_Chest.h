#pragma once
// A bonus chest that summon points fill.

#include <cstdint>
#include <string>
#include <vector>

#include "data/M_ItemRes.h"

struct M_Chest {
    std::string id;
    std::int32_t cost = 0;  // summon points that fill it
    std::vector<M_ItemRes> reward;
};
