#pragma once
// One offer of the campaign's star shop (campaign answer 22005): its price in stars and the
// reward it gives.

#include <cstdint>
#include <string>

#include "data/M_ItemRes.h"

struct M_ItemStoreCampaign {
    std::string name;
    M_ItemRes cost;
    M_ItemRes reward;
    std::uint8_t position = 0;
};
