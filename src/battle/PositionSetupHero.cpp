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

// A standing figure (drawn around its fighter's point) with its bar panel above and, for the
// player's slots, its name below: the marker, the ring and the name go where the figure is.
constexpr Vec2 kFigure{120, 160};
constexpr Vec2 kFigureCentre = formation::kFighterOffset;
constexpr Vec2 kFeet{0, kFigureCentre.y - 70};
constexpr Vec2 kRingSize{110, 30};
constexpr Vec2 kNameBelowRing{0, -30};
constexpr Vec2 kNameSize{130, 34};

// Three columns so that no two stacks of panel, figure and name share a column's height: the
// front slots 0 and 2 nearest the middle, slot 1 between them a step back, slots 3 and 4 at
// the back.
constexpr std::array<Vec2, 5> kPlayerSlots{
    {{-210, 149}, {-340, 31}, {-210, -87}, {-470, 149}, {-470, -87}}};

// An enemy stands level with the player's figure across the middle, its ground ring at its
// feet.
Vec2 enemyPlace(Vec2 player) {
    return Vec2{-player.x, player.y} + kFigureCentre;
}
constexpr Vec2 kEnemyFeet{0, -62};
constexpr Vec2 kBoss{400, -60};
constexpr Vec2 kBossFeet{0, -145};

engine::Image* ground(engine::Transform* parent, const char* name, Vec2 where) {
    engine::Image* ring = ui_build::panel(parent, name, centred(kRingSize, where), kGround);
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
    // Child 0, takes the drop: it covers the place the figure will take.
    ui_build::panel(zone->transform(), "empty", centred(kFigure, kFigureCentre), kMarker);
    engine::GameObject* holder = ui_build::child(zone->transform(), "holder");
    holder->addComponent<engine::CanvasGroup>();
    holder->addComponent<HeroDraggable>();
    // While a fighter stands there, its figure and the ring at its feet take the touches.
    engine::Image* ring =
        ui_build::panel(holder->transform(), "ground", centred(kRingSize, kFeet), kRing);
    ui_build::label(ring->transform(), "name", centred(kNameSize, kNameBelowRing), 22)
        ->setRaycastTarget(false);
    ring->gameObject()->setActive(false);
    return holder;
}

void PositionSetupHero::createPlayerSlots(engine::Transform* parent, FormationHolders& holders) {
    for (int i = 0; i < 5; ++i) holders[i] = createSlot(parent, i, kPlayerSlots[i]);
}

PositionSetupHero* PositionSetupHero::create(engine::Transform* parent) {
    engine::GameObject* root = ui_build::child(parent, "PosPrefab");
    root->transform()->setLocalScale({kScale, kScale, 1.0f});
    auto* positions = root->addComponent<PositionSetupHero>();
    createPlayerSlots(root->transform(), positions->posL);
    for (int i = 0; i < 5; ++i) {
        const Vec2 enemy = enemyPlace(kPlayerSlots[i]);
        positions->posR[i] =
            ui_build::child(root->transform(), "posR", centred(kSlot, enemy))->transform();
        positions->groundR[i] = ground(root->transform(), "groundR", enemy + kEnemyFeet);
        positions->posRMT[i] =
            ui_build::child(root->transform(), "posRMT", centred(kSlot, enemy))->transform();
        positions->groundRMT[i] = ground(root->transform(), "groundRMT", enemy + kEnemyFeet);
        engine::Image* empty =
            ui_build::panel(root->transform(), "imgBnR", centred(kFigure, enemy), kMarker);
        empty->setRaycastTarget(false);
        positions->imgBnR[i] = empty->gameObject();
    }
    // The boss stands low enough that its panel clears the enemy power above it.
    positions->posEx =
        ui_build::child(root->transform(), "posEx", centred({200, 200}, kBoss))->transform();
    positions->groundEx = ground(root->transform(), "groundEx", kBoss + kBossFeet);
    return positions;
}
