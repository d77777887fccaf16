#include "shop/M_MoneysCache.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "data/CacheManager.h"
#include "data/DataHooks.h"
#include "items/BagSendUtil.h"

namespace {

/// The tavern badges of one summon-scroll currency and the balances that light them; a
/// currency with one badge leaves `many` empty.
struct ScrollBadges {
    std::string_view currency;
    std::string_view one;
    std::int64_t oneAt;
    std::string_view many;
    std::int64_t manyAt;
};

constexpr std::array<ScrollBadges, 5> kScrollBadges = {{
    {"MON1006", "tavern#MON1006_1", 1, "tavern#MON1006_10", 10},
    {"MON1007", "tavern#MON1007_1", 1, "tavern#MON1007_10", 10},
    {"MON1008", "tavern#MON1008_1", 1, "tavern#MON1008_10", 10},
    {"MON1009", "tavern#MON1009_1", 10, "tavern#MON1009_10", 100},
    {"MON1010", "tavern#MON1010", 1, {}, 0},
}};

const ScrollBadges* scrollBadgesOf(std::string_view currency) {
    for (const ScrollBadges& badges : kScrollBadges)
        if (badges.currency == currency) return &badges;
    return nullptr;
}

/// Switches one badge unless the tree already shows it so (a money push repeats most
/// balances unchanged, and a switch builds its id list).
void switchBadge(std::string_view badge, bool on) {
    const M_NodeDictionary* tree = DataHooks::badgeTree();
    const M_Node* node = tree ? tree->find(badge) : nullptr;
    if (node && node->isShow == on) return;
    DataHooks::recNoti(on, {std::string(badge)});
}

}  // namespace

engine::Routine M_MoneysCache::_LoadData() {
    return loadAndWait(
        this,
        [] {
            CacheManager::isGetMoneys = false;
            BagSendUtil::RequestGetMoneys();
        },
        [] { return CacheManager::isGetMoneys; }, "Moneys");
}

void M_MoneysCache::Add(Ptr item) {
    applyChange(C_Enum::TypeChange::Add, item);
}

void M_MoneysCache::Remove(Ptr item) {
    applyChange(C_Enum::TypeChange::Remove, item);
}

void M_MoneysCache::Update(Ptr item) {
    applyChange(C_Enum::TypeChange::Update, item);
}

void M_MoneysCache::applyChange(C_Enum::TypeChange kind, const Ptr& item) {
    if (item && scrollBadgesOf(item->id)) {
        checkedChange(kind, item, {}, [this](const auto&... args) { CheckTavernScroll(args...); });
        return;
    }
    // No badge follows this balance: no pre-change copy and no check to make.
    switch (kind) {
        case C_Enum::TypeChange::Add:
            A_DatasCache::Add(item, {});
            break;
        case C_Enum::TypeChange::Remove:
            A_DatasCache::Remove(item, {});
            break;
        case C_Enum::TypeChange::Update:
            A_DatasCache::Update(item, {});
            break;
    }
}

void M_MoneysCache::CheckTavernScroll(const M_MoneyCache& item, C_Enum::TypeChange,
                                      const M_MoneyCache* before) const {
    const ScrollBadges* badges = scrollBadgesOf(item.id);
    if (!badges) return;
    if (DataHooks::badgeLog())
        engine::log::info("[NOTI] Cache Money: ", item.id, ": ", before ? before->amount : 0,
                          " => ", item.amount);
    // Whatever the change, a balance no longer stored has no badge lit.
    const Ptr stored = dict->find(item.id);
    const std::int64_t held = stored ? stored->amount : 0;
    switchBadge(badges->one, stored && held >= badges->oneAt);
    if (!badges->many.empty()) switchBadge(badges->many, stored && held >= badges->manyAt);
}

std::int64_t M_MoneysCache::heldAmount(std::string_view id) const {
    const Dictionary* balances = Dict();
    const Ptr held = balances ? balances->find(id) : Ptr{};
    return held ? held->amount : 0;
}
