#pragma once
// One stat-bonus line of a kingdom or element bonus (configuration only; no formula reads it).

#include <string>

struct Statbuff {
    std::string attr;
    std::string rate;
};
