#pragma once
// A skill of an owned hero.

#include <cstdint>
#include <string>

struct M_SkillCache {
    std::string id;
    std::string name;
    std::int32_t levels = 1;
};
