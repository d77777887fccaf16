#pragma once
// An elite boss kind (GameManager::mbossesDic), or a fighter drawn as one.

#include <memory>
#include <string>
#include <vector>

#include "data/M_Character.h"
#include "data/M_Skill.h"

class M_MBoss : public M_Character {
public:
    /// Shared, not copied, by UpdateSkill and by Clone.
    std::shared_ptr<std::vector<M_Skill>> skills = std::make_shared<std::vector<M_Skill>>();

    M_MBoss() { type = C_Enum::CharacterType::MBoss; }
    std::shared_ptr<A_DataCache> Clone() const override { return cloneRecord(*this); }

    /// Takes the skill list of the elite boss kind with this id (or the record's own id when
    /// empty); an unknown id is logged and leaves the skills as they were.
    void UpdateSkill(const std::string& kindId = {});
};
