#include "data/DataHooks.h"
#include "data/GameManagerTables.h"
#include "data/QuickFunction.h"

void QuickFunction::updateUserLv(std::int32_t experience) {
    const GameManagerTables* manager = GameManagerTables::instance;
    if (!manager) return;
    // The table runs in load order with rising thresholds; the walk stops at the first
    // threshold above the experience.
    const std::int32_t* reached = nullptr;
    for (const auto& [level, threshold] : manager->levelMageDics) {
        if (threshold > experience) break;
        reached = &level;
    }
    if (reached) DataHooks::setUserLevel(*reached);
}
