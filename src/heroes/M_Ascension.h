#pragma once
// One requirement of ascending a hero to a target star: how many heroes of a kind and star
// are consumed.

#include <string>

struct M_Ascension {
    std::string idType;
    int starTarget = 0;
    int amount = 0;
};
