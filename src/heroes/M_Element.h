#pragma once
// A hero element and the price of switching the summoning tavern to it, by money id in table
// order.

#include <string>
#include <utility>

#include "data/OrderedDict.h"

struct M_Element {
    std::string id;
    std::string name;
    OrderedDict<std::string, int> costChange;

    M_Element() = default;
    M_Element(std::string id, std::string name) : id(std::move(id)), name(std::move(name)) {}
};
