#pragma once
// A hero kind from the configuration (GameManager::herosDic): base stats with their growths,
// base star and level, and what the hero screens show.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/M_Character.h"
#include "data/M_Skill.h"

class M_Hero : public M_Character {
public:
    std::string description;
    std::string Class = "201";
    std::string weaponType;
    std::int32_t status = 0;
    std::shared_ptr<std::vector<M_Skill>> skills = std::make_shared<std::vector<M_Skill>>();
    std::string role = "601";
    std::int32_t pos = -1;

    std::shared_ptr<A_DataCache> Clone() const override { return cloneRecord(*this); }
};
