/*
 * Chooses how a reward icon is drawn from the kind RepresentManager derives from the reward's id,
 * building a new model object for a hero or a weapon.
 */
#include "modes/campaign/RewardIcon.h"

#include <memory>

#include "data/M_Character.h"
#include "data/M_ItemCache.h"
#include "data/M_ItemRes.h"
#include "shell/C_Enum.h"
#include "shell/RepresentManager.h"
#include "shell/rewardPrf.h"

void RewardIcon::fill(rewardPrf& icon, const M_ItemRes& reward) {
    switch (RepresentManager::fromID(reward.id)) {
        case C_Enum::Represent::HERO: {
            auto hero = std::make_shared<M_Character>();
            hero->id = reward.id;
            hero->type = C_Enum::CharacterType::Hero;
            // UpdateConfig takes no arguments, so id and type must be set before it. A hero's
            // amount is not passed on.
            hero->UpdateConfig();
            icon.setCharactor(hero);
            return;
        }
        case C_Enum::Represent::WEAPON: {
            auto item = std::make_shared<M_ItemCache>();
            item->id = reward.id;
            item->amount = reward.amount;
            icon.setWeapon(item, false);
            return;
        }
        default:
            icon.UpdateUI(reward);
            return;
    }
}
