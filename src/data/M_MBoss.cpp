#include "data/M_MBoss.h"

#include "data/ConfigLookup.h"
#include "data/GameManagerTables.h"
#include "platform/core/Log.h"

void M_MBoss::UpdateSkill(const std::string& kindId) {
    const std::string& lookup = kindId.empty() ? id : kindId;
    const GameManagerTables* manager = GameManagerTables::instance;
    const auto* kind = manager ? config_lookup::find(manager->mbossesDic, lookup) : nullptr;
    DATA_FAIL_IF_VOID(!kind, "elite boss kind missing for its skills: ", lookup);
    skills = kind->skills;
}
