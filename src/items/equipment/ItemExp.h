#pragma once
// Experience over an equipment kind's level table (ExpNeedByLv, levels 0 upward in stored
// order): expNeed of level L takes the item from L to L + 1. An item's total experience is
// the experience inside its level plus the needs of every lower level.

#include <cstdint>

struct M_Item;

namespace item_exp {

/// A level reached by a total and the experience counted inside it.
struct Reached {
    std::int32_t level = 1;
    std::int32_t remainder = 0;
};

/// The needs of levels 0 to `level` by level; a level the table lacks counts 0 (logged).
std::int32_t amountExp(const M_Item& table, std::int32_t level);

/// `base` plus the needs of the first `level` entries in stored order.
std::int32_t levelToExp(const M_Item& table, std::int32_t base, std::int32_t level);

/// The walk over the table: the last level stops one short of the last entry, with the
/// experience inside the last walked level.
Reached expToLevel(const M_Item& table, std::int32_t total);

/// The need of that level, 0 when the table lacks it.
std::int32_t expNeedOf(const M_Item& table, std::int32_t level);

/// A bar's fill: full when the need is 0 (nothing to fill), else share clamped to [0, 1].
float fill(std::int32_t inside, std::int32_t need);

}  // namespace item_exp
