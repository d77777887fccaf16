/*
 * Asks for the offers at each showing, turns the list given to SetDataBox into rows, and passes a
 * row's touch on to the detail box. The touch route is one static callback on the row class, so
 * the shop enabled last receives the touches.
 */
#include "modes/campaign/BoxStarReward.h"

#include "data/C_Util.h"
#include "data/CacheManager.h"
#include "data/QuickFunction.h"
#include "modes/CampaignSendUtil.h"
#include "modes/campaign/BoxItemRewardDetail.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/ui/GridLayoutGroup.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"
#include "shop/ItemStoreCampaign.h"

void BoxStarReward::OnEnable() {
    // The static callback can outlast this box, so it holds a checked reference instead of a bare
    // `this`.
    const engine::ObjRef<BoxStarReward> self = this;
    ItemStoreCampaign::showDetail = [self](const M_ItemStoreCampaign& touched) {
        if (BoxStarReward* shop = self.get()) shop->openDetail(touched);
    };
    CampaignSendUtil::GetListRewardCampaign();
}

void BoxStarReward::SetDataBox(const std::vector<M_ItemStoreCampaign>& offers) {
    engine::GameObject* rows = NodeContent.get();
    QuickFunction::removeAllChildren(rows);
    // Refreshed ahead of the null check, so the star texts update even without a row container.
    updateStarPoint();
    if (!rows) return;
    for (const M_ItemStoreCampaign& offer : offers) {
        engine::GameObject* made = engine::Instantiate(itemStarCampaign, rows->transform());
        auto* row = made ? made->getComponent<ItemStoreCampaign>() : nullptr;
        if (!row) {
            engine::log::error("star shop row template ", itemStarCampaign, " not made");
            // One failed row is logged and skipped; the remaining offers still get theirs.
            continue;
        }
        row->SetDataItem(offer);
    }
}

void BoxStarReward::updateStarPoint() {
    const GameManager* manager = GameManager::instance;
    // The total comes from GameManager, the held stars from the money cache; the two can differ.
    ui_build::setText(txtTotalStar,
                      manager ? C_Util::formatMoneyByText(manager->total_star_campaign) : "0");
    ui_build::setText(txtCurrentStar,
                      C_Util::formatMoneyByText(CacheManager::Moneys.heldAmount(kStarCurrency)));
}

void BoxStarReward::openDetail(const M_ItemStoreCampaign& offer) {
    BoxItemRewardDetail* detail = detailBox.get();
    if (!detail) return;
    detail->gameObject()->setActive(true);
    detail->SetDataItem(offer);
}
