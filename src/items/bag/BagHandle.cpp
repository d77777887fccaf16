#include "items/bag/BagHandle.h"

#include <string>

#include "connection/CmdDefine.h"
#include "platform/core/Log.h"
#include "platform/net/ParamObject.h"
#include "shell/GameManager.h"

bool BagHandle::succeeded(const engine::ParamObject& params, bool showToast) {
    const std::int16_t code = params.getShort("ec");
    if (code == 0) return true;
    if (showToast && GameManager::instance)
        GameManager::instance->showNoti(std::to_string(code), false);
    return false;
}

void BagHandle::onMessage(const engine::ParamObject& params) {
    try {
        switch (params.getInt(CmdDefine::CMDID)) {
            case CmdDefine::CHANGE_MONEY:
                handleChangeMoney(params);
                break;
            case CmdDefine::ITEMINFO:
                handleItemInfo(params);
                break;
            case CmdDefine::UPGRADEITEMINFO:
                handleUpgradeItemInfo(params);
                break;
            case CmdDefine::GETLISTGEMINBAG:
                HandleGetGems(params);
                break;
            case CmdDefine::UPGRADE_ITEM:
                handleUpgradeInfo(params);
                break;
            case CmdDefine::ADDGEMINITEM:
                HandleEquipGem(params);
                break;
            case CmdDefine::REMOVEGEMINITEM:
                HandleRemoveGem(params);
                break;
            case CmdDefine::INFOMONEY:
                getInfoMoney(params);
                break;
            case CmdDefine::LISTITEMBS:
                getListItemBS(params);
                break;
            case CmdDefine::ARMORYITEM:
                getArmoryItem(params);
                break;
            case CmdDefine::GEMFISSION:
                handleGemFission(params);
                break;
            case CmdDefine::GETLISTITEMSPECIAL:
                HandleGetSPItems(params);
                break;
            case CmdDefine::GITLISTPIECEINBAG:
                HandleGetFragments(params);
                break;
            case CmdDefine::USEDITEMSPECIAL:
                handleRequestUsedItemSpecial(params);
                break;
            case CmdDefine::USED_FRAGMENT:
                handleUsedFragment(params);
                break;
            case CmdDefine::GET_LIST_MONEY:
                HandleGetMoneys(params);
                break;
            case CmdDefine::QUICK_GEM_EQUIP:
                handleQuickGemEquip(params);
                break;
            case CmdDefine::SMART_GEM_CRAFTING:
                handleSmartGemCraffting(params);
                break;
            case CmdDefine::SMART_ARMORY_ITEM:
                handleSmartArmoryItem(params);
                break;
            case CmdDefine::GET_LIST_ITEMS_IN_BAG:
                HandleGetEquips(params);
                break;
            case CmdDefine::GET_ENERGY_INFO:
                handleGetEnergyInfo(params);
                break;
            case CmdDefine::BUY_ENERGY:
                handleBuyEnergy(params);
                break;
            default:
                break;  // 20008, 20012, 20026 and unknown numbers
        }
    } catch (const engine::ParamReadError& error) {
        engine::log::error("bag reply: ", error.what());
    }
}

void BagHandle::handleItemInfo(const engine::ParamObject& params) {
    succeeded(params);
}

void BagHandle::getInfoMoney(const engine::ParamObject& params) {
    succeeded(params);
}
