#pragma once
// Blessing-garden slot prices in one currency: first, second, third slot ...

#include <string>
#include <vector>

struct M_CostBlessing {
    std::string idMoney;
    std::vector<int> cost;
};
