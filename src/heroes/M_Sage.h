#pragma once
// A fight's sage or celestial beast, read from the join packet's "sage" or "celestial" object:
// the fighter fields the battle uses (actor id, type, team) and its active and ultimate slots.

#include <vector>

#include "data/M_Character.h"
#include "heroes/M_Magician.h"

namespace engine {
class ParamObject;
}

class M_Sage : public M_Character {
public:
    std::vector<M_Magician> a_skills;  // the active slots, in array order (null: empty slot)
    std::vector<M_Magician> u_skills;  // the ultimate slots

    M_Sage() = default;
    /// "actor_id"; "a_skills" elements null or {"is_empty", "level", "id", "max_mana",
    /// "current_mana" (default "max_mana")}; "u_skills" {"level", "id"} with the object's own
    /// "max_ep" and "current_ep". A key of another kind throws engine::ParamReadError.
    explicit M_Sage(const engine::ParamObject& sage);

    std::shared_ptr<A_DataCache> Clone() const override { return cloneRecord(*this); }
};
