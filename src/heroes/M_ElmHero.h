#pragma once
// Where the battle screen last placed a fighter: its actor id and position.

#include <string>
#include <utility>

#include "platform/core/Vector.h"

struct M_ElmHero {
    std::string hero;  // the fighter's actor id
    engine::Vec3 pos;

    M_ElmHero() = default;
    M_ElmHero(std::string hero, float x, float y, float z) : hero(std::move(hero)), pos{x, y, z} {}
};
