// Equipment enhancement, gem sockets, the armory and the gem works: replies that reach those
// screens through BagHandle::screens.

#include <string>
#include <vector>

#include "connection/LoadingManager.h"
#include "data/CacheManager.h"
#include "items/bag/BagHandle.h"
#include "items/bag/BagReplyReading.h"
#include "platform/net/ParamObject.h"

namespace {

/// The equipment objects of the array `key`.
BagHandle::Items readItems(const engine::ParamObject& params, const char* key) {
    BagHandle::Items items;
    bag_reply::forEachEntry(params, key, "equipment", [&](const engine::ParamObject& entry) {
        items.push_back(std::make_shared<M_ItemCache>(entry));
    });
    return items;
}

/// A fodder item of the enhancement info: its exp when fed, and its gems by kind only.
std::shared_ptr<M_ItemCache> fodderItem(const engine::ParamObject& entry) {
    auto item = std::make_shared<M_ItemCache>();
    item->exp = entry.getInt("fisW");
    item->hash = entry.getText("hashW");
    item->id = entry.getText("idW");
    item->lv = entry.getInt("levelW");
    item->star = entry.getInt("starW");
    item->amount = entry.getInt("countW");
    bag_reply::forEachEntry(entry, "listS", "socketed gem", [&](const engine::ParamObject& gem) {
        auto record = std::make_shared<M_GemCache>();
        record->id = gem.getText("id");
        item->ListNgoc->push_back(std::move(record));
    });
    return item;
}

M_ItemSpecial material(const engine::ParamObject& entry) {
    M_ItemSpecial hammer;
    hammer.id = entry.getText("id");
    hammer.amount = entry.getInt("amount");
    return hammer;
}

}  // namespace

void BagHandle::handleUpgradeItemInfo(const engine::ParamObject& params) {
    if (!succeeded(params)) {
        if (LoadingManager::Instance) LoadingManager::Instance->Hide();
        return;
    }
    const std::int32_t exp = params.getInt("expWU");
    std::vector<M_ItemSpecial> hammers;
    bag_reply::forEachEntry(
        params, "list_hammer", "material",
        [&](const engine::ParamObject& entry) { hammers.push_back(material(entry)); });
    Items fodder;
    bag_reply::forEachEntry(params, "listW", "fodder item", [&](const engine::ParamObject& entry) {
        fodder.push_back(fodderItem(entry));
    });
    if (screens.enhancementSetData) screens.enhancementSetData(exp, fodder, hammers);
}

void BagHandle::handleUpgradeInfo(const engine::ParamObject& params) {
    if (!succeeded(params)) {
        if (screens.enhancementRefused) screens.enhancementRefused();
        return;
    }
    std::vector<M_ItemSpecial> hammers;
    bag_reply::forEachEntry(params, "list", "enhancement result",
                            [&](const engine::ParamObject& entry) {
                                const std::string& id = entry.getText("id");
                                if (id.find("RES") != std::string::npos) {
                                    hammers.push_back(material(entry));
                                    return;
                                }
                                const std::string& hash = entry.getText("hash");
                                const auto* stored = CacheManager::Gems.Dict();
                                if (stored && stored->contains(hash)) {
                                    auto one = std::make_shared<M_GemCache>();
                                    one->hash = hash;
                                    CacheManager::Gems.Add(one);
                                } else if (screens.enhancementGem) {
                                    if (auto freed = screens.enhancementGem(hash))
                                        CacheManager::Gems.Add(freed);
                                }
                            });
    if (screens.enhancementAddHammer) screens.enhancementAddHammer(hammers);
}

void BagHandle::HandleEquipGem(const engine::ParamObject& params) {
    if (!succeeded(params)) {
        if (screens.itemsInfoGemRefused) screens.itemsInfoGemRefused();
        return;
    }
    if (screens.itemsInfoGemEquip) screens.itemsInfoGemEquip(params.getText("hashS"));
}

void BagHandle::HandleRemoveGem(const engine::ParamObject& params) {
    if (!succeeded(params)) return;
    if (screens.itemsInfoGemRemove) screens.itemsInfoGemRemove(params.getText("hashS"));
}

void BagHandle::getListItemBS(const engine::ParamObject& params) {
    if (!succeeded(params)) return;
    readItems(params, "listW");  // read and not used further
}

void BagHandle::getArmoryItem(const engine::ParamObject& params) {
    if (!succeeded(params)) {
        if (screens.armoryRefused) screens.armoryRefused();
        return;
    }
    auto crafted = std::make_shared<M_ItemCache>(params.getObject("equip"));
    if (screens.armoryItem) screens.armoryItem(crafted);
}

void BagHandle::handleGemFission(const engine::ParamObject& params) {
    if (!succeeded(params)) {
        if (screens.gemWorksFilter) screens.gemWorksFilter();
        return;
    }
    if (screens.gemWorksNewGem) screens.gemWorksNewGem(params.getText("stone"));
}

void BagHandle::handleQuickGemEquip(const engine::ParamObject& params) {
    if (!succeeded(params)) return;
    const std::string& hash = params.getText("hash");
    if (hash.empty()) return;
    auto gem = std::make_shared<M_GemCache>();
    gem->id = params.getText("id");
    gem->hash = hash;
    gem->level = params.getInt("level");
    gem->power = params.getInt("powerS");
    if (screens.itemsInfoAutoEquip) screens.itemsInfoAutoEquip(gem, params.getInt("power"));
}

void BagHandle::handleSmartGemCraffting(const engine::ParamObject& params) {
    if (!succeeded(params)) return;
    Gems crafted;
    bag_reply::forEachEntry(params, "stone", "crafted gem", [&](const engine::ParamObject& entry) {
        auto gem = std::make_shared<M_GemCache>();
        gem->hash = entry.getText("hash");
        gem->id = entry.getText("id");
        gem->level = entry.getInt("level");
        gem->amount = entry.getInt("count");
        gem->getPower();
        crafted.push_back(std::move(gem));
    });
    CacheManager::Gems.Add(crafted);
    if (screens.gemWorksSmartCraft) screens.gemWorksSmartCraft();
}

void BagHandle::handleSmartArmoryItem(const engine::ParamObject& params) {
    if (!succeeded(params)) {
        if (screens.armoryRefused) screens.armoryRefused();
        return;
    }
    const Items crafted = readItems(params, "list");
    if (screens.armorySmartCraft) screens.armorySmartCraft(crafted);
}
