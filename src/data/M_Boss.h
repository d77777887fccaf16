#pragma once
// A boss kind (GameManager::bossesDic).

#include <memory>
#include <vector>

#include "data/M_Character.h"
#include "data/M_Skill.h"

class M_Boss : public M_Character {
public:
    std::shared_ptr<std::vector<M_Skill>> skills = std::make_shared<std::vector<M_Skill>>();

    M_Boss() { type = C_Enum::CharacterType::Boss; }
    std::shared_ptr<A_DataCache> Clone() const override { return cloneRecord(*this); }
};
