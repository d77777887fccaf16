#include "data/M_EquipsCache.h"

#include <string>

#include "data/CacheManager.h"
#include "data/DataHooks.h"

namespace {
constexpr std::int32_t kHighestBadgeStar = 4;
constexpr std::int32_t kItemsForArmoryCraft = 5;
}  // namespace

engine::Routine M_EquipsCache::_LoadData() {
    return loadAndWait(
        this,
        [] {
            CacheManager::isGetEquips = false;
            DataHooks::requestBagList(DataHooks::BagList::Equips);
        },
        [] { return CacheManager::isGetEquips; }, "Equips");
}

M_EquipsCache::Ptr M_EquipsCache::FindSimilar(const Ptr& item) {
    if (!item || item->hasGem()) return {};
    const M_ItemCache& wanted = *item;
    return FindSimilar([&wanted](const M_ItemCache& stored) {
        return !stored.hasGem() && stored.id == wanted.id && stored.lv == wanted.lv &&
               stored.star == wanted.star && stored.exp == wanted.exp;
    });
}

void M_EquipsCache::Add(Ptr item) {
    applyChange(C_Enum::TypeChange::Add, item);
}

void M_EquipsCache::Remove(Ptr item) {
    applyChange(C_Enum::TypeChange::Remove, item);
}

void M_EquipsCache::Update(Ptr item) {
    applyChange(C_Enum::TypeChange::Update, item);
}

void M_EquipsCache::applyChange(C_Enum::TypeChange kind, const Ptr& item) {
    checkedChange(kind, item, {}, [this](const auto&... args) { CheckArmoryCraft(args...); });
}

void M_EquipsCache::CheckArmoryCraft(const M_ItemCache& item, C_Enum::TypeChange change,
                                     const M_ItemCache* before) const {
    const M_NodeDictionary* badges = DataHooks::badgeTree();
    const std::int32_t star = before ? before->star : item.star;
    if (badges && DataHooks::badgeLog())
        engine::log::info("[NOTI] Cache Equip: ", item.hash, " => ", star);
    if (!badges || star > kHighestBadgeStar) return;
    const std::string badge = "blacksmith#armory#item_" + std::to_string(star);
    if (const M_Node* node = badges->find(badge)) {
        if (change == C_Enum::TypeChange::Remove && !node->isShow) return;
        if (change == C_Enum::TypeChange::Add && node->isShow) return;
    }
    std::int32_t held = 0;
    dict->forEach([&](const std::string&, const Ptr& stored) {
        if (stored->star == star) held += stored->amount;
        return held <= kItemsForArmoryCraft - 1;
    });
    DataHooks::recNoti(held >= kItemsForArmoryCraft, {badge});
}
