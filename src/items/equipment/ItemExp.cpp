/*
 * Converts between levels and experience by walking a kind's ExpNeedByLv, with no state of its
 * own. amountExp and expNeedOf look entries up by level number, while levelToExp and expToLevel go
 * by stored position, so the order of the table matters to those two.
 */
#include "items/equipment/ItemExp.h"

#include <algorithm>

#include "items/M_Item.h"
#include "platform/core/Log.h"

namespace item_exp {

std::int32_t amountExp(const M_Item& table, std::int32_t level) {
    std::int32_t total = 0;
    for (std::int32_t at = 0; at <= level; ++at) {
        const M_ItemLv* entry = table.ExpNeedByLv.find(at);
        if (!entry) {
            engine::log::error("equipment kind ", table.id, " has no level ", at);
            continue;
        }
        total += entry->expNeed;
    }
    return total;
}

std::int32_t levelToExp(const M_Item& table, std::int32_t base, std::int32_t level) {
    const auto entries = static_cast<std::int32_t>(table.ExpNeedByLv.size());
    for (std::int32_t n = 0; n < std::min(level, entries); ++n)
        base += table.ExpNeedByLv.entryAt(static_cast<std::size_t>(n)).second.expNeed;
    return base;
}

Reached expToLevel(const M_Item& table, std::int32_t total) {
    Reached reached;
    const std::size_t entries = table.ExpNeedByLv.size();
    for (std::size_t n = 0; n + 1 < entries; ++n) {
        const M_ItemLv& entry = table.ExpNeedByLv.entryAt(n).second;
        if (total - entry.expNeed < 0) return {entry.level, total};
        // Taken before the subtraction, so a finished walk keeps the experience measured inside
        // the last level walked: with needs 10, 20, 30 a total of 50 ends at level 2 with
        // remainder 40, while 15 returns early at level 1 with 5.
        reached.remainder = total;
        total -= entry.expNeed;
        reached.level = entry.level + 1;
    }
    return reached;
}

std::int32_t expNeedOf(const M_Item& table, std::int32_t level) {
    const M_ItemLv* entry = table.ExpNeedByLv.find(level);
    return entry ? entry->expNeed : 0;
}

float fill(std::int32_t inside, std::int32_t need) {
    if (need <= 0) return 1.0f;
    return std::clamp(static_cast<float>(inside) / static_cast<float>(need), 0.0f, 1.0f);
}

}  // namespace item_exp
