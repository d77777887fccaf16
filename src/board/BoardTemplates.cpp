#include "board/BoardTemplates.h"

#include <initializer_list>
#include <memory>

#include "battle/C_EFE.h"
#include "board/BoardPuzzleController.h"
#include "board/Puzzle_Prefab.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/world/BoxCollider2D.h"
#include "platform/world/SpriteRenderer.h"

namespace PuzzleGamePlay::BoardTemplates {
namespace {

constexpr engine::AnimTicks kSecond = engine::kAnimTicksPerSecond;

engine::AnimationClipDef clip(const char* name, bool loop) {
    return {.name = name, .length = kSecond, .loop = loop, .events = {}};
}

engine::SkeletonAnimation* skeletonOn(engine::GameObject* object,
                                      std::initializer_list<const char*> animations) {
    auto* skeleton = object->addComponent<engine::SkeletonAnimation>();
    auto data = std::make_shared<engine::SkeletonDataDef>();
    for (const char* name : animations) data->animations.push_back(clip(name, true));
    skeleton->setSkeletonData(std::move(data));
    return skeleton;
}

engine::GameObject* child(engine::GameObject* parent, const char* name) {
    engine::GameObject* object = engine::GameObject::create(name);
    object->transform()->setParent(parent->transform(), false);
    return object;
}

engine::GameObject* buildGemView(const engine::Template&) {
    engine::GameObject* root = engine::GameObject::create("Dot");
    auto* sprite = root->addComponent<engine::SpriteRenderer>();
    // The first clip is the default one: the hint wobble.
    root->addComponent<engine::ClipPlayer>()->setClips(
        {clip("hint", true), clip("scalepuzzle", false), clip("ActiveSet_Rotation", true),
         clip("ActiveSet_Done", false)});
    auto* collider = root->addComponent<engine::BoxCollider2D>();
    auto* view = root->addComponent<Puzzle_Prefab>();
    view->spriteRenderer = sprite;
    view->boxCollider = collider;
    view->skeletonSpecial =
        skeletonOn(child(root, "Special"), {"Bomb", "Lightning", "Lightning_Active"});
    view->skeletonHit =
        skeletonOn(child(root, "Hit"), {"red", "green", "blue", "yellow", "purple"});
    engine::GameObject* outer = child(root, "Outer");
    outer->setActive(false);
    view->OuterPuzzle = outer;
    return root;
}

// The board's canvas: a world-space one over the gems, in world units.
constexpr engine::Vec2 kBoardCanvasSize{7.0f, 8.0f};
constexpr engine::Vec3 kBoardCanvasCentre{2.5f, 3.0f, 0.0f};
constexpr engine::Vec2 kMoveCountSize{2.0f, 0.6f};
constexpr engine::Vec2 kMoveCountPosition{0.0f, -4.3f};

engine::GameObject* buildBoard(const engine::Template&) {
    engine::GameObject* root = engine::GameObject::create("BoardPuzzle");
    auto* board = root->addComponent<BoardPuzzleController>();
    engine::GameObject* main = child(root, "MainBoard");
    board->MainBoard = main;
    board->ContainerPuzzle = child(main, "ContainerPuzzle");

    engine::GameObject* canvas = engine::GameObject::create<engine::RectTransform>("CanvasUI");
    canvas->transform()->setParent(main->transform(), false);
    auto* area = static_cast<engine::RectTransform*>(canvas->transform());
    area->setSizeDelta(kBoardCanvasSize);
    canvas->transform()->setLocalPosition(kBoardCanvasCentre);
    auto* worldCanvas = canvas->addComponent<engine::Canvas>();
    worldCanvas->setRenderMode(engine::RenderMode::WorldSpace);
    worldCanvas->setOverrideSorting(true);
    board->CanvasUI = canvas;

    engine::GameObject* count = engine::GameObject::create<engine::RectTransform>("txtCount");
    count->transform()->setParent(canvas->transform(), false);
    auto* countArea = static_cast<engine::RectTransform*>(count->transform());
    countArea->setSizeDelta(kMoveCountSize);
    countArea->setAnchoredPosition(kMoveCountPosition);
    board->txtCount = count->addComponent<engine::Text>();

    // Shown when the first board is laid out.
    main->setActive(false);
    return root;
}

engine::GameObject* buildEffect(const char* name, bool lightning) {
    engine::GameObject* root = engine::GameObject::create(name);
    if (lightning)
        skeletonOn(root, {"red", "green", "blue", "yellow", "purple"});
    else
        skeletonOn(root, {"animation"});
    return root;
}

}  // namespace

void registerAll() {
    engine::Templates::add(kBoard, buildBoard);
    engine::Templates::add(kGemView, buildGemView);
    for (const char* path : {kExplosionFire, kExplosionForest, kExplosionIce, kExplosionLightning,
                             kExplosionGround, kBombBlast, kReplaceFire, kReplaceForest,
                             kReplaceIce, kReplaceLightning, kReplaceGround}) {
        engine::Templates::add(
            path, [path](const engine::Template&) { return buildEffect(path, false); });
    }
    for (const char* path : {kOrbFire, kOrbForest, kOrbIce, kOrbLightning, kOrbGround}) {
        engine::Templates::add(path, [path](const engine::Template&) {
            engine::GameObject* orb = engine::GameObject::create(path);
            orb->addComponent<C_EFE>();
            return orb;
        });
    }
    engine::Templates::add(kLightning,
                           [](const engine::Template&) { return buildEffect(kLightning, true); });
}

}  // namespace PuzzleGamePlay::BoardTemplates
