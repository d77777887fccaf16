#include "data/M_GemsCache.h"

#include <string>

#include "data/CacheManager.h"
#include "data/DataHooks.h"
#include "items/M_Ngoc.h"

namespace {
constexpr std::int32_t kHighestBadgeLevel = 4;
constexpr std::int32_t kGemsForGemCraft = 3;
}  // namespace

engine::Routine M_GemsCache::_LoadData() {
    return loadAndWait(
        this,
        [] {
            CacheManager::isGetGems = false;
            DataHooks::requestBagList(DataHooks::BagList::Gems);
        },
        [] { return CacheManager::isGetGems; }, "Gems");
}

M_GemsCache::Ptr M_GemsCache::FindSimilar(const Ptr& item) {
    if (!item) return {};
    const M_GemCache& wanted = *item;
    return FindSimilar([&wanted](const M_GemCache& stored) {
        return stored.id == wanted.id && stored.level == wanted.level;
    });
}

namespace {

/// A gem that enters the bag under a new hash leaves its socket.
void leaveSocket(const M_GemsCache::Ptr& gem) {
    gem->owner.reset();
    gem->itemEquip.reset();
    CacheManager::GemsEquiped.Remove(std::string_view(gem->hash));
}

}  // namespace

void M_GemsCache::Add(Ptr item) {
    applyChange(C_Enum::TypeChange::Add, item);
}

void M_GemsCache::Remove(Ptr item) {
    applyChange(C_Enum::TypeChange::Remove, item);
}

void M_GemsCache::Update(Ptr item) {
    applyChange(C_Enum::TypeChange::Update, item);
}

void M_GemsCache::applyChange(C_Enum::TypeChange kind, const Ptr& item) {
    checkedChange(kind, item, leaveSocket,
                  [this](const auto&... args) { CheckGemWorkCraft(args...); });
}

void M_GemsCache::CheckGemWorkCraft(const M_GemCache& gem, C_Enum::TypeChange change,
                                    const M_GemCache* before) const {
    const M_GemCache& reference = before ? *before : gem;
    const M_Ngoc* kind = reference.getBaseInfo();
    if (!kind) return;
    const std::int32_t key = kind->type * 10 + reference.level;
    const M_NodeDictionary* badges = DataHooks::badgeTree();
    if (badges && DataHooks::badgeLog())
        engine::log::info("[NOTI] Cache Gem: ", gem.hash, " => ", key);
    if (!badges || reference.level > kHighestBadgeLevel) return;
    const std::string badge = "blacksmith#gem#item_" + std::to_string(key);
    if (const M_Node* node = badges->find(badge)) {
        if (change == C_Enum::TypeChange::Remove && !node->isShow) return;
        if (change == C_Enum::TypeChange::Add && node->isShow) return;
    }
    std::int32_t held = 0;
    dict->forEach([&](const std::string&, const Ptr& stored) {
        const M_Ngoc* storedKind = stored->getBaseInfo();
        if (storedKind && storedKind->type * 10 + stored->level == key) held += stored->amount;
        return held < kGemsForGemCraft;
    });
    DataHooks::recNoti(held >= kGemsForGemCraft, {badge});
}
