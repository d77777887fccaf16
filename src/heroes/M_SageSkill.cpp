#include "heroes/M_SageSkill.h"

#include "data/GameManagerTables.h"
#include "platform/core/Log.h"

M_SageSkill::M_SageSkill(const std::string& skillId) {
    UpdateById(skillId);
}

bool M_SageSkill::UpdateById(const std::optional<std::string>& skillId) {
    if (skillId) id = *skillId;
    const GameManagerTables* tables = GameManagerTables::instance;
    const std::shared_ptr<M_SageSkill>* found = tables ? tables->sageSkillDics.find(id) : nullptr;
    DATA_FAIL_IF(!found || !*found, false, "sage skill \"", engine::log::outside(id),
                 "\" is not in the skill tree");
    const M_SageSkill& configured = **found;
    column = configured.column;
    type = configured.type;
    msps = configured.msps;
    name = configured.name;
    desc = configured.desc;
    return true;
}

std::shared_ptr<M_SageSkill> M_SageSkill::Clone() const {
    return std::make_shared<M_SageSkill>(*this);
}
