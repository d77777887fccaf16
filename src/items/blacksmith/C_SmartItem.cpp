/*
 * Draws one group of a smart craft and reports its check mark to the armory. The recycling list
 * calls UpdateScrollObject, which starts set; a tap runs OnChange, which passes the group's index
 * and cost to BlacksmithArmory::CheckSmItem. build makes the widgets those methods fill in, so
 * itemPrf has kTiles entries on a built row.
 */
#include "items/blacksmith/C_SmartItem.h"

#include <string>

#include "items/ItemPrefab.h"
#include "items/blacksmith/BlacksmithArmory.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/C_Enum.h"
#include "shell/UiBuild.h"

// The records are taken by value, so the coroutine keeps its own list even if the caller's record
// changes while it waits.
engine::Routine C_SmartItem::set(engine::ObjRef<C_SmartItem> self,
                                 std::vector<std::shared_ptr<M_ItemCache>> records,
                                 std::int32_t crafts, std::int32_t row, std::int64_t rowCost) {
    C_SmartItem* shown = self.get();
    if (!shown) co_return;
    shown->idx = row;
    shown->cost = rowCost;
    shown->isCheck = true;
    ui_build::setShown(shown->icCheck, true);
    // The frame is that of the star above the units used: star 2 units get "bg_item_3". An empty
    // group keeps the frame it has.
    if (!records.empty())
        ui_build::trySprite(shown->frame, "Sprites/BorderItem/bg_item_" +
                                              std::to_string(records.front()->star + 1));
    // Bounded by both lists, so records beyond the row's tiles are not drawn.
    for (std::size_t i = 0; i < records.size() && i < shown->itemPrf.size(); ++i) {
        ItemPrefab* tile = shown->itemPrf[i].get();
        if (!tile || records[i]->amount <= 0) continue;
        tile->setData(records[i], true, static_cast<std::int32_t>(C_Enum::NotiType::Default));
    }
    ui_build::setText(shown->txtCount, std::to_string(crafts));
    co_await engine::NextFrame();
}

void C_SmartItem::OnChange() {
    // Flipped before the call, so CheckSmItem receives the new state, not the one that was tapped.
    isCheck = !isCheck;
    ui_build::setShown(icCheck, isCheck);
    if (BlacksmithArmory::instance) BlacksmithArmory::instance->CheckSmItem(idx, cost, isCheck);
}

void C_SmartItem::UpdateScrollObject(const M_SmartItem& record, std::int32_t) {
    engine::scheduler().start(set(this, record.data, record.count, record.idx, record.cost));
}

engine::GameObject* C_SmartItem::build(const engine::Template& source) {
    engine::GameObject* root = ui_build::sizedRoot(objectName, {900.0f, 150.0f});
    auto* row = root->addComponent<C_SmartItem>();
    row->frame = ui_build::panel(root->transform(), "frame", {}, {0.22f, 0.2f, 0.28f, 1.0f});
    // Tile centres run -340, -210, -80, 50 and 180. At 120 wide they leave gaps of 10, and the
    // last one ends at 240, where the 100 wide count label around 290 begins.
    float x = -340.0f;
    for (int i = 0; i < kTiles; ++i) {
        engine::GameObject* tile = ItemPrefab::build(source);
        ui_build::place(*tile, root->transform(), ui_build::centred({120.0f, 120.0f}, {x, 0.0f}));
        row->itemPrf.push_back(tile->getComponent<ItemPrefab>());
        x += 130.0f;
    }
    row->txtCount = ui_build::label(root->transform(), "txtCount",
                                    ui_build::centred({100.0f, 50.0f}, {290.0f, 0.0f}), 30);
    const auto check = ui_build::button(root->transform(), "BtnCheck",
                                        ui_build::centred({60.0f, 60.0f}, {390.0f, 0.0f}));
    engine::GameObject* mark =
        ui_build::panel(check.button->transform(), "icCheck", ui_build::centred({40.0f, 40.0f}),
                        {0.3f, 0.9f, 0.4f, 1.0f})
            ->gameObject();
    row->icCheck = mark;
    // The handler holds a reference it resolves at each tap, so a click after the row is destroyed
    // does nothing.
    const engine::ObjRef<C_SmartItem> self = row;
    check.button->onClick().add([self] {
        if (C_SmartItem* shown = self.get()) shown->OnChange();
    });
    return root;
}
