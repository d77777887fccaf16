#include "data/M_SPItemsCache.h"

#include <string>

#include "data/CacheManager.h"
#include "data/ConfigLookup.h"
#include "data/DataHooks.h"
#include "data/GameManagerTables.h"
#include "items/M_ItemSpecial.h"

namespace {

/// Only configured kinds that the bag keeps are handled.
bool keptInBag(const M_SPItemsCache::Ptr& item) {
    const GameManagerTables* manager = GameManagerTables::instance;
    const M_ItemSpecial* kind =
        item && manager ? config_lookup::find(manager->ConfigItemSpecialDic, item->id) : nullptr;
    return kind && kind->isUsing;
}

/// Held at or above this count, the item's badge is on.
std::int32_t badgeThreshold(const std::string& id) {
    return id == "SPI1049" || id == "SPI1050" ? 60 : 1;
}

}  // namespace

engine::Routine M_SPItemsCache::_LoadData() {
    return loadAndWait(
        this,
        [] {
            CacheManager::isGetSPItems = false;
            DataHooks::requestBagList(DataHooks::BagList::SPItems);
        },
        [] { return CacheManager::isGetSPItems; }, "SPItems");
}

void M_SPItemsCache::Add(Ptr item) {
    applyChange(C_Enum::TypeChange::Add, item);
}

void M_SPItemsCache::Remove(Ptr item) {
    applyChange(C_Enum::TypeChange::Remove, item);
}

void M_SPItemsCache::Update(Ptr item) {
    applyChange(C_Enum::TypeChange::Update, item);
}

void M_SPItemsCache::applyChange(C_Enum::TypeChange kind, const Ptr& item) {
    if (item && !keptInBag(item)) return;
    checkedChange(kind, item, {}, [this](const auto&... args) { CheckInventorySPI(args...); });
}

void M_SPItemsCache::CheckInventorySPI(const M_ItemRes& item, C_Enum::TypeChange change,
                                       const M_ItemRes* before) const {
    const M_NodeDictionary* badges = DataHooks::badgeTree();
    if (badges && DataHooks::badgeLog())
        engine::log::info("[NOTI] Cache SPI: ", item.id, ": ", before ? before->amount : 0, " => ",
                          item.amount);
    if (!badges) return;
    const Ptr stored = dict->find(item.id);
    const bool on = !(change == C_Enum::TypeChange::Remove && !stored) &&
                    (stored ? stored->amount : 0) >= badgeThreshold(item.id);
    DataHooks::recNoti(on, {"inventory_special#" + item.id});
}
