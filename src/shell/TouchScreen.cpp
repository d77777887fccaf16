/*
 * Answers a press on the screen with a short ring effect. Update polls the primary pointer each
 * frame and hands a press to a scheduled routine, which calls Feedback. Feedback turns the screen
 * point into a world position and places a pooled effect there, or a new one built from the
 * template when none is free. The template has to be registered under the path in ps before the
 * first press, or Feedback only logs and shows nothing.
 */
#include "shell/TouchScreen.h"

#include "data/C_Util.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Templates.h"
#include "platform/ui/Input.h"
#include "platform/world/Camera.h"
#include "platform/world/SpriteRenderer.h"
#include "shell/C_ParticleSystemAutoDestroy.h"

namespace {

constexpr float kEffectSeconds = 0.4f;
constexpr int kEffectSortingOrder = 200;  // above the screens and the tutorial

/// The primary pointer went down this frame: the first touch began, or the mouse stands in.
bool primaryPressed(engine::Vec2& at) {
    // While a finger is down the mouse is not read at all. Only touch 0 counts, so a second finger
    // landing while the first is held makes no effect.
    if (engine::Input::touchCount() > 0) {
        const engine::Touch& touch = engine::Input::getTouch(0);
        at = touch.position;
        return touch.phase == engine::TouchPhase::Began;
    }
    at = engine::Input::mousePosition();
    return engine::Input::getMouseButtonDown(0);
}

/// A small ring that hides itself when it has played.
engine::GameObject* buildEffect(const engine::Template&) {
    engine::GameObject* effect = engine::GameObject::create("TouchEffect");
    auto* ring = effect->addComponent<engine::SpriteRenderer>();
    ring->setSprite("Sprites/Effects/touch");
    ring->setColor({1.0f, 1.0f, 1.0f, 0.8f});
    ring->setSortingOrder(kEffectSortingOrder);
    auto* lifetime = effect->addComponent<C_ParticleSystemAutoDestroy>();
    lifetime->time = kEffectSeconds;
    lifetime->action = C_ParticleSystemAutoDestroy::finish::Hide;
    return effect;
}

}  // namespace

void TouchScreen::registerTemplate() {
    engine::Templates::add(kEffectTemplate, buildEffect);
}

void TouchScreen::create() {
    // A repeated call finds the existing component and stops here; two components would each
    // answer the same press.
    if (engine::findObjectOfType<TouchScreen>(true)) return;
    engine::GameObject::create("TouchScreen")->addComponent<TouchScreen>();
}

void TouchScreen::Awake() {
    engine::DontDestroyOnLoad(gameObject());
}

void TouchScreen::Update() {
    engine::Vec2 at{};
    if (primaryPressed(at)) engine::scheduler().start(feedbackRoutine(this, at, kDepth));
}

engine::Routine TouchScreen::feedbackRoutine(engine::ObjRef<TouchScreen> self, engine::Vec2 screen,
                                             float depth) {
    // The reference is resolved when the routine runs, so a component destroyed in the meantime is
    // skipped.
    if (TouchScreen* me = self.get()) me->Feedback(screen, depth);
    co_return;
}

void TouchScreen::Feedback(engine::Vec2 screen, float depth) {
    const engine::Vec3 point{screen.x, screen.y, depth};
    const engine::Camera* camera = engine::Camera::main();
    // Without a main camera the screen numbers themselves serve as the world position.
    const engine::Vec3 world = camera ? camera->screenToWorldPoint(point) : point;
    engine::GameObject* effect = nullptr;
    for (const auto& pooled : objs) {
        engine::GameObject* candidate = pooled.get();
        // Entries whose object is gone are passed over. If two effects are still playing, a third
        // press adds an entry; once one has hidden itself, the next press takes it.
        if (candidate && !candidate->activeSelf()) {
            effect = candidate;
            break;
        }
    }
    if (effect) {
        effect->setActive(true);
    } else {
        const engine::Template* source = engine::Templates::find(ps);
        if (!source) {
            C_Util::DebugLog("touch effect template " + ps + " is missing", 2);
            return;
        }
        // As a child of the persistent object, the effect outlives scene changes together with the
        // pool entry that refers to it.
        effect = engine::Instantiate(source, gameObject()->transform());
        if (!effect) return;
        objs.emplace_back(effect);
    }
    effect->transform()->setPosition(world);
}
