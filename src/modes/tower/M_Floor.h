#pragma once
// One floor row's data in the Tower of Time: its number, enemy team, rewards and state.

#include <cstdint>
#include <memory>
#include <vector>

#include "data/M_Character.h"
#include "data/M_ItemRes.h"

class M_Floor {
public:
    enum class FloorState : std::int32_t { Completed = 0, Challenge = 1, Locked = 2 };

    std::int32_t id = 0;
    std::vector<M_Character> listEnemy;
    std::vector<M_ItemRes> listItem;
    FloorState floorState = FloorState::Locked;
};
