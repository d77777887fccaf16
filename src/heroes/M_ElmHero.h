#pragma once
// One target position of the board's energy orbs: a fighter's actor id and the world
// position of its anchor.

#include <string>
#include <utility>

#include "platform/core/Vector.h"

struct M_ElmHero {
    std::string hero;
    engine::Vec3 pos;

    M_ElmHero() = default;
    M_ElmHero(std::string actorId, float x, float y, float z)
        : hero(std::move(actorId)), pos{x, y, z} {}
};
