#pragma once
// A bonus chest that summon points open.

#include <string>
#include <vector>

#include "data/M_ItemRes.h"

struct M_Chest {
    std::string id;
    int cost = 0;  // summon points that open it
    std::vector<M_ItemRes> reward;
};
