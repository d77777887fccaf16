#include "items/ItemSpecial.h"

#include <string>

#include "data/C_Util.h"
#include "items/PickCount.h"
#include "items/UpgradeBoxLink.h"
#include "items/bag/Inventory.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/core/Templates.h"
#include "shell/C_Node.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"

void ItemSpecial::SetDelegate(engine::GameObject* controller) {
    if (controller) InventoryUI = controller;
}

void ItemSpecial::SetDataItem(const M_ItemSpecial& shown, bool isNoti) {
    ItSpecial = shown;
    ui_build::trySpriteWithId(imgItem, "Sprites/ResourceBig", shown.id);
    ui_build::setShown(iconKingdom, false);
    const bool held = shown.amount > 0;
    ui_build::setShown(countNumb, held);
    if (held) ui_build::setText(countNumb, C_Util::formatMoneyByText(shown.amount));
    if (isNoti) {
        if (C_Node* badge = noti.get())
            badge->Init("inventory_special#" + shown.id, "inventory_special", false);
    }
}

void ItemSpecial::ShowAmount(bool show) {
    ui_build::setShown(countNumb, show);
}

void ItemSpecial::OnShowInfo() {
    engine::GameObject* bag = InventoryUI.get();
    Inventory* screen = bag ? bag->getComponent<Inventory>() : nullptr;
    if (screen && ItSpecial) screen->ShowBoxItemInfo(*ItSpecial);
}

void ItemSpecial::PlayAim() {
    if (auto* clips = gameObject()->getComponent<engine::ClipPlayer>()) clips->play("item-special");
}

void ItemSpecial::PickForUpgrade() {
    if (!ItSpecial) return;
    const UpgradeBoxLink& box = UpgradeBoxLink::hooks();
    if (box.checkEnoughExp && box.checkEnoughExp()) {
        if (GameManager::instance) GameManager::instance->showNoti("C1331", false);
        return;
    }
    const auto report = pick_count::pick(pickCount, ItSpecial->amount);
    showPick();
    if (report && box.getListHammer) box.getListHammer(*ItSpecial, *report);
}

void ItemSpecial::unPickBtn() {
    if (!ItSpecial) return;
    const auto report = pick_count::unpick(pickCount);
    if (!report) {
        ui_build::setShown(pickNode, false);
        return;
    }
    showPick();
    if (const UpgradeBoxLink& box = UpgradeBoxLink::hooks(); box.getListHammer)
        box.getListHammer(*ItSpecial, *report);
}

void ItemSpecial::showPick() {
    ui_build::setShown(pickNode, pickCount > 0);
    ui_build::setText(PickAmount, pick_count::text(pickCount, ItSpecial->amount));
}

void ItemSpecial::checkCount(std::int32_t count) {
    if (!ItSpecial || count >= ItSpecial->amount) {
        engine::Destroy(gameObject());
        return;
    }
    pickCount = 0;
    ItSpecial->amount -= count;
    ui_build::setText(countNumb, C_Util::formatMoneyByText(ItSpecial->amount));
    ui_build::setShown(pickNode, false);
}

void ItemSpecial::OnDisable() {
    const UpgradeBoxLink& box = UpgradeBoxLink::hooks();
    if (ItSpecial && box.deleteHammer && box.shown && box.shown()) box.deleteHammer(ItSpecial->id);
}

engine::GameObject* ItemSpecial::build(const engine::Template&) {
    using ui_build::widget;
    engine::GameObject* root = ui_build::sizedRoot("ItemSpecial", {164.0f, 164.0f});
    auto* tile = root->addComponent<ItemSpecial>();
    engine::Transform* at = root->transform();
    tile->imgBgr = ui_build::panel(at, "imgBgr", {}, {0.22f, 0.2f, 0.3f, 1.0f});
    tile->imgItem = widget<engine::Image>(at, "imgItem", ui_build::centred({120.0f, 120.0f}));
    tile->iconKingdom = widget<engine::Image>(
        at, "iconKingdom", {{0.0f, 1.0f}, {0.0f, 1.0f}, {28.0f, -28.0f}, {40.0f, 40.0f}});
    tile->countNumb = ui_build::label(
        at, "countNumb", {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 20.0f}, {0.0f, 36.0f}}, 22);
    tile->time = ui_build::label(at, "time",
                                 {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -20.0f}, {0.0f, 30.0f}}, 18);
    engine::GameObject* pick =
        ui_build::panel(at, "pickNode", {}, {0.0f, 0.0f, 0.0f, 0.5f})->gameObject();
    tile->PickAmount = ui_build::label(pick->transform(), "PickAmount", {}, 24);
    pick->setActive(false);
    tile->pickNode = pick;
    return root;
}
