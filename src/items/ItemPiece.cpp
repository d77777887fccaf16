#include "items/ItemPiece.h"

#include <string>

#include "items/bag/Inventory.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/core/Templates.h"
#include "shell/C_Node.h"
#include "shell/UiBuild.h"

void ItemPiece::SetDataItem(const M_ItemPiece& piece, std::int64_t amount, bool isNoti) {
    ItPiece = piece;
    ui_build::trySpriteWithId(imgHero, "Sprites/Avatar/Avatar_Fragment", piece.id);
    ui_build::trySprite(imgBorder, "Sprites/BorderItem/bg_item_" + piece.border);
    if (amount != 0) {
        ui_build::setText(txtNumb, std::to_string(amount));
    } else {
        showHeldCount();
    }
    if (isNoti) {
        if (C_Node* badge = noti.get())
            badge->Init("inventory_hero_card#" + piece.id, "inventory_hero_card", false);
    }
}

void ItemPiece::UpdateNumb(int count) {
    if (!ItPiece) return;
    ItPiece->count_piece = count;
    showHeldCount();
}

void ItemPiece::showHeldCount() {
    ui_build::setText(txtNumb,
                      std::to_string(ItPiece->count_piece) + "/" + std::to_string(ItPiece->need));
}

void ItemPiece::SetDelegate(engine::GameObject* controller) {
    if (controller) InventoryUI = controller;
}

void ItemPiece::OnShowInfo() {
    engine::GameObject* bag = InventoryUI.get();
    Inventory* screen = bag ? bag->getComponent<Inventory>() : nullptr;
    if (screen && ItPiece) screen->ShowBoxItemPiece(*ItPiece);
}

void ItemPiece::PlayAim() {
    if (auto* clips = gameObject()->getComponent<engine::ClipPlayer>()) clips->play("item-special");
}

void ItemPiece::DisableTextNumb() {
    ui_build::setShown(txtNumb, false);
}

void ItemPiece::UIInQuest() {
    if (engine::Image* piece = imgPiece.get())
        piece->transform()->setLocalScale({0.5f, 0.5f, 0.5f});
    if (engine::Text* number = txtNumb.get())
        number->transform()->setLocalScale({0.7f, 0.7f, 0.7f});
}

engine::GameObject* ItemPiece::build(const engine::Template&) {
    using ui_build::widget;
    engine::GameObject* root = ui_build::sizedRoot("ItemPiece", {164.0f, 164.0f});
    auto* tile = root->addComponent<ItemPiece>();
    engine::Transform* at = root->transform();
    tile->imgBgr = widget<engine::Image>(at, "imgBgr");
    tile->imgHero = widget<engine::Image>(at, "imgHero");
    tile->imgBorder = widget<engine::Image>(at, "imgBorder");
    tile->imgPiece = widget<engine::Image>(
        at, "imgPiece", {{0.0f, 1.0f}, {0.0f, 1.0f}, {30.0f, -30.0f}, {48.0f, 48.0f}});
    tile->txtNumb = ui_build::label(at, "txtNumb",
                                    {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 20.0f}, {0.0f, 36.0f}}, 22);
    return root;
}
