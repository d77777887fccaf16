/*
 * Fills the buy popup for general items and checks the balance before sending a purchase.
 * SetDataItem finds the offer by the slot's position, draws it, colours the price by affordability
 * and lets describe choose the texts from the id's prefix. OnTouchPurchase works out the price and
 * checks the balance again, because the balance may have changed since the popup was drawn. Both
 * use ValidPrice, so the colour and the purchase follow the same rule.
 */
#include "shop/BuyItemStore.h"

#include "data/CacheManager.h"
#include "platform/ui/Text.h"
#include "shell/C_Enum.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"
#include "shop/ShopSendUtil.h"
#include "shop/ShopUI.h"
#include "shop/StorePrice.h"

namespace {

constexpr engine::Color kShort{1.0f, 0.2f, 0.2f, 1.0f};

}  // namespace

// Without a manager the tables are not filled, and SetDataItem then finds no offer to show.
void BuyItemStore::Awake() {
    if (const GameManager* manager = GameManager::instance) {
        storeDict = manager->storeDict;
        storeItemDict = manager->storeItemDict;
    }
}

// A balance equal to the price is enough: 100 held covers a price of 100. A currency with no
// balance entry fails even for a price of 0.
bool BuyItemStore::ValidPrice(const std::string& currency, std::int64_t price) {
    const auto balance = CacheManager::Moneys.Get(currency);
    return balance && balance->amount >= price;
}

void BuyItemStore::SetDataItem(const S_ItemStore& slot) {
    const auto* entry = storeItemDict.find(slot.position);
    if (!entry || !*entry) return;
    const M_ItemInStore& offer = **entry;
    // Stored only once the offer is known, so an unknown position leaves the earlier slot in place
    // for OnTouchPurchase.
    dataItem = slot;
    const std::int64_t price = offerView.draw(afkPrefab, offer, slot);
    if (engine::Text* text = offerView.itemPrice.get())
        text->setColor(ValidPrice(offer.price.id, price) ? engine::Color::white() : kShort);
    // Both texts are cleared first because describe may set one or neither; otherwise the previous
    // item's words would remain.
    ui_build::setText(itemName, {});
    ui_build::setText(itemDesc, {});
    describe(offer.item.id);
}

void BuyItemStore::describe(const std::string& id) {
    const GameManager* manager = GameManager::instance;
    // The first three characters pick the table: "MON1000" gives "MON". A shorter id is taken
    // whole and matches no branch, as does an unknown prefix, leaving both texts empty.
    const std::string prefix = id.substr(0, 3);
    if (prefix == "EXP") {
        ui_build::setText(itemName, "Exp");
    } else if (prefix == "MON") {
        // A currency without a name stops here, so its description stays empty too; a named one
        // may still lack a special entry and then shows just its name.
        const auto name = C_Enum::moneyNameOf(id);
        if (!name) return;
        ui_build::setText(itemName, std::string(*name));
        const auto* special = manager ? manager->ConfigItemSpecialDic.find(id) : nullptr;
        if (special && *special)
            ui_build::setText(itemDesc, GameManager::Translate((*special)->desc));
    } else if (prefix == "SPI") {
        const auto* special = manager ? manager->ConfigItemSpecialDic.find(id) : nullptr;
        if (!special || !*special) return;
        ui_build::setText(itemName, (*special)->name);
        ui_build::setText(itemDesc, GameManager::Translate((*special)->desc));
    } else if (prefix == "FRA") {
        // Pieces get a name but no description.
        const auto* piece = manager ? manager->ListItemPieceDic.find(id) : nullptr;
        if (piece && *piece) ui_build::setText(itemName, (*piece)->name);
    } else if (prefix == "GEM") {
        const auto* stone = manager ? manager->stoneDics.find(id) : nullptr;
        if (!stone || !*stone) return;
        ui_build::setText(itemName, (*stone)->name);
        ui_build::setText(itemDesc, (*stone)->Description);
    }
}

void BuyItemStore::OnTouchPurchase() {
    if (!dataItem) return;
    const auto* entry = storeItemDict.find(dataItem->position);
    if (!entry || !*entry) return;
    const M_ItemInStore& offer = **entry;
    // The discount comes from the slot and the base amount from the offer, so both are needed to
    // get the price.
    const std::int64_t price =
        discountedPrice(static_cast<std::int32_t>(offer.price.amount), dataItem->discount);
    // Too small a balance shows a notice and sends nothing; the popup's state is not changed.
    if (!ValidPrice(offer.price.id, price)) {
        if (GameManager::instance) GameManager::instance->showNoti("1313", false);
        return;
    }
    const std::int32_t shop = ShopUI::instance ? ShopUI::instance->curId : 0;
    ShopSendUtil::RequestBuyItem(shop, dataItem->slot);
}
