/*
 * Fills the equipment popup from a shop slot and sends the purchase. Awake takes the offer tables
 * from the game manager, so it must run before SetDataItem can find an offer. SetDataItem
 * remembers the slot and draws the offer, then describe and rebuildAttributes add the equipment
 * details from the manager's item tables. OnTouchPurchase works from the remembered slot.
 */
#include "shop/BuyEquipsStore.h"

#include "data/C_Params.h"
#include "data/QuickFunction.h"
#include "heroes/ItemAttribute.h"
#include "items/M_Item.h"
#include "platform/core/Templates.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"
#include "shop/ShopSendUtil.h"
#include "shop/ShopUI.h"

void BuyEquipsStore::Awake() {
    if (const GameManager* manager = GameManager::instance) {
        storeDict = manager->storeDict;
        storeItemDict = manager->storeItemDict;
    }
}

void BuyEquipsStore::SetDataItem(const S_ItemStore& slot) {
    // The slot's position is the key of its offer. An unknown position returns before dataItem is
    // replaced, so the popup keeps its earlier slot and contents.
    const auto* entry = storeItemDict.find(slot.position);
    if (!entry || !*entry) return;
    const M_ItemInStore& offer = **entry;
    dataItem = slot;
    offerView.draw(AfkPrefab, offer, slot);
    // rfind with start 0 matches only at the beginning, making this a prefix test. Other items get
    // the offer drawing but no equipment details.
    if (offer.item.id.rfind("EQU", 0) != 0) return;
    describe(offer.item.id);
    rebuildAttributes(offer.item.id);
}

void BuyEquipsStore::describe(const std::string& id) {
    const GameManager* manager = GameManager::instance;
    const auto* entry = manager ? manager->ListItemsInfoDic.find(id) : nullptr;
    if (!entry || !*entry) return;
    const M_Item& equipment = **entry;
    ui_build::setText(itemName, equipment.name);
    ui_build::setText(itemDesc, {});
    // A star without a tier name leaves the tier text as it was.
    if (const auto tier = C_Params::Tier_Equips.find(equipment.star);
        tier != C_Params::Tier_Equips.end())
        ui_build::setText(itemTier, tier->second);
    // "0" stands for no class or no weapon type. Exactly one of the two must be set for the icon
    // and text to change; with both or neither they stay as they are.
    const bool hasClass = equipment.profession != "0";
    const bool hasWeapon = equipment.type_weapon != "0";
    if (hasClass && !hasWeapon) {
        ui_build::trySpriteWithId(iconClass, "Sprites/heroClass", equipment.profession);
        if (const auto name = C_Params::Class_Equips.find(equipment.profession);
            name != C_Params::Class_Equips.end())
            ui_build::setText(textClass, name->second);
    } else if (!hasClass && hasWeapon) {
        ui_build::trySprite(iconClass, "Sprites/Icon_Weapon/pt");
        if (const auto name = C_Params::Weapon.find(equipment.type_weapon);
            name != C_Params::Weapon.end())
            ui_build::setText(textClass, name->second);
    }
}

void BuyEquipsStore::rebuildAttributes(const std::string& id) {
    engine::GameObject* content = ContentAttribute.get();
    if (!content) return;
    // Old rows go before the level data is looked up, so an item without level 1 data shows an
    // empty list, not the previous item's attributes.
    QuickFunction::removeAllChildren(content);
    const GameManager* manager = GameManager::instance;
    const auto* levels = manager ? manager->ListItemLvDic.find(id) : nullptr;
    if (!levels || !*levels || !ItemAttribute) return;
    const auto* first = (*levels)->ExpNeedByLv.find(1);
    if (!first) return;
    for (const auto& [attribute, value] : first->AttrValueById) {
        engine::GameObject* row = engine::Instantiate(ItemAttribute, content->transform());
        // The leading :: is needed because the template member ItemAttribute hides the class of
        // the same name.
        if (auto* line = row ? row->getComponent<::ItemAttribute>() : nullptr)
            line->SetData(attribute, value);
    }
}

// The offer is looked up again as a check that it exists. The request carries the slot number, not
// the position used as the key, and shop 0 when no shop screen exists.
void BuyEquipsStore::OnTouchPurchase() {
    if (!dataItem) return;
    const auto* entry = storeItemDict.find(dataItem->position);
    if (!entry || !*entry) return;
    const std::int32_t shop = ShopUI::instance ? ShopUI::instance->curId : 0;
    ShopSendUtil::RequestBuyItem(shop, dataItem->slot);
}
