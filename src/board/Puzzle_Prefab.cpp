#include "board/Puzzle_Prefab.h"

#include <cmath>
#include <string>

#include "data/QuickFunction.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/world/BoxCollider2D.h"
#include "platform/world/SpriteRenderer.h"
#include "shell/GUIAnim_Event.h"

namespace PuzzleGamePlay {
namespace {

constexpr const char* kClipLanding = "scalepuzzle";
constexpr const char* kClipSetRotation = "ActiveSet_Rotation";
constexpr const char* kClipSetDone = "ActiveSet_Done";

/// A board speed of 0 or less would stretch a wait for ever; such a speed plays at 1.
float scaled(float seconds, float timeScale) {
    return timeScale > 0.0f ? seconds / timeScale : seconds;
}

void showObjectOf(engine::SkeletonAnimation* skeleton, bool shown) {
    if (skeleton) skeleton->gameObject()->setActive(shown);
}

}  // namespace

std::string Puzzle_Prefab::dotName(Point cell) {
    return "Dot (" + std::to_string(cell.x) + "," + std::to_string(cell.y) + ")";
}

std::string Puzzle_Prefab::poolingName(Point cell) {
    return "Pooling Object (" + std::to_string(cell.x) + "," + std::to_string(cell.y) + ")";
}

std::string Puzzle_Prefab::spritePath(const Puzzle& p) {
    const int kind = static_cast<int>(p.type);
    std::string path = std::string(kSpriteFolder) + "/" + std::to_string(kind);
    if (checkSpeicalPuzzle(p.type))
        path += "_" + std::to_string(static_cast<int>(p.TargetTypePuzzle));
    return path;
}

void Puzzle_Prefab::Awake() {
    gameObject()->setActive(true);
    if (!anim.get()) anim = getComponent<engine::ClipPlayer>();
}

void Puzzle_Prefab::Init(const Puzzle& p) {
    takeRecord(p);
    if (p.type == PuzzleType::LOCK_100) {
        if (engine::SpriteRenderer* sprite = spriteRenderer.get())
            sprite->setSortingOrder(sprite->sortingOrder() - 1);
    }
}

void Puzzle_Prefab::UpdateDataAndUI(const Puzzle& p) {
    takeRecord(p);
}

void Puzzle_Prefab::takeRecord(const Puzzle& p) {
    gameObject()->setActive(true);
    puzzle = p;
    hideSkeletons();
    warnIfNone();
    UpdateUI();
}

void Puzzle_Prefab::UpdateType(PuzzleType p) {
    ResetUI();
    puzzle.type = p;
    hideSkeletons();
    warnIfNone();
    UpdateUI();
}

void Puzzle_Prefab::warnIfNone() const {
    if (puzzle.type == PuzzleType::NONE)
        engine::log::warn("Puzzle NONE SPRITE: ", puzzleTypeName(puzzle.type));
}

void Puzzle_Prefab::hideSkeletons() {
    showObjectOf(skeletonSpecial.get(), false);
    showObjectOf(skeletonHit.get(), false);
}

void Puzzle_Prefab::UpdateUI() {
    ResetUI();
    const bool special = checkSpeicalPuzzle(puzzle.type);
    if (special) {
        showObjectOf(skeletonSpecial.get(), true);
        showObjectOf(skeletonHit.get(), false);
    } else {
        hideSkeletons();
    }
    if (engine::SpriteRenderer* sprite = spriteRenderer.get()) {
        // Art that is missing keeps its name, so the gem draws as a labelled stand-in.
        std::string path = spritePath(puzzle);
        sprite->setSprite(QuickFunction::getAssetImages(path).value_or(std::move(path)));
    }
    if (engine::SkeletonAnimation* skeleton = skeletonSpecial.get(); special && skeleton)
        skeleton->setAnimation(0, puzzle.type == PuzzleType::Set ? "Lightning" : "Bomb", true);
}

void Puzzle_Prefab::ResetUI() {
    if (engine::ClipPlayer* player = anim.get()) player->stop();
    hintSeconds_ = -1.0f;
    if (engine::SpriteRenderer* sprite = spriteRenderer.get()) {
        sprite->setMaskInteraction(engine::SpriteMaskInteraction::VisibleInsideMask);
        sprite->setSortingOrder(kSortingOrder);
    }
    if (engine::SkeletonAnimation* skeleton = skeletonSpecial.get())
        skeleton->setSortingOrder(kSortingOrder);
    transform()->setLocalScale(engine::Vec3::one());
    transform()->setLocalEulerAngles({});
}

engine::Routine Puzzle_Prefab::Mec_changeGrid(Point point, bool isWait, float delay,
                                              float TimeScale) {
    return changeGrid(this, point, isWait, delay, TimeScale);
}

engine::Routine Puzzle_Prefab::changeGrid(engine::ObjRef<Puzzle_Prefab> self, Point point,
                                          bool isWait, float delay, float TimeScale) {
    Puzzle_Prefab* view = self.get();
    if (!view) co_return;
    view->ResetUI();
    view->gameObject()->setActive(true);
    view->puzzle.location = point;
    view->gameObject()->setName(dotName(point));
    co_await engine::WaitForSeconds(scaled(delay, TimeScale));

    view = self.get();
    if (!view || !view->boardExists()) co_return;
    const engine::Vec3 target =
        view->boardLink.cellPosition ? view->boardLink.cellPosition(point) : engine::Vec3{};
    if (isWait) {
        co_await GUIAnim_Event::Mec_MoveToObjectShortVer(view->gameObject(), target,
                                                         scaled(kSwapSeconds, TimeScale), true);
        co_return;
    }
    // The tween is tied to the view; the landing pulse plays while it still settles.
    engine::scheduler().start(GUIAnim_Event::Mec_MoveToObjectShortVer(
        view->gameObject(), target, scaled(kFallSeconds, TimeScale), true, 0.0f, {},
        engine::EaseType::EaseOutBack));
    co_await engine::WaitForSeconds(scaled(kPulseAfterSeconds, TimeScale));
    view = self.get();
    if (!view || !view->boardExists()) co_return;
    if (engine::ClipPlayer* player = view->anim.get()) {
        player->setSpeed(kClipLanding, scaled(2.0f, TimeScale));
        player->play(kClipLanding);
    }
}

void Puzzle_Prefab::ResetPosition() {
    ResetUI();
    gameObject()->setName(poolingName(puzzle.location));
    moveToParkHeight();
    gameObject()->setActive(false);
}

void Puzzle_Prefab::moveToParkHeight() {
    const engine::Vec3 at = transform()->localPosition();
    transform()->setLocalPosition({at.x, kParkHeight, 0.0f});
}

void Puzzle_Prefab::Mec_UpdatePuzzleAndAnimSpecial(PuzzleType p, PuzzleType targetType,
                                                   float TimeScale) {
    gameObject()->setActive(true);
    puzzle.type = p;
    puzzle.TargetTypePuzzle = targetType;
    UpdateUI();
    transform()->setLocalScale({0.2f, 0.2f, 1.0f});
    engine::scheduler().start(GUIAnim_Event::Mec_ScaleTo(gameObject(), {1.0f, 1.0f, 0.0f},
                                                         scaled(kGrowSeconds, TimeScale)));
}

void Puzzle_Prefab::PlayAnimSet() {
    if (engine::SpriteRenderer* sprite = spriteRenderer.get()) {
        sprite->setMaskInteraction(engine::SpriteMaskInteraction::None);
        sprite->setSortingOrder(kSortingOrderFiring);
    }
    if (engine::SkeletonAnimation* skeleton = skeletonSpecial.get()) {
        skeleton->setAnimation(0, "Lightning_Active", true);
        skeleton->setSortingOrder(kSortingOrderFiring);
    }
    if (engine::ClipPlayer* player = anim.get()) {
        player->stop();
        player->play(kClipSetRotation);
    }
}

void Puzzle_Prefab::PlayAnimSet_Done() {
    engine::ClipPlayer* player = anim.get();
    if (!player) return;
    player->stop();
    player->setSpeed(kClipSetDone, boardLink.speedBoard ? boardLink.speedBoard() : 1.0f);
    player->play(kClipSetDone);
}

void Puzzle_Prefab::showHitLighting(PuzzleType p) {
    engine::SkeletonAnimation* skeleton = skeletonHit.get();
    if (!skeleton) return;
    skeleton->gameObject()->setActive(true);
    if (const char* flash = elementColourOf(p)) skeleton->setAnimation(0, flash, true);
}

void Puzzle_Prefab::TriggerOuter(bool b) {
    if (engine::GameObject* outer = OuterPuzzle.get()) outer->setActive(b);
}

void Puzzle_Prefab::DeActiveBoxColider(bool b) {
    if (engine::BoxCollider2D* collider = boxCollider.get()) collider->setEnabled(!b);
}

void Puzzle_Prefab::PlayAnim(int /*index*/) {
    engine::ClipPlayer* player = anim.get();
    if (!player) return;
    const std::string_view hint = player->defaultClipName();
    if (!hint.empty() && player->play(hint)) hintSeconds_ = 0.0f;
}

void Puzzle_Prefab::Update() {
    if (hintSeconds_ < 0.0f) return;
    // The clip only times the hint; the view draws the wobble while it plays.
    const engine::ClipPlayer* player = anim.get();
    if (!player || !player->isPlaying(player->defaultClipName())) {
        hintSeconds_ = -1.0f;
        transform()->setLocalScale(engine::Vec3::one());
        return;
    }
    hintSeconds_ += engine::Time::deltaTime();
    constexpr float kTurn = 6.2831853f;
    const float swell = 0.5f - 0.5f * std::cos(kTurn * hintSeconds_ / kHintPeriodSeconds);
    const float scale = 1.0f + kHintSwell * swell;
    transform()->setLocalScale({scale, scale, 1.0f});
}

void Puzzle_Prefab::StopAnim() {
    ResetUI();
    if (engine::ClipPlayer* player = anim.get()) player->stop();
    transform()->setLocalScale(engine::Vec3::one());
}

engine::Routine Puzzle_Prefab::Mec_Reset(bool isEffect, float TimeScale) {
    return reset(this, isEffect, TimeScale);
}

engine::Routine Puzzle_Prefab::reset(engine::ObjRef<Puzzle_Prefab> self, bool isEffect,
                                     float TimeScale) {
    Puzzle_Prefab* view = self.get();
    if (!view) co_return;
    view->ResetUI();
    view->gameObject()->setName(poolingName(view->puzzle.location));
    if (isEffect) {
        engine::scheduler().start(GUIAnim_Event::Mec_ScaleTo(view->gameObject(), {0.2f, 0.2f, 0.0f},
                                                             scaled(0.5f, TimeScale)));
        co_await GUIAnim_Event::Mec_FadeToShorttVer(view->gameObject(), 0.0f,
                                                    scaled(0.2f, TimeScale),
                                                    scaled(0.3f, TimeScale), true, true, false);
        view = self.get();
        if (!view) co_return;
        view->transform()->setLocalScale(engine::Vec3::one());
        if (engine::SpriteRenderer* sprite = view->spriteRenderer.get())
            sprite->setColor(engine::Color::white());
    }
    view->moveToParkHeight();
}

}  // namespace PuzzleGamePlay
