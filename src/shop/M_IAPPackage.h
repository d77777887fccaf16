#pragma once
// One real-money package: the server's counts, completed from the package configuration
// (rewards, cost, text) by id.

#include <cstdint>
#include <string>
#include <vector>

#include "data/M_ItemRes.h"

struct M_IAPPackage {
    /// How a package is paid for.
    enum class FreeType : std::int32_t { NONE = 0, Free = 1, Ads = 2 };

    std::string id;           // a store product id, or an id the server and the configuration share
    float cost = 0;           // 0 free, below 0 watch an ad, above 0 the price in dollars
    std::int32_t exsist = 0;  // only its sign is used
    std::int32_t refresh = 0;  // seconds until the server refreshes the tab's offer
    std::int32_t maxBuy = 0;   // purchases left; negative: no limit
    bool canBuy = false;       // not used
    bool isSale = false;       // the "_sale" product applies
    std::string Desc;
    FreeType freeType = FreeType::NONE;
    std::vector<M_ItemRes> listItem;
};
