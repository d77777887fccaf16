#include "shop/IAP_Dungeon.h"

#include <algorithm>

#include "shop/IAPSendUtil.h"

namespace {

/// Sets flag i when the list has one (the server's flag lists may be shorter than the tiers).
void setFlag(std::vector<bool>& flags, std::size_t i) {
    if (i < flags.size()) flags[i] = true;
}

}  // namespace

void IAP_Dungeon::UpdateUI_7days(const M_IAPDungeon& record) {
    iAPDungeon = record;
}

void IAP_Dungeon::UpdateUI_Welcome_7_Day(const M_IAPDungeon& record) {
    iAPDungeon = record;
}

void IAP_Dungeon::OnBackScene() {
    if (actionBackScene) actionBackScene();
}

void IAP_Dungeon::HandleGetReward7Day(std::int32_t position, IAP_DungeonItem::ClaimType type) {
    using ClaimType = IAP_DungeonItem::ClaimType;
    M_IAPDungeon& pass = iAPDungeon;
    const auto day =
        std::find_if(pass.listAchievment.begin(), pass.listAchievment.end(),
                     [position](const M_Achievment& tier) { return tier.point == position; });
    const bool found = day != pass.listAchievment.end();
    const auto index = static_cast<std::size_t>(day - pass.listAchievment.begin());
    if (type == ClaimType::ACTIVE_PREDIUM) {
        // Bought: no second purchase, and the day named opens its premium claim.
        pass.isUnlockPredium = true;
        if (!found) return;
        setFlag(pass.rewardPrediumUnlock, index);
        IAPSendUtil::SendGetInfoEvent();
        return;
    }
    if (found && type == ClaimType::VIP) setFlag(pass.rewardPrediumRecived, index);
}

void IAP_Dungeon::HandleGetRewardWelcome() {
    M_IAPDungeon& checkIn = iAPDungeon;
    for (std::size_t i = 0; i < checkIn.rewardFreeRecived.size(); ++i)
        if (i < checkIn.rewardFreeUnlock.size() && checkIn.rewardFreeUnlock[i])
            setFlag(checkIn.rewardFreeRecived, i);
}
