#pragma once
// A hero kingdom and the price of switching the summoning tavern to it, by money id in table
// order.

#include <string>
#include <utility>

#include "data/OrderedDict.h"

struct M_Kingdom {
    std::string id;
    std::string name;
    int status = 0;
    OrderedDict<std::string, int> costChange;

    M_Kingdom() = default;
    M_Kingdom(std::string id, std::string name) : id(std::move(id)), name(std::move(name)) {}
};
