#pragma once
// A celestial beast kind and its skill ids (texts from the celestial skill tables).

#include <string>
#include <vector>

#include "data/M_ItemRes.h"

struct M_CelestialBeast {
    std::string id;
    std::string name;
    std::string description;
    std::vector<std::string> skillID;
    bool is_available = false;
    bool is_selected = false;
    /// The cost of choosing the beast (the summoning tavern's selection box reads the first).
    std::vector<M_ItemRes> itSelect;
};
