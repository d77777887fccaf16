/*
 * Looks up balances and craft prices: an unknown currency counts as zero, while a missing price is
 * logged and returned as empty or null, which callers must check.
 */
#include "items/blacksmith/BlacksmithPrices.h"

#include "data/CacheManager.h"
#include "platform/core/Log.h"
#include "shell/C_Enum.h"
#include "shell/GameManager.h"

namespace blacksmith_prices {

std::int64_t balance(std::string_view currency) {
    const auto* balances = CacheManager::Moneys.Dict();
    const auto held = balances ? balances->find(currency) : nullptr;
    return held ? held->amount : 0;
}

std::optional<std::int64_t> armoryPrice(std::int32_t star) {
    const auto* prices = GameManager::instance ? &GameManager::instance->payItemDict : nullptr;
    const auto* row = prices ? prices->find(star) : nullptr;
    if (!row || row->empty()) {
        engine::log::error("armory: no price for star ", star);
        return std::nullopt;
    }
    return row->front().amount;
}

// Multiplies before dividing, so small prices are not lost: 4 units at 3 cost 12 / 5 = 2, whereas
// 3 / 5 first would give 0. The fraction is dropped, so splitting units over several calls can
// total less.
std::int64_t unitsPrice(std::int64_t units, std::int64_t price) {
    return units * price / C_Enum::maxChosseArmory;
}

const std::vector<M_ItemRes>* gemPrice(std::int32_t level) {
    const auto* prices = GameManager::instance ? &GameManager::instance->payGemDict : nullptr;
    const auto* row = prices ? prices->find(level) : nullptr;
    if (!row || row->empty()) {
        engine::log::error("gem works: no price for level ", level);
        return nullptr;
    }
    return row;
}

}  // namespace blacksmith_prices
