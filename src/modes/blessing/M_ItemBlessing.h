#pragma once
// One slot of the garden answer: the blessed hero in it, or a cooldown when `time` is above 0.

#include <cstdint>
#include <string>

struct M_ItemBlessing {
    std::string hashHero;
    std::int16_t position = 0;
    std::string id;
    std::int32_t time = 0;  // seconds of cooldown left; > 0: cooling, no hero
    std::int16_t star = 0;
    std::int16_t level = 0;      // the level while blessed
    std::int16_t old_level = 0;  // the hero's own level
};
