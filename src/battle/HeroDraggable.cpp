#include "battle/HeroDraggable.h"

#include "battle/BattleSetupUI.h"
#include "battle/C_HeroStandIn.h"
#include "battle/I_HeroControl.h"
#include "battle/PlayGame.h"
#include "battle/SetupBattlteArenaUI.h"
#include "data/QuickFunction.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/Physics2DRaycaster.h"
#include "platform/ui/Text.h"
#include "platform/world/Camera.h"
#include "shell/TutorialManage.h"
#include "shell/UiBuild.h"
#include "shell/UiManager.h"

namespace formation {

namespace {
constexpr float kFighterScale = 0.85f;
}  // namespace

bool holdsFighter(const engine::GameObject* holder) {
    return holder && holder->transform()->childCount() > 1;
}

engine::GameObject* fighterOf(const engine::GameObject* holder) {
    return holdsFighter(holder) ? holder->transform()->getChild(1)->gameObject() : nullptr;
}

int indexOf(const FormationHolders& holders, const engine::GameObject* holder) {
    for (std::size_t i = 0; i < holders.size(); ++i)
        if (holder && holders[i].get() == holder) return static_cast<int>(i);
    return -1;
}

void destroyNow(engine::GameObject* object) {
    if (!object) return;
    object->setActive(false);
    object->transform()->setParent(nullptr, false);
    engine::Destroy(object);
}

engine::GameObject* makeFighter(const M_Character& record, engine::Transform* parent) {
    const auto path = QuickFunction::pathWithId("Prefabs/Hero", record.id);
    const engine::Template* model = path ? QuickFunction::getAssetPref(*path) : nullptr;
    if (!model) {
        engine::log::warn("formation: no fighter template for ", engine::log::outside(record.id));
        model = QuickFunction::getAssetPref(PlayGame::kFallbackHero);
    }
    engine::GameObject* fighter = model ? engine::Instantiate(model, parent) : nullptr;
    if (!fighter) {
        // The slot must still hold the pick, or the start button would send a smaller team.
        fighter = engine::GameObject::create("HeroStandIn_" + record.id);
        fighter->transform()->setParent(parent, false);
        fighter->addComponent<C_HeroStandIn>();
    }
    if (I_HeroControl* view = fighter->getComponent<I_HeroControl>())
        view->SetCharater(record, false, true);
    return fighter;
}

engine::GameObject* placeFighter(const M_Character& record, engine::GameObject* holder) {
    if (!holder) return nullptr;
    engine::GameObject* fighter = makeFighter(record, holder->transform());
    if (!fighter) return nullptr;
    fighter->transform()->setLocalScale({kFighterScale, kFighterScale, kFighterScale});
    fighter->transform()->setLocalPosition({kFighterOffset.x, kFighterOffset.y, 0.0f});
    return fighter;
}

void showRing(engine::GameObject* fighter, const M_Character& record, bool show) {
    engine::Transform* holder = fighter ? fighter->transform()->parent() : nullptr;
    if (!holder || holder->childCount() == 0) return;
    engine::GameObject* ring = holder->getChild(0)->gameObject();
    ring->setActive(show);
    if (show) {
        ui_build::trySprite(
            engine::ObjRef<engine::Image>(ring->getComponent<engine::Image>()),
            "Sprites/BattleSetup/circle-ground/circle_" + std::to_string(record.star));
        if (auto* name = ring->getComponentInChildren<engine::Text>())
            name->setText(record.name);  // an id the tables do not name stays unshown
    }
    if (engine::Transform* zone = holder->parent(); zone && zone->childCount() > 0)
        zone->getChild(0)->gameObject()->setActive(!show);
}

}  // namespace formation

void HeroDraggable::Start() {
    engine::Camera* camera = engine::Camera::main();
    mainCamera = camera;
    if (camera && !camera->gameObject()->getComponent<engine::Physics2DRaycaster>())
        camera->gameObject()->addComponent<engine::Physics2DRaycaster>();
    zAxis = transform()->position().z;
}

void HeroDraggable::Update() {
    isDrag = transform()->childCount() > 0;
}

bool HeroDraggable::canDrag() const {
    return isDrag && formation::holdsFighter(gameObject());
}

void HeroDraggable::setBlocksPointer(bool blocks) {
    if (auto* group = gameObject()->getComponent<engine::CanvasGroup>())
        group->setBlocksRaycasts(blocks);
}

void HeroDraggable::OnBeginDrag(engine::PointerEventData&) {
    if (!canDrag()) return;
    engine::Transform* zone = transform()->parent();
    parentToReturnTo = zone;
    if (zone) transform()->setParent(zone->parent(), true);
    setBlocksPointer(false);
}

void HeroDraggable::OnDrag(engine::PointerEventData& eventData) {
    if (!canDrag()) return;
    const engine::Vec3 screen{eventData.position.x, eventData.position.y, zAxis};
    engine::Vec3 world = screen;
    // Slots on a screen canvas follow the pointer in that canvas's space, where they are
    // drawn; elsewhere (or without a camera, an overlay's world is the screen) the camera's.
    engine::Vec2 onCanvas;
    float distance = 0.0f;
    engine::Canvas* canvas = gameObject()->getComponentInParent<engine::Canvas>();
    if (canvas && engine::GraphicRaycaster::screenToCanvasPoint(*canvas, eventData.position,
                                                                onCanvas, distance))
        world = {onCanvas.x, onCanvas.y, zAxis};
    else if (const engine::Camera* camera = mainCamera.get())
        world = camera->screenToWorldPoint(screen);
    world.z = zAxis;
    transform()->setPosition(world);
}

void HeroDraggable::OnEndDrag(engine::PointerEventData&) {
    if (!canDrag()) return;
    if (engine::Transform* zone = parentToReturnTo.get()) {
        transform()->setParent(zone, false);
        transform()->setLocalPosition({});
    }
    setBlocksPointer(true);
}

void HeroDraggable::OnPointerClick(engine::PointerEventData&) {
    OnClick();
}

void HeroDraggable::OnClick() {
    engine::GameObject* fighter = formation::fighterOf(gameObject());
    const UiManager* screens = UiManager::instance;
    const engine::GameObject* battle = screens ? screens->FightingP2.get() : nullptr;
    const TutorialManage* tutorial = TutorialManage::instance;
    if (battle && battle->activeInHierarchy() && (!tutorial || tutorial->curTUT != 2)) {
        if (BattleSetupUI* setup = BattleSetupUI::instance.get()) setup->EventTouchHero(fighter);
    }
    SetupBattlteArenaUI* arena = SetupBattlteArenaUI::instance.get();
    if (arena && arena->gameObject()->activeInHierarchy()) arena->EventTouchHero(fighter);
}
