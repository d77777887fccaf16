#pragma once
// An arena rank and its point range.

#include <string>
#include <vector>

struct M_RankArena {
    std::string id;
    std::string name;
    std::vector<int> range;
};
