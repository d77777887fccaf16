#pragma once
// A battle win condition; `status` says whether the fight met it.

#include <string>

struct M_Condition {
    std::string id;
    std::string desc;
    bool status = false;
};
