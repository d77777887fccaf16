#include "data/M_Character.h"

#include "data/ConfigLookup.h"
#include "data/GameManagerTables.h"
#include "data/M_Boss.h"
#include "data/M_Creep.h"
#include "data/M_MBoss.h"
#include "heroes/M_Hero.h"
#include "platform/core/Log.h"
#include "platform/net/ParamObject.h"

M_Character::M_Character(const engine::ParamObject& fighter) {
    isEx = !fighter.getBool("is_empty");
    if (!isEx) return;
    type = static_cast<C_Enum::CharacterType>(fighter.getInt("char_type"));
    star = fighter.getInt("star");
    level = fighter.getInt("level");
    id = fighter.getText("id");
    actor_id = fighter.getText("actor_id");
    kingdom = fighter.getText("kingdom");
    max_hp = fighter.getInt("max_hp");
    current_hp = fighter.getInt("current_hp");
    max_ep = fighter.getInt("max_ep");
    current_ep = fighter.getInt("current_ep");
    clampEnergy();
    element = fighter.getText("element");
    max_am = max_hp;
    if (fighter.containsKey("shield")) current_am = fighter.getInt("shield");
    if (fighter.getBool("boss_mode")) mode = C_Enum::HeroMode::Boss;
}

void M_Character::Current_ep(std::int32_t value) {
    current_ep = value;
    clampEnergy();
}

void M_Character::clampEnergy() {
    if (current_ep < 0) current_ep = 0;
    if (current_ep > max_ep) current_ep = max_ep;
}

void M_Character::UpdateType() {
    const GameManagerTables* manager = GameManagerTables::instance;
    DATA_FAIL_IF_VOID(!manager, "UpdateType without a game manager: ", id);
    if (config_lookup::find(manager->herosDic, id)) type = C_Enum::CharacterType::Hero;
    if (config_lookup::find(manager->mbossesDic, id)) type = C_Enum::CharacterType::MBoss;
    if (config_lookup::find(manager->bossesDic, id)) type = C_Enum::CharacterType::Boss;
    if (config_lookup::find(manager->creepsDic, id)) type = C_Enum::CharacterType::Creep;
}

void M_Character::UpdateConfig() {
    UpdateType();
    switch (type) {
        case C_Enum::CharacterType::Hero:
            UpdateConfigHero();
            break;
        case C_Enum::CharacterType::Creep:
            UpdateConfigCreep();
            break;
        case C_Enum::CharacterType::MBoss:
            UpdateConfigMBoss();
            break;
        case C_Enum::CharacterType::Boss:
            UpdateConfigBoss();
            break;
        case C_Enum::CharacterType::Sage:
        case C_Enum::CharacterType::Cel:
            break;
    }
}

namespace {

/// The kind record for the id in one of the manager's kind dictionaries, or nullptr (logged
/// with the kind's own error text).
template <class Member>
auto findKind(Member member, const std::string& id, const char* missingText) {
    const GameManagerTables* manager = GameManagerTables::instance;
    const auto* kind = manager ? config_lookup::find(manager->*member, id) : nullptr;
    if (!kind) engine::log::error(missingText, id);
    return kind;
}

}  // namespace

void M_Character::UpdateConfigHero(const std::string& newId) {
    if (!newId.empty()) id = newId;
    if (const auto* kind = findKind(&GameManagerTables::herosDic, id, "_____ID M_Hero:__")) {
        element = kind->element;
        kingdom = kind->kingdom;
        name = kind->name;
    }
}

void M_Character::UpdateConfigMBoss(const std::string& newId) {
    if (!newId.empty()) id = newId;
    if (const auto* kind = findKind(&GameManagerTables::mbossesDic, id, "_____ID M_MBoss:__"))
        name = kind->name;
}

void M_Character::UpdateConfigBoss(const std::string& newId) {
    if (!newId.empty()) id = newId;
    if (const auto* kind = findKind(&GameManagerTables::bossesDic, id, "_____ID M_Boss:__"))
        name = kind->name;
}

void M_Character::UpdateConfigCreep(const std::string& newId) {
    if (!newId.empty()) id = newId;
    if (const auto* kind = findKind(&GameManagerTables::creepsDic, id, "_____ID Creep:__"))
        name = kind->name;
}
