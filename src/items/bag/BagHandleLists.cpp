// The bag's list replies: each restarts its cache, adds the entries in order and sets the
// loaded flag that releases the cache's loader. An entry that does not read is logged and
// left out; the rest of the list still loads.

#include <string>
#include <utility>
#include <vector>

#include "data/CacheManager.h"
#include "data/QuickFunction.h"
#include "items/bag/BagHandle.h"
#include "items/bag/BagReplyReading.h"
#include "platform/core/Log.h"
#include "platform/net/ParamArray.h"
#include "platform/net/ParamObject.h"
#include "shell/C_Enum.h"
#include "shell/GameManager.h"
#include "shop/M_MoneyCache.h"

namespace {

constexpr std::string_view kSageExperience = "MON1018";

/// {"id", "amount" Int} entries of "list" as id-and-amount records.
std::vector<std::shared_ptr<M_ItemRes>> readIdAmounts(const engine::ParamObject& params,
                                                      const char* what) {
    std::vector<std::shared_ptr<M_ItemRes>> records;
    bag_reply::forEachEntry(params, "list", what, [&](const engine::ParamObject& entry) {
        auto record = std::make_shared<M_ItemRes>();
        record->id = entry.getText("id");
        record->amount = entry.getInt("amount");
        records.push_back(std::move(record));
    });
    return records;
}

std::string moneyName(std::string_view id) {
    for (const auto& [moneyId, name] : C_Enum::MoneyTypebyId())
        if (moneyId == id) return std::string(name);
    engine::log::warn("NOT EXIT KEY MONEY: ", id);
    return {};
}

}  // namespace

void BagHandle::HandleGetSPItems(const engine::ParamObject& params) {
    if (!succeeded(params)) return;
    auto records = readIdAmounts(params, "special item");
    CacheManager::SPItems.Init();
    CacheManager::SPItems.Add(records);
    CacheManager::isGetSPItems = true;
}

void BagHandle::HandleGetFragments(const engine::ParamObject& params) {
    if (!succeeded(params, false)) return;
    auto records = readIdAmounts(params, "fragment");
    const GameManager* manager = GameManager::instance;
    for (const auto& record : records) {
        if (!manager || !manager->ListItemPieceDic.contains(record->id))
            engine::log::error("fragment list: no fragment kind ", record->id);
    }
    CacheManager::Fragments.Init();
    CacheManager::Fragments.Add(records);
    CacheManager::isGetFragments = true;
}

void BagHandle::HandleGetMoneys(const engine::ParamObject& params) {
    if (!succeeded(params)) return;
    std::vector<std::shared_ptr<M_MoneyCache>> balances;
    bag_reply::forEachEntry(params, "list", "currency", [&](const engine::ParamObject& entry) {
        auto balance = std::make_shared<M_MoneyCache>();
        balance->id = entry.getText("id");
        balance->amount = entry.getLong("amount");
        balance->name = moneyName(balance->id);
        balances.push_back(std::move(balance));
    });
    for (const auto& balance : balances)
        if (balance->id == kSageExperience)
            QuickFunction::updateUserLv(bag_reply::clampToInt(balance->amount));
    CacheManager::Moneys.Init();
    CacheManager::Moneys.Add(balances);
    CacheManager::isGetMoneys = true;
}

void BagHandle::HandleGetGems(const engine::ParamObject& params) {
    if (!succeeded(params)) return;
    Gems gems;
    bag_reply::forEachEntry(params, "listS", "gem", [&](const engine::ParamObject& entry) {
        auto gem = std::make_shared<M_GemCache>(entry);
        if (const engine::ParamObject* equip = entry.tryGetObject("equip")) {
            auto item = std::make_shared<M_ItemCache>();
            item->id = equip->getText("id");
            item->hash = equip->getText("hashW");
            item->star = equip->getInt("star");
            item->lv = equip->getInt("level");
            gem->namedItem = std::move(item);
        }
        if (const engine::ParamObject* hero = entry.tryGetObject("hero")) {
            auto wearer = std::make_shared<M_HeroCache>();
            wearer->id = hero->getText("id");
            wearer->hash = hero->getText("hashH");
            wearer->star = hero->getInt("star");
            wearer->level = hero->getInt("level");
            gem->namedOwner = std::move(wearer);
        }
        gems.push_back(std::move(gem));
    });
    CacheManager::Gems.Init();
    CacheManager::Gems.Add(gems);
    // The cache takes a gem in as a loose one; the item and wearer the reply names follow.
    for (const auto& gem : gems) {
        gem->itemEquip = gem->namedItem;
        gem->owner = gem->namedOwner;
    }
    CacheManager::isGetGems = true;
}

void BagHandle::HandleGetEquips(const engine::ParamObject& params) {
    if (!succeeded(params)) return;
    const engine::ParamArray* list = params.tryGetArray("list");
    Items items;
    items.reserve(list ? list->size() : 0);
    Gems socketed;
    bag_reply::forEachEntry(params, "list", "equipment", [&](const engine::ParamObject& entry) {
        auto item = std::make_shared<M_ItemCache>();
        item->hash = entry.getText("hash");
        item->id = entry.getText("id");
        item->lv = entry.getInt("level");
        item->amount = entry.getInt("count");
        item->star = entry.getInt("star");
        item->exp = entry.getInt("expW");
        item->getPower();
        socketed.clear();
        if (const engine::ParamArray* gems = entry.tryGetArray("list_gem")) {
            for (std::size_t g = 0; g < gems->size(); ++g) {
                const engine::ParamObject& gemEntry = gems->getObject(g);
                auto gem = std::make_shared<M_GemCache>();
                gem->hash = gemEntry.getText("hash");
                gem->id = gemEntry.getText("id");
                gem->level = gemEntry.getInt("level");
                gem->getPower();
                gem->itemEquip = item;
                item->power += gem->power;
                item->ListNgoc->push_back(gem);
                socketed.push_back(std::move(gem));
            }
        }
        items.push_back(std::move(item));
        if (!socketed.empty()) CacheManager::GemsEquiped.Add(socketed);
    });
    CacheManager::Equips.Init();
    CacheManager::Equips.Add(items);
    CacheManager::isGetEquips = true;
}
