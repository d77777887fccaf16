/*
 * Fills one slot card of the shop. SetDataItem looks up the offer by the slot's position in the
 * dictionary that Awake took from the manager, draws the item through UpdateUI and sets the price,
 * badge and cover itself. setData chooses the look from the prefix: a sprite on the card's own
 * icon, or a tile made inside Mask. dataItem keeps the drawn slot, which OnTouchItem hands to the
 * parent screen, so parent must be set before the card is filled.
 */
#include "shop/ItemInShop.h"

#include <memory>
#include <string>

#include "data/C_Util.h"
#include "items/GemPrf.h"
#include "items/ItemPiece.h"
#include "items/ItemPrefab.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/C_Enum.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"
#include "shop/ShopUI.h"
#include "shop/StorePrice.h"

namespace {

constexpr float kPriceIconScale = 0.82f;
constexpr float kFragmentScale = 0.89f;
constexpr auto kNoBadge = static_cast<std::int32_t>(C_Enum::NotiType::Default);

}  // namespace

// If there is no manager yet, the dictionaries stay as they were built, and SetDataItem then finds
// no offer and leaves the card blank.
void ItemInShop::Awake() {
    if (const GameManager* manager = GameManager::instance) {
        storeDict = manager->storeDict;
        storeItemDict = manager->storeItemDict;
    }
}

void ItemInShop::SetDataItem(const S_ItemStore& slot) {
    if (!parent) return;
    const auto* entry = storeItemDict.find(slot.position);
    const M_ItemInStore* found = entry && *entry ? entry->get() : nullptr;
    // A card with no offer, or an offer with no item (a touch says it is to come), stays
    // blank: no picture and no price, where an icon without one would be a white box.
    const bool blank = !found || found->item.id.empty();
    ui_build::setShown(Icon, !blank);
    ui_build::setShown(iconMoney, !blank);
    ui_build::setShown(txtPrice, !blank);
    if (!found) return;
    const M_ItemInStore& offer = *found;
    // Stored for an offer with no item too, so that blank card can still pass its touch to the
    // screen.
    dataItem = slot;
    UpdateUI(offer.item.id, offer.item.amount, false);
    // The native size is taken from the new sprite, so it is set after the sprite and then scaled
    // down. If no sprite was set, size and scale stay as they were.
    if (ui_build::trySpriteWithId(iconMoney, "Sprites/moneys", offer.price.id)) {
        iconMoney->setNativeSize();
        iconMoney->transform()->setLocalScale({kPriceIconScale, kPriceIconScale, kPriceIconScale});
    }
    ui_build::setShown(boxDeActive, !slot.status);
    const auto price = static_cast<std::int32_t>(offer.price.amount);
    // A discount of 20 shows "20% Off", while 0 hides the badge and leaves its old text unseen.
    // The price goes through discountedPrice in both cases.
    ui_build::setShown(boxDiscount, slot.discount > 0);
    if (slot.discount > 0) ui_build::setText(textDiscount, std::to_string(slot.discount) + "% Off");
    ui_build::setText(txtPrice, C_Util::formatMoneyByText(discountedPrice(price, slot.discount)));
    if (engine::Button* touch = button.get()) touch->setInteractable(slot.status);
}

// The amount is written after the base drawing, so it has the last word on Value: an amount of 1
// leaves the text empty, and 2 is shown.
void ItemInShop::UpdateUI(const std::string& id, std::int64_t amount, bool isAnim) {
    rewardPrf::UpdateUI(id, amount, isAnim);
    ui_build::setText(Value, amount < 2 ? std::string() : C_Util::formatMoneyByText(amount));
}

// Gives null when there is no Mask, when the template cannot be made or when it lacks the Tile
// component, so callers test the result before they use it.
template <class Tile>
Tile* ItemInShop::tileInMask(const std::string& path) {
    engine::GameObject* holder = Mask.get();
    if (!holder) return nullptr;
    engine::GameObject* made = engine::Instantiate(path, holder->transform());
    DATA_FAIL_IF(!made, nullptr, "shop card: template ", path, " not made");
    return made->getComponent<Tile>();
}

// An unknown prefix changes nothing but the amount text. FRA, EQU and GEM first look up their id
// in the manager's dictionaries; a missing manager counts as an unknown id and makes no tile.
void ItemInShop::setData(const std::string& prefix, const std::string& id, std::int64_t amount,
                         bool /*isAnim*/) {
    ui_build::setText(Value, C_Util::formatMoneyByText(amount));
    const GameManager* manager = GameManager::instance;
    // Makes the text the last of its siblings, so that it is drawn over the picture or tile.
    const auto amountToFront = [this] {
        if (engine::Text* text = Value.get()) text->transform()->setAsLastSibling();
    };
    if (prefix == "EXP") {
        ui_build::setShown(itemDefault, true);
        ui_build::trySprite(Icon, "Sprites/Exp/exp");
    } else if (prefix == "MON" || prefix == "SPI") {
        ui_build::setShown(itemDefault, true);
        ui_build::trySpriteWithId(Icon, "Sprites/ResourceBig", id);
        if (prefix == "SPI") amountToFront();
    } else if (prefix == "FRA") {
        // Hidden before the lookup, so an unknown id does not leave the default picture standing
        // for the fragment.
        ui_build::setShown(itemDefault, false);
        const auto* kind = manager ? manager->ListItemPieceDic.find(id) : nullptr;
        DATA_FAIL_IF_VOID(!kind || !*kind, "shop card: unknown fragment kind ", id);
        if (auto* tile = tileInMask<ItemPiece>(Fragment_hero)) {
            tile->SetDataItem(**kind, amount, false);
            // The card's own Value already carries the amount, so the tile's number is switched
            // off.
            tile->DisableTextNumb();
            tile->transform()->setLocalScale({kFragmentScale, kFragmentScale, kFragmentScale});
        }
        amountToFront();
    } else if (prefix == "EQU") {
        ui_build::setShown(itemDefault, false);
        const auto* kind = manager ? manager->ListItemsInfoDic.find(id) : nullptr;
        DATA_FAIL_IF_VOID(!kind || !*kind, "shop card: unknown equipment ", id);
        auto shown = std::make_shared<M_ItemCache>();
        shown->id = id;
        if (auto* tile = tileInMask<ItemPrefab>(weapon)) tile->setData(shown, false, kNoBadge);
        amountToFront();
    } else if (prefix == "GEM") {
        ui_build::setShown(itemDefault, true);
        const auto* kind = manager ? manager->stoneDics.find(id) : nullptr;
        DATA_FAIL_IF_VOID(!kind || !*kind, "shop card: unknown gem kind ", id);
        auto shown = std::make_shared<M_GemCache>();
        shown->id = id;
        if (auto* tile = tileInMask<GemPrf>(gem)) tile->setData(shown, kNoBadge);
    }
}

void ItemInShop::OnTouchItem() {
    if (!dataItem) return;
    if (ShopUI* screen = parent.get()) screen->BuyItem(*dataItem);
}

// Sets the same two states as a slot with a false status, without redrawing the card. The next
// SetDataItem sets both again from its slot.
void ItemInShop::DeActiveItem() {
    if (engine::Button* touch = button.get()) touch->setInteractable(false);
    ui_build::setShown(boxDeActive, true);
}
