#pragma once
// The kinds of a server action node (5 is not a value).

#include <cstdint>

enum class idAction : std::int32_t {
    SKILLING = 0,
    BEATEN = 1,
    APPLY_EFFECT = 2,
    REMOVED_EFFECT = 3,
    DODGE = 4,
    DIE = 6,
    HEALTH_CHANGE = 7,
    ENERGY_CHANGE = 8,
    TANK = 9,
    RETURN = 10,
    ARMOR_CHANGE = 11,
};
