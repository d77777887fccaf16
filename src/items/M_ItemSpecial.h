#pragma once
// A special item kind (bag items that are not equipment, gems or fragments; the hammers of
// the enhancement use it too), with the count held where it is shown.

#include <cstdint>
#include <string>

struct M_ItemSpecial {
    std::string id;
    std::string name;
    bool isUsing = false;  // can be used from the bag
    bool isView = false;
    std::string desc;  // localisation term of the description: id + "_desc"
    std::string time;
    std::int64_t amount = 0;  // count held
    int expFis = 0;           // experience given in an equipment enhancement
};
