#include "heroes/M_Sage.h"

#include "platform/net/ParamObject.h"

namespace {

M_Magician readActiveSlot(const engine::ParamArray& skills, std::size_t index) {
    M_Magician slot;
    if (skills.isNull(index)) return slot;
    const engine::ParamObject& skill = skills.getObject(index);
    slot.isEx = !skill.getBool("is_empty");
    if (!slot.isEx) return slot;
    slot.sageSkill.type = C_Enum::SageType::Active;
    slot.sageSkill.id = skill.getText("id");
    slot.sageSkill.FLevel = skill.getInt("level");
    slot.max_ep = skill.getInt("max_mana");
    slot.Current_ep(skill.tryGetInt("current_mana").value_or(slot.max_ep));
    return slot;
}

M_Magician readUltimateSlot(const engine::ParamObject& skill, const M_Sage& sage) {
    M_Magician slot;
    slot.sageSkill.type = C_Enum::SageType::Ultimate;
    slot.sageSkill.id = skill.getText("id");
    slot.sageSkill.FLevel = skill.getInt("level");
    slot.max_ep = sage.max_ep;
    slot.Current_ep(sage.current_ep);
    return slot;
}

}  // namespace

M_Sage::M_Sage(const engine::ParamObject& sage) {
    actor_id = sage.getText("actor_id");
    isEx = true;
    max_ep = sage.getInt("max_ep");
    Current_ep(sage.getInt("current_ep"));
    if (const engine::ParamArray* skills = sage.tryGetArray("a_skills")) {
        for (std::size_t i = 0; i < skills->size(); ++i)
            a_skills.push_back(readActiveSlot(*skills, i));
    }
    if (const engine::ParamArray* skills = sage.tryGetArray("u_skills")) {
        for (std::size_t i = 0; i < skills->size(); ++i)
            u_skills.push_back(readUltimateSlot(skills->getObject(i), *this));
    }
}
