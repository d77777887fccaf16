#pragma once
// One offer of a seasonal exchange (event answer 36001). The screens read only the first
// reward and the first cost; one purchase costs the first cost's amount.

#include <cstdint>
#include <string>
#include <vector>

#include "data/M_ItemRes.h"

class M_EventXmas {
public:
    std::string id;
    std::int32_t buy = 0;  // bought so far
    std::int32_t max = 0;  // the purchase limit
    std::vector<M_ItemRes> reward;
    std::vector<M_ItemRes> cost;

    std::int32_t remaining() const { return max - buy; }
    /// nullptr when the offer lists none.
    const M_ItemRes* firstReward() const { return reward.empty() ? nullptr : &reward.front(); }
    const M_ItemRes* firstCost() const { return cost.empty() ? nullptr : &cost.front(); }
};
