#include "shell/CellTemplates.h"

#include "battle/ItemCondition.h"
#include "battle/RewardConditions.h"
#include "items/GemPrf.h"
#include "items/ItemPiece.h"
#include "items/ItemPrefab.h"
#include "modes/ItemRewardCampaign.h"
#include "platform/core/Templates.h"
#include "shell/C_HeroLH.h"
#include "shell/rewardPrf.h"
#include "shop/ConfirmBox.h"

void registerCellTemplates() {
    engine::Templates::add("Prefabs/rewardPrf", &rewardPrf::build);
    engine::Templates::add("Prefabs/C_HeroLH", &C_HeroLH::build);
    engine::Templates::add("Prefabs/ItemPiece", &ItemPiece::build);
    engine::Templates::add("Prefabs/GemPrf", &GemPrf::build);
    engine::Templates::add("Prefabs/ItemPrefab", &ItemPrefab::build);
    engine::Templates::add("Prefabs/RewardPrf", &RewardConditions::build);
    engine::Templates::add("Prefabs/ItemCondition", &ItemCondition::build);
    engine::Templates::add("Prefabs/ItemRewardCampaign", &ItemRewardCampaign::build);
    engine::Templates::add("Prefabs/ConfirmBox", &ConfirmBox::build);
}
