/*
 * Draws a star shop offer and reports touches on it. SetDataItem keeps the offer, writes its price
 * and lets the kind of the reward id decide which call of the reward icon draws it. OnTouchItem
 * passes the kept offer to showDetail, one callback shared by all cards. build makes the widgets
 * and must link the icon and price before SetDataItem can fill them.
 */
#include "shop/ItemStoreCampaign.h"

#include <memory>

#include "data/C_Util.h"
#include "data/M_Character.h"
#include "data/M_ItemCache.h"
#include "items/M_Item.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "shell/C_Enum.h"
#include "shell/RepresentManager.h"
#include "shell/UiBuild.h"
#include "shell/rewardPrf.h"

void ItemStoreCampaign::SetDataItem(const M_ItemStoreCampaign& offer) {
    m_itemR = offer;
    ui_build::setText(cost, C_Util::formatMoneyByText(offer.cost.amount));
    rewardPrf* icon = itemRewardPrf.get();
    // The offer and price are already set here, so a card without an icon still shows its cost and
    // can be touched.
    if (!icon) return;
    switch (RepresentManager::fromID(offer.reward.id)) {
        case C_Enum::Represent::HERO: {
            auto hero = std::make_shared<M_Character>();
            hero->id = offer.reward.id;
            hero->type = C_Enum::CharacterType::Hero;
            // UpdateConfig takes no arguments, so the id and type it can work from must be on the
            // record first.
            hero->UpdateConfig();
            icon->setCharactor(std::move(hero));
            break;
        }
        case C_Enum::Represent::WEAPON: {
            auto equipment = std::make_shared<M_ItemCache>();
            equipment->id = offer.reward.id;
            equipment->amount = offer.reward.amount;
            // The offer carries no star, so it is read from the item's own kind, looked up by id,
            // and copied to the equipment record.
            M_Item kind;
            kind.UpdateItemById(offer.reward.id, true);
            equipment->star = kind.star;
            icon->setWeapon(std::move(equipment), false);
            break;
        }
        // Fragments and gems are drawn with their tiles, as the shop's slot cards draw them.
        case C_Enum::Represent::MONEY:
        case C_Enum::Represent::SPECIAL_ITEM:
        case C_Enum::Represent::FRAGMENT_HERO:
        case C_Enum::Represent::STONE:
            icon->UpdateUI(offer.reward);
            break;
        default:
            // The icon is left as it was, so a card used before keeps its former picture.
            engine::log::warn("star shop offer ", offer.name, ": reward ", offer.reward.id,
                              " of a kind with no look");
            break;
    }
}

void ItemStoreCampaign::OnTouchItem() {
    // A touch does nothing before the first SetDataItem, or while no screen has filled showDetail.
    if (m_itemR && showDetail) showDetail(*m_itemR);
}

engine::GameObject* ItemStoreCampaign::build() {
    using namespace ui_build;
    engine::GameObject* root = sizedRoot("ItemStoreCampaign", {220, 280});
    auto* card = root->addComponent<ItemStoreCampaign>();
    engine::Transform* at_ = root->transform();
    root->addComponent<engine::Image>()->setColor({0.26f, 0.24f, 0.36f, 1});
    auto* touch = root->addComponent<engine::Button>();
    // The click tests this reference, so it does nothing once the card is gone.
    const engine::ObjRef<ItemStoreCampaign> self = card;
    touch->onClick().add([self] {
        if (ItemStoreCampaign* shown = self.get()) shown->OnTouchItem();
    });
    if (engine::GameObject* icon = engine::Instantiate("Prefabs/rewardPrf", at_)) {
        place(*icon, at_, at({0.5f, 1}, {0, -100}, {160, 160}));
        card->itemRewardPrf = icon->getComponent<rewardPrf>();
    }
    panel(at_, "Star", at({0.5f, 0}, {-50, 40}, {36, 36}), {1, 0.85f, 0.2f, 1});
    card->cost = label(at_, "cost", at({0.5f, 0}, {20, 40}, {110, 40}), 24);
    return root;
}
