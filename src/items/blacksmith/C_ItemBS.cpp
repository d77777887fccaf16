/*
 * Keeps one stack's chosen count in step with the armory's totals. Choose raises the tile's count,
 * the armory's count and the money, then fills a box; UnChoose takes the same amounts off after
 * C_BoxesBS has emptied the box. The disabled state guards taps in OnClick, while Choose itself
 * does not look at it, so C_BagArmory::Fill selects tiles by star instead.
 */
#include "items/blacksmith/C_ItemBS.h"

#include <string>

#include "items/ItemPrefab.h"
#include "items/PickCount.h"
#include "items/blacksmith/BlacksmithArmory.h"
#include "items/blacksmith/BlacksmithPrices.h"
#include "items/blacksmith/C_BagArmory.h"
#include "items/blacksmith/C_BoxesBS.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "shell/C_Enum.h"
#include "shell/C_Node.h"
#include "shell/UiBuild.h"

engine::Routine C_ItemBS::_set(engine::ObjRef<C_ItemBS> self, std::int32_t i,
                               std::shared_ptr<M_ItemCache> record) {
    C_ItemBS* tile = self.get();
    if (!tile || !record) co_return;
    if (C_Node* badge = tile->noti.get())
        badge->Init("blacksmith#armory#item_" + std::to_string(record->star), "blacksmith#armory",
                    false);
    // Clears this tile's count; the armory's own count and money are not touched here.
    tile->choose = 0;
    ui_build::setShown(tile->chooseObj, false);
    tile->idx = i;
    tile->item = record;
    if (ItemPrefab* drawn = tile->content.get())
        drawn->setData(record, true, static_cast<std::int32_t>(C_Enum::NotiType::Default));
    if (record->star >= C_Enum::maxColorArmory) {
        tile->Disable();
    } else {
        tile->Enable();
    }
    co_return;
}

void C_ItemBS::OnClick() {
    if (isDisable) return;
    Choose();
    // Runs after each tap but takes effect just for the one that finds no lock set.
    if (C_BagArmory::instance) C_BagArmory::instance->Disable(idx);
}

bool C_ItemBS::Choose() {
    BlacksmithArmory* armory = BlacksmithArmory::instance;
    if (!armory || choose >= item->amount || armory->choose >= C_Enum::maxChosseArmory)
        return false;
    // A star the price table lacks cannot be paid for: refuse it rather than guess a price.
    const auto price = blacksmith_prices::armoryPrice(item->star);
    if (!price) return false;
    ++choose;
    ++armory->choose;
    // A unit costs a fifth of the star's price, rounded toward zero: a price of 1000 adds 200, and
    // 1004 adds 200 too. UnChoose subtracts the same rounded figure, so choosing and giving back
    // leaves no remainder.
    armory->carftMoney += blacksmith_prices::unitsPrice(1, *price);
    armory->LoadMoney();
    writeCount();
    ui_build::setShown(chooseObj, true);
    if (C_BoxesBS::instance) C_BoxesBS::instance->Choose(idx, item);
    return true;
}

void C_ItemBS::UnChoose() {
    BlacksmithArmory* armory = BlacksmithArmory::instance;
    // The zero checks keep both counts from going negative when a give-back finds nothing chosen.
    if (!armory || choose == 0 || armory->choose == 0) return;
    --choose;
    --armory->choose;
    if (const auto price = blacksmith_prices::armoryPrice(item->star))
        armory->carftMoney -= blacksmith_prices::unitsPrice(1, *price);
    armory->LoadMoney();
    writeCount();
    if (choose == 0) ui_build::setShown(chooseObj, false);
}

void C_ItemBS::Disable() {
    isDisable = true;
    ui_build::setShown(disableImg, true);
    if (engine::Button* pressed = button.get()) pressed->setInteractable(false);
}

void C_ItemBS::Enable() {
    isDisable = false;
    ui_build::setShown(disableImg, false);
    if (engine::Button* pressed = button.get()) pressed->setInteractable(true);
}

void C_ItemBS::writeCount() {
    ui_build::setText(txtCount, pick_count::text(choose, item->amount));
}
