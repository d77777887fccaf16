#pragma once
// A special item kind (bag items that are not equipment, gems or fragments).

#include <string>

struct M_ItemSpecial {
    std::string id;
    std::string name;
    bool isUsing = false;  // can be used from the bag
    std::string time;
    std::string desc;  // localisation term of the description: id + "_desc"
    int expFis = 0;    // experience given in an equipment enhancement
};
