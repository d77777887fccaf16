#pragma once
// The campaign map's star shop: the offers the server sends (22005, asked at every showing),
// each priced in campaign stars, with the star total and the stars held; a row's touch opens
// the detail box.

#include <string>
#include <vector>

#include "modes/M_ItemStoreCampaign.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Text;
}  // namespace engine
class BoxItemRewardDetail;

class BoxStarReward : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Prefabs/Campaign/BoxStarReward";
    /// The star currency the player holds (campaign stars).
    static constexpr const char* kStarCurrency = "MON1012";

    engine::ObjRef<engine::GameObject> NodeContent;
    std::string itemStarCampaign = "Prefabs/Campaign/ItemStoreCampaign";
    engine::ObjRef<engine::Text> txtTotalStar;
    engine::ObjRef<engine::Text> txtCurrentStar;
    /// The detail box a row's touch opens.
    engine::ObjRef<BoxItemRewardDetail> detailBox;

    void SetDataBox(const std::vector<M_ItemStoreCampaign>& offers);
    void updateStarPoint();

    static engine::GameObject* build();
    static void registerTemplates();

protected:
    void OnEnable() override;

private:
    void openDetail(const M_ItemStoreCampaign& offer);
};
