#include "heroes/HandleHeroInfo.h"

#include "connection/CmdDefine.h"
#include "connection/GameHandleExtension.h"
#include "connection/HandleUserInfo.h"
#include "platform/core/Log.h"
#include "platform/net/ParamObject.h"
#include "shell/GameManager.h"

HandleHeroInfo::Screens HandleHeroInfo::screens;
HandleHeroInfo::Sites HandleHeroInfo::sites;
std::vector<std::shared_ptr<M_Hero>> HandleHeroInfo::heros;
std::map<std::string, std::shared_ptr<M_Hero>> HandleHeroInfo::herosDic;
std::shared_ptr<M_Hero> HandleHeroInfo::_heroInfo = std::make_shared<M_Hero>();
std::vector<std::string> HandleHeroInfo::ids;
std::vector<std::shared_ptr<M_HeroCache>> HandleHeroInfo::listItemOwners;

namespace {

template <class Sink, class... Args>
void tell(const Sink& sink, Args&&... args) {
    if (sink) sink(std::forward<Args>(args)...);
}

}  // namespace

void HandleHeroInfo::registerHandler() {
    GameHandleExtension::registerHandler(ResponseHandler::HandleHeroInfo, &onMessage);
    HandleUserInfo::screens.offlineFight = &onMessage;
}

bool HandleHeroInfo::succeeded(const engine::ParamObject& params) {
    const std::int16_t code = params.getShort("ec");
    if (code == 0) return true;
    if (GameManager::instance) GameManager::instance->showNoti(std::to_string(code), false);
    return false;
}

void HandleHeroInfo::passToSite(const Params& handler, const engine::ParamObject& params,
                                const char* name) {
    if (!handler) {
        engine::log::warn("hero reply ", params.getInt(CmdDefine::CMDID), ": ", name,
                          " is not registered; reply dropped");
        return;
    }
    handler(params);
}

