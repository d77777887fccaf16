/*
 * Instantiates a tile, fills its reward icon and wires the tap to the item information; a missing
 * template and a tile without an icon end in the same logged exit.
 */
#include "modes/common/RewardTile.h"

#include "data/M_ItemRes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "shell/GameManager.h"
#include "shell/rewardPrf.h"

engine::GameObject* reward_tile::make(const engine::Template* tile, engine::Transform* parent,
                                      const M_ItemRes& reward) {
    engine::GameObject* made = tile ? engine::Instantiate(tile, parent) : nullptr;
    auto* icon = made ? made->getComponent<rewardPrf>() : nullptr;
    if (!icon) {
        engine::log::error("reward tile for ", reward.id, " not made: no reward icon template");
        // A tile that was made but has no icon is returned as it is, still under the parent; null
        // comes back only when nothing was instantiated.
        return made;
    }
    icon->UpdateUI(reward);
    icon->SetCallback([](const M_ItemRes& item) {
        if (GameManager::instance) GameManager::instance->ShowItem_Info(item);
    });
    return made;
}
