#pragma once
// One row of a recycling list of armory smart-craft groups: the units of the group, its number
// of crafts, its position in the plan, its gold price and its check mark.

#include <cstdint>
#include <memory>
#include <vector>

#include "data/M_ItemCache.h"

struct M_SmartItem {
    std::vector<std::shared_ptr<M_ItemCache>> data;
    std::int32_t count = 1;
    std::int32_t idx = 1;
    std::int64_t cost = 0;
    bool isCheck = false;
};
