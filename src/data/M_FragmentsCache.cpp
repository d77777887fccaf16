#include "data/M_FragmentsCache.h"

#include <string>

#include "data/CacheManager.h"
#include "data/ConfigLookup.h"
#include "data/DataHooks.h"
#include "data/GameManagerTables.h"
#include "items/M_ItemPiece.h"

engine::Routine M_FragmentsCache::_LoadData() {
    return loadAndWait(
        this,
        [] {
            CacheManager::isGetFragments = false;
            DataHooks::requestBagList(DataHooks::BagList::Fragments);
        },
        [] { return CacheManager::isGetFragments; }, "Fragments");
}

void M_FragmentsCache::Add(Ptr item) {
    applyChange(C_Enum::TypeChange::Add, item);
}

void M_FragmentsCache::Remove(Ptr item) {
    applyChange(C_Enum::TypeChange::Remove, item);
}

void M_FragmentsCache::Update(Ptr item) {
    applyChange(C_Enum::TypeChange::Update, item);
}

void M_FragmentsCache::applyChange(C_Enum::TypeChange kind, const Ptr& item) {
    checkedChange(kind, item, {}, [this](const auto&... args) { CheckInventoryHeroCard(args...); });
}

void M_FragmentsCache::CheckInventoryHeroCard(const M_ItemRes& item, C_Enum::TypeChange change,
                                              const M_ItemRes* before) const {
    const GameManagerTables* manager = GameManagerTables::instance;
    const M_ItemPiece* kind =
        manager ? config_lookup::find(manager->ListItemPieceDic, item.id) : nullptr;
    if (!kind) return;
    const M_NodeDictionary* badges = DataHooks::badgeTree();
    if (badges && DataHooks::badgeLog())
        engine::log::info("[NOTI] Cache Fragment: ", item.id, ": ", before ? before->amount : 0,
                          " => ", item.amount);
    if (!badges) return;
    const Ptr stored = dict->find(item.id);
    const bool on = !(change == C_Enum::TypeChange::Remove && !stored) &&
                    (stored ? stored->amount : 0) >= kind->need;
    DataHooks::recNoti(on, {"inventory_hero_card#" + item.id});
}
