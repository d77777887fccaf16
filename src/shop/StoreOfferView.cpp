/*
 * Fills the common part of a buy popup from an offer and its slot, and hands the discounted price
 * back so that the caller works with the amount shown.
 */
#include "shop/StoreOfferView.h"

#include "data/C_Util.h"
#include "data/QuickFunction.h"
#include "platform/core/Templates.h"
#include "shell/UiBuild.h"
#include "shell/rewardPrf.h"
#include "shop/StorePrice.h"

std::int64_t StoreOfferView::draw(const engine::Template* iconTemplate, const M_ItemInStore& offer,
                                  const S_ItemStore& slot) const {
    if (engine::GameObject* holder = nodeItemReward.get()) {
        QuickFunction::removeAllChildren(holder);
        engine::GameObject* made =
            iconTemplate ? engine::Instantiate(iconTemplate, holder->transform()) : nullptr;
        // Without a template or its component no icon is filled in, but the price below is still
        // drawn.
        if (auto* icon = made ? made->getComponent<rewardPrf>() : nullptr)
            icon->UpdateUI(offer.item.id, offer.item.amount, false);
    }
    if (ui_build::trySpriteWithId(iconPrice, "Sprites/moneys", offer.price.id))
        iconPrice->setNativeSize();
    // A price of 500 at discount 15 gives 500 - 75 = 425.
    const std::int64_t price =
        discountedPrice(static_cast<std::int32_t>(offer.price.amount), slot.discount);
    ui_build::setText(itemPrice, C_Util::formatMoneyByText(price));
    return price;
}
