#include "battle/PositionSetupHero.h"

#include <string>

#include "battle/HeroDropZone.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "shell/UiBuild.h"

namespace {

using ui_build::centred;
using Vec2 = engine::Vec2;

constexpr Vec2 kSlot{120, 100};
constexpr engine::Color kMarker{1.0f, 1.0f, 1.0f, 0.18f};
constexpr engine::Color kGround{0.95f, 0.8f, 0.3f, 0.8f};
constexpr engine::Color kRing{0.95f, 0.8f, 0.3f, 0.35f};

// Slots in two columns, as the fighters stand in the fight: front column nearer the middle.
constexpr std::array<Vec2, 5> kPlayerSlots{
    {{-300, 115}, {-300, 0}, {-300, -115}, {-440, 58}, {-440, -58}}};

Vec2 mirrored(Vec2 where) {
    return {-where.x, where.y};
}

engine::Image* ground(engine::Transform* parent, const char* name, Vec2 where) {
    engine::Image* ring =
        ui_build::panel(parent, name, centred({110, 30}, {where.x, where.y - 45}), kGround);
    ring->setRaycastTarget(false);
    ring->gameObject()->setActive(false);
    return ring;
}

}  // namespace

engine::GameObject* PositionSetupHero::createSlot(engine::Transform* parent, int digit,
                                                  Vec2 where) {
    const std::string name = "Pos" + std::to_string(digit);
    engine::GameObject* zone = ui_build::child(parent, name.c_str(), centred(kSlot, where));
    zone->addComponent<HeroDropZone>();
    ui_build::panel(zone->transform(), "empty", {}, kMarker);  // child 0, takes the drop
    engine::GameObject* holder = ui_build::child(zone->transform(), "holder");
    holder->addComponent<engine::CanvasGroup>();
    holder->addComponent<HeroDraggable>();
    // The ring covers the slot: it is the holder's touch target while a fighter stands there.
    engine::Image* ring = ui_build::panel(holder->transform(), "ground", {}, kRing);
    ui_build::label(ring->transform(), "name", {}, 22)->setRaycastTarget(false);
    ring->gameObject()->setActive(false);
    return holder;
}

PositionSetupHero* PositionSetupHero::create(engine::Transform* parent) {
    engine::GameObject* root = ui_build::child(parent, "PosPrefab");
    auto* positions = root->addComponent<PositionSetupHero>();
    for (int i = 0; i < 5; ++i) {
        positions->posL[i] = createSlot(root->transform(), i, kPlayerSlots[i]);
        const Vec2 enemy = mirrored(kPlayerSlots[i]);
        positions->posR[i] =
            ui_build::child(root->transform(), "posR", centred(kSlot, enemy))->transform();
        positions->groundR[i] = ground(root->transform(), "groundR", enemy);
        positions->posRMT[i] =
            ui_build::child(root->transform(), "posRMT", centred(kSlot, enemy))->transform();
        positions->groundRMT[i] = ground(root->transform(), "groundRMT", enemy);
        engine::Image* empty =
            ui_build::panel(root->transform(), "imgBnR", centred(kSlot, enemy), kMarker);
        empty->setRaycastTarget(false);
        positions->imgBnR[i] = empty->gameObject();
    }
    positions->posEx =
        ui_build::child(root->transform(), "posEx", centred({200, 200}, {400, 0}))->transform();
    positions->groundEx = ground(root->transform(), "groundEx", {400, -40});
    return positions;
}
