#pragma once
// A creep (ordinary monster) kind (GameManager::creepsDic).

#include <memory>
#include <vector>

#include "data/M_Character.h"
#include "data/M_Skill.h"

class M_Creep : public M_Character {
public:
    std::shared_ptr<std::vector<M_Skill>> skills = std::make_shared<std::vector<M_Skill>>();

    M_Creep() { type = C_Enum::CharacterType::Creep; }
    std::shared_ptr<A_DataCache> Clone() const override { return cloneRecord(*this); }
};
