#pragma once
// A hero element and the price of switching a hero to it, by money id in table order.

#include <string>

#include "data/OrderedDict.h"

struct M_Element {
    std::string id;
    std::string name;
    OrderedDict<std::string, int> costChange;
};
