#pragma once
// A summon banner: prices per currency for one and ten summons, and rates by rarity.

#include <string>

#include "data/OrderedDict.h"

struct M_Banner {
    std::string id;
    std::string desc;
    std::string type;
    OrderedDict<std::string, OrderedDict<std::string, int>> money;  // money id → "1"/"10" → price
    OrderedDict<int, double> rate;                                  // rarity → percent
    long long time = 0;
    int SMtype = 0;
    bool FreeAble = false;
};
