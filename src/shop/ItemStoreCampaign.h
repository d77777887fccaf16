#pragma once
// One offer card of the campaign's star shop: the reward drawn by its kind (hero cell,
// equipment tile, fragment or gem tile, or resource icon with the amount) and the price as a
// short money text. Touching it opens the offer's detail box. Main thread only.

#include <functional>
#include <optional>

#include "modes/M_ItemStoreCampaign.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Text;
}
class rewardPrf;

class ItemStoreCampaign : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Prefabs/Campaign/ItemStoreCampaign";
    /// Opens the campaign screen's detail box on an offer; filled by the campaign screen
    /// while it exists, empty otherwise.
    static inline std::function<void(const M_ItemStoreCampaign&)> showDetail;

    engine::ObjRef<rewardPrf> itemRewardPrf;
    engine::ObjRef<engine::Text> cost;
    std::optional<M_ItemStoreCampaign> m_itemR;

    void SetDataItem(const M_ItemStoreCampaign& offer);
    void OnTouchItem();

    /// The card's widget tree: a touchable background, the reward icon and the price.
    static engine::GameObject* build();
};
