#pragma once
// An arena reward tier by place and range.

#include <vector>

#include "data/M_ItemRes.h"

struct M_IArenaReward {
    std::vector<int> top;
    std::vector<int> range;
    std::vector<M_ItemRes> rewards;
};
