#pragma once
// A configured celestial beast with the player's availability and in-use flags, the skills
// of the last info reply, and the costs to unlock and to select it (read by other screens).

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/M_ItemRes.h"
#include "data/M_Skill.h"
#include "platform/net/ParamObject.h"

struct M_CelestialBeast {
    std::string id;
    std::string name;
    std::string description;
    std::int32_t atk = 0;
    std::int32_t ap = 0;
    std::int32_t crit = 0;
    std::int32_t critd = 0;
    std::int32_t level = 0;
    std::vector<M_Skill> skills;  // as the last info or list reply gave them
    std::vector<std::string> skillID;
    bool is_available = false;  // the player may use the beast
    bool is_selected = false;   // the beast is in use
    std::map<std::int32_t, std::int64_t> lvByExp;
    engine::ParamObject unlock;
    engine::ParamObject select;
    std::vector<M_ItemRes> itUnlock;
    /// The cost of choosing the beast (the summoning tavern's selection box reads the first).
    std::vector<M_ItemRes> itSelect;
};
