// The battle-setup replies: the setup data (16018), the arena team update (16019) and the
// friends' heroes offered as mercenaries (16032).

#include <algorithm>
#include <cmath>

#include "connection/CmdDefine.h"
#include "connection/PacketUtil.h"
#include "heroes/HandleHeroInfo.h"
#include "platform/core/Log.h"
#include "platform/net/ParamObject.h"
#include "shell/GameManager.h"
#include "shell/UiManager.h"

namespace {

using Fighter = std::shared_ptr<M_Character>;

constexpr std::int32_t kMonsterHunt = 2;
constexpr std::int32_t kPercentHp = 10000;  // an enemy's health as a share of 100.00 %

/// An own or friend's hero of a setup list: kind, star, level, power and hash.
Fighter listedFighter(const engine::ParamObject& entry) {
    auto fighter = std::make_shared<M_Character>();
    fighter->type = C_Enum::CharacterType::Hero;
    fighter->id = entry.getText("id");
    fighter->star = entry.getShort("star");
    fighter->level = entry.getShort("level");
    fighter->power = entry.getInt("power");
    fighter->hash = entry.getText("hashH");
    return fighter;
}

std::vector<Fighter> fightersOf(const engine::ParamArray* list, bool mercenaries) {
    std::vector<Fighter> fighters;
    if (!list) return fighters;
    fighters.reserve(list->size());
    for (std::size_t i = 0; i < list->size(); ++i) {
        const engine::ParamObject& entry = list->getObject(i);
        Fighter fighter = listedFighter(entry);
        if (mercenaries)
            fighter->isMercenaries = true;
        else
            fighter->blessing = entry.getBool("blessing");
        fighter->UpdateConfig();
        fighters.push_back(std::move(fighter));
    }
    return fighters;
}

Fighter enemyOf(const engine::ParamObject& entry, std::int32_t typeBattle) {
    auto enemy = std::make_shared<M_Character>();
    enemy->id = entry.getText("id");
    enemy->star = entry.getShort("star");
    enemy->level = entry.getShort("level");
    enemy->power = entry.getInt("power");
    if (const auto hp = entry.tryGetFloat("current_hp")) {
        enemy->max_hp = kPercentHp;
        // A share outside 0..100 % (or not a number) is logged and held to the range.
        const float scaled = std::trunc(*hp * 100.0f);
        if (!(scaled >= 0.0f && scaled <= kPercentHp))
            engine::log::error("battle setup: enemy ", enemy->id, " current_hp ", *hp,
                               " out of range");
        enemy->current_hp =
            std::isnan(scaled)
                ? kPercentHp
                : static_cast<std::int32_t>(std::clamp(scaled, 0.0f, float{kPercentHp}));
    }
    if (const auto element = entry.tryGetText("element")) enemy->element = std::string(*element);
    enemy->UpdateConfig();
    if (typeBattle == kMonsterHunt) enemy->mode = C_Enum::HeroMode::BossMT;
    return enemy;
}

void readEnemies(const engine::ParamArray& team, GameManager& manager) {
    manager.listEnemies.clear();
    for (std::size_t i = 0; i < team.size(); ++i) {
        if (team.isNull(i)) continue;
        manager.listEnemies.push_back(enemyOf(team.getObject(i), manager.typeBattle));
    }
}

std::vector<M_SageSkill::M_Dependent> sageSkillsOf(const engine::ParamArray* list) {
    std::vector<M_SageSkill::M_Dependent> skills;
    if (!list) return skills;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const engine::ParamObject& entry = list->getObject(i);
        skills.push_back({.skill = entry.getText("id"), .level = entry.getInt("level")});
    }
    return skills;
}

std::vector<std::string> textsOf(const engine::ParamObject& params, const char* key) {
    return params.containsKey(key) ? params.getTextArray(key) : std::vector<std::string>{};
}

}  // namespace

void HandleHeroInfo::handleLoadSceneBattleSetup(const engine::ParamObject& params) {
    GameManager* manager = GameManager::instance;
    if (manager) manager->hideLoading();
    BattleSetupScreen& screen = screens.battleSetup;
    if (!screen.exists()) {
        PacketUtil::pushPacket(params);  // taken by the setup screen when it opens
        return;
    }
    // The screen passes a copy of a parked reply: removing the parked ones frees them.
    if (screen.ResetUI) screen.ResetUI();
    if (UiManager::instance) UiManager::instance->showBattleSetUp(true);
    PacketUtil::removePacket(CmdDefine::BTSU_LOAD_HERO);
    if (screen.SetUI) screen.SetUI();
    if (!succeeded(params)) return;

    if (manager) manager->m_listSkillSage = textsOf(params, "sage_current_skill_list");
    BattleSetupData data;
    data.listHash = textsOf(params, "team");
    data.listYourHero = fightersOf(params.tryGetArray("list"), false);
    data.listSageSkills = sageSkillsOf(params.tryGetArray("sage_skill_list"));
    if (params.getBool("if"))
        data.listFriendHero = fightersOf(params.tryGetArray("friendList"), true);
    if (const engine::ParamArray* enemies = params.tryGetArray("e_team"); enemies && manager)
        readEnemies(*enemies, *manager);
    screen.SetDataScreen(data);
    if (screen.SetDataBoxSageSkill) screen.SetDataBoxSageSkill(data.listSageSkills);
}

void HandleHeroInfo::handleGetListFrienHero(const engine::ParamObject& params) {
    const BattleSetupScreen& screen = screens.battleSetup;
    if (params.getShort("ec") != 0) {
        if (screen.exists() && screen.LoadHeroMercenaries) screen.LoadHeroMercenaries({});
        succeeded(params);
        return;
    }
    const Fighters mercenaries = fightersOf(params.tryGetArray("list"), true);
    if (screen.exists() && screen.LoadHeroMercenaries) screen.LoadHeroMercenaries(mercenaries);
}
