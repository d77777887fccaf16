#include "items/BagSendUtil.h"

#include <limits>

#include "connection/CmdDefine.h"
#include "data/M_ItemCache.h"
#include "data/ServerRequests.h"
#include "platform/core/Log.h"
#include "platform/net/ParamArray.h"
#include "platform/net/ParamObject.h"

namespace {

engine::ParamObject command(std::int32_t cmdid) {
    engine::ParamObject request;
    request.putInt("cmdid", cmdid);
    return request;
}

void send(const engine::ParamObject& request) {
    ServerRequests::send("bag", request);
}

void sendListRequest(std::int32_t cmdid, const char* logText) {
    send(command(cmdid));
    engine::log::info(logText);
}

/// A stack's amount as the Int the server reads; larger stacks are clamped (logged).
std::int32_t wireCount(std::int64_t amount) {
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    DATA_FAIL_IF(amount > kMax, kMax, "bag request: stack of ", amount, " sent as ", kMax);
    return static_cast<std::int32_t>(amount);
}

/// {hashKey: hash as long text, countKey: count} per entry.
engine::ParamArray countList(const std::vector<BagSendUtil::Count>& entries, const char* keyName,
                             const char* countName, bool shortKey) {
    engine::ParamArray list;
    list.reserve(entries.size());
    for (const BagSendUtil::Count& entry : entries) {
        engine::ParamObject row;
        if (shortKey) {
            row.putText(keyName, entry.key);
        } else {
            row.putLongText(keyName, entry.key);
        }
        row.putInt(countName, entry.count);
        list.addObject(std::move(row));
    }
    return list;
}

/// {"hash": hash, "count": amount} per item record.
engine::ParamArray itemList(const BagSendUtil::Items& items) {
    engine::ParamArray list;
    list.reserve(items.size());
    for (const auto& item : items) {
        if (!item) continue;
        engine::ParamObject row;
        row.putLongText("hash", item->hash);
        row.putInt("count", wireCount(item->amount));
        list.addObject(std::move(row));
    }
    return list;
}

void sendWithText(std::int32_t cmdid, const char* key, const std::string& value) {
    engine::ParamObject request = command(cmdid);
    request.putLongText(key, value);
    send(request);
}

}  // namespace

void BagSendUtil::RequetsItemInfo(const std::string& hash) {
    sendWithText(CmdDefine::ITEMINFO, "hashW", hash);
}

void BagSendUtil::RequetsUpgradeItemInfo(const std::string& hash) {
    sendWithText(CmdDefine::UPGRADEITEMINFO, "hashW", hash);
}

void BagSendUtil::RequestGetGems() {
    sendListRequest(CmdDefine::GETLISTGEMINBAG, "Cache: Request Get Gems");
}

void BagSendUtil::RequestUpgrageItem(const std::vector<Count>& listItems,
                                     const std::vector<Count>& listHammers,
                                     const std::string& hash) {
    engine::ParamObject request = command(CmdDefine::UPGRADE_ITEM);
    request.putArray("listW", countList(listItems, "hashW", "countW", false));
    request.putArray("list", countList(listHammers, "id", "amount", false));
    request.putLongText("hashW", hash);
    send(request);
}

void BagSendUtil::RequestADDGEMINITEM(const std::string& hashW, const std::string& hashS,
                                      std::int32_t posS) {
    engine::ParamObject request = command(CmdDefine::ADDGEMINITEM);
    request.putLongText("hashW", hashW);
    request.putLongText("hashS", hashS);
    request.putInt("position", posS);
    send(request);
}

void BagSendUtil::RequestREMOVEGEMINITEM(const std::string& hashW, std::int32_t posS) {
    engine::ParamObject request = command(CmdDefine::REMOVEGEMINITEM);
    request.putLongText("hash", hashW);
    request.putInt("position", posS);
    send(request);
}

void BagSendUtil::RequestquickUnequipStone(const std::string& hashw) {
    sendWithText(CmdDefine::quickUnEquipStone, "hashW", hashw);
}

void BagSendUtil::RequestListItem() const {
    send(command(CmdDefine::LISTITEMBS));
}

void BagSendUtil::RequestArmoryItem(const Items& items) const {
    engine::ParamObject request = command(CmdDefine::ARMORYITEM);
    request.putArray("list", itemList(items));
    send(request);
}

void BagSendUtil::RequestGetGemWorkInfo() {
    send(command(CmdDefine::GEMWORKINFO));
}

void BagSendUtil::RequestUpgrageGem(const std::string& hash) {
    engine::ParamObject request = command(CmdDefine::GEMFISSION);
    request.putText("hash", hash);
    send(request);
}

void BagSendUtil::RequestGetSPItems() {
    sendListRequest(CmdDefine::GETLISTITEMSPECIAL, "Cache: Request Get SPItems");
}

void BagSendUtil::RequestGetFragments() {
    sendListRequest(CmdDefine::GITLISTPIECEINBAG, "Cache: Request Get Fragments");
}

void BagSendUtil::RequestUsedItemSpecial(std::int32_t numb, const std::string& id) {
    engine::ParamObject request = command(CmdDefine::USEDITEMSPECIAL);
    request.putLongText("id", id);
    request.putInt("amount", numb);
    send(request);
}

void BagSendUtil::RequestUsedFragment(std::int32_t numb, const std::string& id) {
    engine::ParamObject request = command(CmdDefine::USED_FRAGMENT);
    request.putLongText("id", id);
    request.putInt("count", numb);
    send(request);
}

void BagSendUtil::RequestGetMoneys() {
    sendListRequest(CmdDefine::GET_LIST_MONEY, "Cache: Request Get Moneys");
}

void BagSendUtil::RequestQuickGemEquip(const std::string& hash) {
    sendWithText(CmdDefine::QUICK_GEM_EQUIP, "hash", hash);
}

void BagSendUtil::RequestSmartGemCrafting(const std::vector<Count>& list) {
    engine::ParamObject request = command(CmdDefine::SMART_GEM_CRAFTING);
    request.putArray("list", countList(list, "hash", "count", true));
    send(request);
}

void BagSendUtil::RequestSmartArmoryItem(const std::vector<Items>& groups) const {
    engine::ParamObject request = command(CmdDefine::SMART_ARMORY_ITEM);
    engine::ParamArray list;
    list.reserve(groups.size());
    for (const Items& group : groups) list.addArray(itemList(group));
    request.putArray("list", std::move(list));
    send(request);
}

void BagSendUtil::RequestGetEquips() {
    sendListRequest(CmdDefine::GET_LIST_ITEMS_IN_BAG, "Cache: Request Get Equips");
}

void BagSendUtil::RequestGetListStonesInBag() {
    send(command(CmdDefine::GET_LIST_GEMS_IN_BAG));
}

void BagSendUtil::RequestGetEnergyInfo() {
    send(command(CmdDefine::GET_ENERGY_INFO));
}

void BagSendUtil::RequestBuyEnergy(const std::string& id) {
    engine::ParamObject request = command(CmdDefine::BUY_ENERGY);
    request.putText("id", id);
    send(request);
}
