#pragma once
// One star-shop offer in detail: its reward, its price and the redeem button, which can be
// pressed exactly when the campaign star total reaches the price.

#include <optional>
#include <string>
#include <vector>

#include "modes/M_ItemStoreCampaign.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class BoxItemRewardDetail : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Prefabs/Campaign/BoxItemRewardDetail";

    std::optional<M_ItemStoreCampaign> itemRW;
    engine::ObjRef<engine::Text> itemName;
    engine::ObjRef<engine::Text> cost;
    engine::ObjRef<engine::GameObject> nodeItemReward;
    std::string itemRewardPrf = "Prefabs/rewardPrf";
    engine::ObjRef<engine::Button> btnRedeem;

    void SetDataItem(const M_ItemStoreCampaign& offer);
    void OnTouchRedeem();

    /// Whether a reward id has an icon in the detail box (money, special items, gems, heroes
    /// and equipment).
    static bool hasIcon(const std::string& id);

    static engine::GameObject* build();
};
