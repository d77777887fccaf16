#pragma once
// A summon banner: prices per currency for one and ten summons, and rates by rarity.

#include <cstdint>
#include <string>

#include "data/OrderedDict.h"

struct M_Banner {
    std::string id;           // "0" normal, "1" element, "2" kingdom, "3" friendship
    std::int32_t time = 0;    // seconds given by the tavern info; stored, not shown
    std::int32_t SMtype = 0;  // count of the summon last started from it: 1 or 10
    bool FreeAble = false;
    std::string type;  // "1" element banner, "2" kingdom banner: their cards offer a change
    std::string desc;
    OrderedDict<std::string, OrderedDict<std::string, std::int32_t>>
        money;                               // id → "1"/"10" → price
    OrderedDict<std::int32_t, double> rate;  // star → percent
};
