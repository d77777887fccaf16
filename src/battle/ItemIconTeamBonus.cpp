#include "battle/ItemIconTeamBonus.h"

#include "battle/ObjectTeamBonus.h"
#include "platform/ui/Image.h"
#include "shell/UiBuild.h"

namespace {

struct Pieces {
    bool bottom = false;
    bool middle = false;
    bool top = false;
};

Pieces piecesOf(int id) {
    switch (id) {
        case ObjectTeamBonus::kThree:
            return {true, true, false};
        case ObjectTeamBonus::kThreeAndTwo:
        case ObjectTeamBonus::kFive:
            return {true, true, true};
        case ObjectTeamBonus::kFour:
            return {true, false, true};
        default:
            return {};
    }
}

void setSprite(const engine::ObjRef<engine::Image>& image, const std::string& sprite) {
    if (engine::Image* target = image.get(); target && !sprite.empty()) target->setSprite(sprite);
}

}  // namespace

void ItemIconTeamBonus::SetData(int id) {
    const bool blue = id == ObjectTeamBonus::kThreeAndTwo;
    setSprite(topLeft, blue ? blueLeft : whiteLeft);
    setSprite(topRight, blue ? blueRight : whiteRight);
    const Pieces shown = piecesOf(id);
    ui_build::setShown(botLeft, shown.bottom);
    ui_build::setShown(botRight, shown.bottom);
    ui_build::setShown(mid, shown.middle);
    ui_build::setShown(topLeft, shown.top);
    ui_build::setShown(topRight, shown.top);
}

ItemIconTeamBonus* ItemIconTeamBonus::create(engine::Transform* parent, const char* name) {
    using ui_build::centred;
    engine::GameObject* root = ui_build::child(parent, name, centred({72, 72}));
    auto* icon = root->addComponent<ItemIconTeamBonus>();
    constexpr engine::Color kWhite{0.95f, 0.95f, 0.9f, 1.0f};
    constexpr engine::Color kGold{0.95f, 0.75f, 0.2f, 1.0f};
    engine::Transform* at = root->transform();
    icon->botLeft =
        ui_build::panel(at, "botLeft", centred({22, 22}, {-18, -18}), kGold)->gameObject();
    icon->botRight =
        ui_build::panel(at, "botRight", centred({22, 22}, {18, -18}), kGold)->gameObject();
    icon->mid = ui_build::panel(at, "mid", centred({22, 22}), kGold)->gameObject();
    icon->topLeft = ui_build::panel(at, "topLeft", centred({22, 22}, {-18, 18}), kWhite);
    icon->topRight = ui_build::panel(at, "topRight", centred({22, 22}, {18, 18}), kWhite);
    icon->whiteLeft = "Sprites/BattleSetup/bonus/white_left";
    icon->whiteRight = "Sprites/BattleSetup/bonus/white_right";
    icon->blueLeft = "Sprites/BattleSetup/bonus/blue_left";
    icon->blueRight = "Sprites/BattleSetup/bonus/blue_right";
    icon->SetData(ObjectTeamBonus::kNone);
    return icon;
}
