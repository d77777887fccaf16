#include "data/QuickFunction.h"
#include "shell/GameManager.h"

void QuickFunction::updateUserLv(std::int32_t experience) {
    GameManager* manager = GameManager::instance;
    if (!manager) return;
    // The table runs in load order with rising thresholds; the walk stops at the first
    // threshold above the experience.
    const std::int32_t* reached = nullptr;
    for (const auto& [level, threshold] : manager->levelMageDics) {
        if (threshold > experience) break;
        reached = &level;
    }
    if (reached) manager->m_User.level = *reached;
}