void HandleHeroInfo::onMessage(const engine::ParamObject& params) {
    if (engine::log::enabled(engine::LogChannel::Developer))
        ENGINE_LOG_DEV("hero reply: ", params.dump());
    try {
        switch (params.getInt(CmdDefine::CMDID)) {
            case CmdDefine::USERLH:
                if (succeeded(params)) HandleGetHeross(params);
                return;
            case CmdDefine::STARTLH:
                if (succeeded(params)) getStartLH(params);
                return;
            case CmdDefine::HEROINFO:
                if (succeeded(params)) getHeroInfo(params);
                return;
            case CmdDefine::UPLEVELHERO:
                handleUpLevel(params);
                return;
            case CmdDefine::listItem:
                HandleListEquipment(params);  // read without the error rule
                return;
            case CmdDefine::EQUIP_ITEM:
                if (succeeded(params)) {
                    tell(screens.equipped, params.getText("hashW"));
                } else {
                    tell(screens.equipFailed);
                }
                return;
            case CmdDefine::quickEquipment:
                HandleQuickEquipment(params);
                return;
            case CmdDefine::UNEQUIP_ITEM:
                if (succeeded(params)) {
                    tell(screens.unequipped, params.getText("hashW"));
                } else {
                    tell(screens.unequipFailed);
                }
                return;
            case CmdDefine::quickUnEquipment:
                HandleQuickUnEquipment(params);
                return;
            case CmdDefine::UPCAPLH:
                if (succeeded(params)) {
                    getUpCapacityLH(params);
                } else {
                    tell(screens.bagSizeFailed);
                }
                return;
            case CmdDefine::UNPACKLH:
                if (succeeded(params)) HandleUnEquipAll(params);
                return;
            case CmdDefine::GET_REWARD_STORY:
            case CmdDefine::GET_LIST_ASCENSION:
            case CmdDefine::GET_ASCENSION_PREVIEW:
            case CmdDefine::BATTLE_PVP_OFFLINE:
                succeeded(params);  // a success changes nothing here
                return;
            case CmdDefine::ASCENSION:
                if (succeeded(params)) {
                    tell(screens.ascension, params);
                } else {
                    tell(screens.ascensionFailed);
                }
                return;
            case CmdDefine::SMART_ASCEND:
                if (succeeded(params)) {
                    tell(screens.smartAscend, params);
                } else {
                    tell(screens.smartAscendFailed);
                }
                return;
            case CmdDefine::SUMMON_HERO_INFO:
                handleSummonHeroInfo(params);
                return;
            case CmdDefine::SUMMON_HERO:
            case CmdDefine::SPECIAL_SUMMON:
                handleSummonHero(params);
                return;
            case CmdDefine::BONUS_SUMMON:
                handleBonusSummon(params);
                return;
            case CmdDefine::CHANGE_SUMMON:
                handleChangeElementAndKingdom(params);
                return;
            case CmdDefine::BTSU_LOAD_HERO:
                handleLoadSceneBattleSetup(params);
                return;
            case CmdDefine::BTSU_UPDATE_TEAM:
                handleUpdateTeam(params);
                return;
            case CmdDefine::GET_LIST_FRIEND_HERO:
                handleGetListFrienHero(params);
                return;
            case CmdDefine::LOAD_SCENE_BLESSING:
                passToSite(sites.handleLoadSceneMirageGarden, params, "the blessing garden");
                return;
            case CmdDefine::BLESSING_HERO:
                passToSite(sites.handleBlessingHero, params, "the blessing garden");
                return;
            case CmdDefine::REMOVE_BLESSING:
                passToSite(sites.handleRemoveBlessingHero, params, "the blessing garden");
                return;
            case CmdDefine::LoadSceneResetHero:
                passToSite(sites.handleGetLoadSceneResetHero, params, "the retirement cottage");
                return;
            case CmdDefine::ResetHero:
                passToSite(sites.handleResetHero, params, "the retirement cottage");
                return;
            case CmdDefine::LoadSceneRetireHero:
                passToSite(sites.handleGetLoadSceneRetireHero, params, "the retirement cottage");
                return;
            case CmdDefine::RetireHero:
                passToSite(sites.handleRetireHero, params, "the retirement cottage");
                return;
            case CmdDefine::SwitchAutoRetireHero:
                passToSite(sites.handleSwitchAutoRetire, params, "the retirement cottage");
                return;
            case CmdDefine::REMOVE_COOLDOWN_BLESSING:
                passToSite(sites.RemoveCooldownBlessing, params, "the blessing garden");
                return;
            case CmdDefine::OPEN_SLOT_MIRAGE_GARDEN:
                passToSite(sites.OpenSlotBlessing, params, "the blessing garden");
                return;
        }
    } catch (const engine::ParamReadError& error) {
        engine::log::error("hero reply: ", error.what());
    }
}

void HandleHeroInfo::handleUpLevel(const engine::ParamObject& params) {
    if (params.getShort("ec") != 0) {
        tell(screens.heroLevelUp, std::int16_t{0});
        succeeded(params);
        tell(screens.levelUpReleased);
        return;
    }
    tell(screens.heroLevelUp, params.getShort("level"));
}

void HandleHeroInfo::HandleQuickEquipment(const engine::ParamObject& params) {
    if (params.getShort("ec") != 0) {
        tell(screens.quickEquipFailed);
        succeeded(params);
        return;
    }
    std::vector<std::pair<std::string, std::string>> equipped;
    const engine::ParamArray& list = params.getArray("equip");
    equipped.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const engine::ParamObject& entry = list.getObject(i);
        equipped.emplace_back(entry.getText("hash"), entry.getText("id"));
    }
    tell(screens.quickEquipped, equipped);
}

void HandleHeroInfo::HandleQuickUnEquipment(const engine::ParamObject& params) {
    if (params.getShort("ec") != 0) {
        tell(screens.quickUnequipFailed);
        succeeded(params);
        return;
    }
    tell(screens.quickUnequipped);
}

void HandleHeroInfo::getUpCapacityLH(const engine::ParamObject& params) {
    tell(screens.bagSize, params.getShort("maxBagHero"));
    if (GameManager::instance) GameManager::instance->showNoti("S1002", false);
}

void HandleHeroInfo::HandleUnEquipAll(const engine::ParamObject&) {
    tell(screens.unequipAll);
    if (GameManager::instance) GameManager::instance->showNoti("S1003", false);
}

void HandleHeroInfo::handleUpdateTeam(const engine::ParamObject& params) {
    if (succeeded(params)) tell(screens.arenaFormation, params);
}
