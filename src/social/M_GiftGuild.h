#pragma once
// A guild gift level: the price of raising it and its rewards.

#include <cstdint>
#include <vector>

#include "data/M_ItemRes.h"

struct M_GiftGuild {
    int level = 0;
    std::int64_t upCost = 0;
    std::vector<M_ItemRes> listReward;
};
