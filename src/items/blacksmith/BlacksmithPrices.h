#pragma once
// What the blacksmith's workshops read of money: the player's balances and the price tables.
// Balances are read anew at each call; a currency the player does not hold is 0.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "data/M_ItemRes.h"

namespace blacksmith_prices {

inline constexpr const char* kGold = "MON1001";
inline constexpr const char* kDiamond = "MON1000";

/// The balance of a currency in CacheManager::Moneys, 0 when not held or not loaded.
std::int64_t balance(std::string_view currency);
inline std::int64_t gold() {
    return balance(kGold);
}

/// p(star): the amount of the first entry of the armory's price list for that star; none
/// (logged) when the table has no row, or an empty one, for it.
std::optional<std::int64_t> armoryPrice(std::int32_t star);
/// The gold price of n units at p: (n x p) / 5, rounded toward zero once.
std::int64_t unitsPrice(std::int64_t units, std::int64_t price);

/// The gem works' price list for a gem level; none (logged) when the table has no row.
const std::vector<M_ItemRes>* gemPrice(std::int32_t level);

}  // namespace blacksmith_prices
