#pragma once
// A hero kingdom and the price of switching a hero to it, by money id in table order.

#include <string>

#include "data/OrderedDict.h"

struct M_Kingdom {
    std::string id;
    std::string name;
    int status = 0;
    OrderedDict<std::string, int> costChange;
};
