/*
 * Fills one reward tier row: the rank text, then a tile for each reward whose tap opens that
 * reward's info. The same row can be filled again, since its old tiles go first.
 */
#include "modes/arena/ItemArenaReward.h"

#include "data/QuickFunction.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"
#include "shell/rewardPrf.h"

std::string ItemArenaReward::rankText(const std::vector<int>& top) {
    if (top.empty()) return {};
    if (top.size() == 1) return "Rank " + std::to_string(top[0]);
    // Ranks {4, 10} give "Rank 4-10"; entries past the second are not read.
    return "Rank " + std::to_string(top[0]) + "-" + std::to_string(top[1]);
}

void ItemArenaReward::SetData(const M_IArenaReward& tier) {
    engine::Transform* tiles = content.get();
    if (tiles) QuickFunction::removeAllChildren(tiles->gameObject());
    if (tier.top.empty()) return;
    ui_build::setText(txtRank, rankText(tier.top));
    for (const M_ItemRes& reward : tier.rewards) {
        engine::GameObject* tile = tiles ? engine::Instantiate(rewardPrf, tiles) : nullptr;
        if (!tile) continue;
        if (auto* cell = tile->getComponent<::rewardPrf>()) cell->UpdateUI(reward);
        if (auto* button = tile->getComponent<engine::Button>()) {
            // Handlers the tile came with go first, so a tap runs only the one added below. That
            // one holds its own copy of the reward, since the tier may be gone by then.
            button->onClick().removeAll();
            button->onClick().add([reward] {
                if (GameManager::instance) GameManager::instance->ShowItem_Info(reward);
            });
        }
    }
}
