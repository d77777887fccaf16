/*
 * Fills the detail box from one offer and sends the redemption for it. SetDataItem keeps a copy of
 * the offer, from which OnTouchRedeem takes the position to send, so a tap before the first fill
 * sends nothing. Texts and button are set ahead of the icon, so they stay current even when the
 * icon holder is gone.
 */
#include "modes/campaign/BoxItemRewardDetail.h"

#include "data/C_Util.h"
#include "data/QuickFunction.h"
#include "modes/CampaignSendUtil.h"
#include "modes/campaign/RewardIcon.h"
#include "platform/core/Templates.h"
#include "shell/C_Enum.h"
#include "shell/GameManager.h"
#include "shell/RepresentManager.h"
#include "shell/UiBuild.h"
#include "shell/rewardPrf.h"

bool BoxItemRewardDetail::hasIcon(const std::string& id) {
    switch (RepresentManager::fromID(id)) {
        case C_Enum::Represent::MONEY:
        case C_Enum::Represent::SPECIAL_ITEM:
        case C_Enum::Represent::STONE:
        case C_Enum::Represent::HERO:
        case C_Enum::Represent::WEAPON:
            return true;
        default:
            return false;
    }
}

void BoxItemRewardDetail::SetDataItem(const M_ItemStoreCampaign& offer) {
    itemRW = offer;
    ui_build::setText(itemName, offer.name);
    ui_build::setText(cost, C_Util::formatMoneyByText(offer.cost.amount));
    // Without a GameManager the button keeps its last state. At a price of 30, a total of 30
    // enables it and 29 disables it.
    if (const GameManager* manager = GameManager::instance) {
        if (engine::Button* redeem = btnRedeem.get())
            redeem->setInteractable(manager->total_star_campaign >= offer.cost.amount);
    }
    engine::GameObject* holder = nodeItemReward.get();
    if (!holder) return;
    QuickFunction::removeAllChildren(holder);
    engine::GameObject* made = engine::Instantiate(itemRewardPrf, holder->transform());
    auto* icon = made ? made->getComponent<rewardPrf>() : nullptr;
    if (icon && hasIcon(offer.reward.id)) RewardIcon::fill(*icon, offer.reward);
}

void BoxItemRewardDetail::OnTouchRedeem() {
    if (itemRW) CampaignSendUtil::BuyItemCampaign(itemRW->position);
}
