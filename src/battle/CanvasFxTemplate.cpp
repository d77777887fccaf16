#include "battle/CanvasFxTemplate.h"

#include <memory>
#include <utility>

#include "battle/CanvasFx.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "shell/C_TimeScaleAnim.h"
#include "shell/UiBuild.h"

namespace {

// Above the battle view's own canvas (order 1).
constexpr int kSortingOrder = 2;
constexpr engine::Color kDarkLayer{0.0f, 0.0f, 0.0f, 0.6f};
constexpr engine::Color kCutInBand{0.0f, 0.0f, 0.0f, 0.35f};
constexpr double kShakeSeconds = 0.3;
constexpr double kShake2Seconds = 0.5;

const ui_build::Placement kFill{{0.0f, 0.0f}, {1.0f, 1.0f}, {}, {}};

engine::AnimatorStateDef state(const char* name, double seconds, bool loop) {
    return {
        .name = name,
        .clip = {
            .name = name, .length = engine::secondsToTicks(seconds), .loop = loop, .events = {}}};
}

/// Idle, and one shake state per trigger entered from any state and left when it has played.
std::shared_ptr<const engine::AnimatorControllerDef> shakeController() {
    auto def = std::make_shared<engine::AnimatorControllerDef>();
    def->name = "CanvasFx";
    def->states.push_back(state("Idle", 0.0, true));
    const std::pair<const char*, double> shakes[] = {{CanvasFx::kVibrate, kShakeSeconds},
                                                     {CanvasFx::kVibrate2, kShake2Seconds}};
    for (const auto& [trigger, length] : shakes) {
        def->parameters.push_back({.name = trigger});
        def->states.push_back(state(trigger, length, false));
        def->transitions.push_back({.from = "",
                                    .to = trigger,
                                    .conditions = {{.parameter = trigger}},
                                    .exitTime = std::nullopt,
                                    .canTransitionToSelf = true});
        def->transitions.push_back(
            {.from = trigger, .to = "Idle", .conditions = {}, .exitTime = 1.0});
    }
    return def;
}

}  // namespace

engine::GameObject* buildCanvasFx(engine::GameObject& battleRoot) {
    engine::GameObject* root =
        ui_build::canvasRoot(battleRoot.transform(), "CanvasFx", kSortingOrder, false);
    ui_build::place(*root, battleRoot.transform(), kFill);
    // Overlays only: the battle screen's buttons stay tappable under them.
    engine::Image* darkLayer = ui_build::panel(root->transform(), "Dark", kFill, kDarkLayer);
    engine::Image* band = ui_build::panel(root->transform(), "Ultimate", kFill, kCutInBand);
    engine::Image* portrait =
        ui_build::picture(band->transform(), "HeroImg", ui_build::centred({420, 420}));
    for (engine::Image* overlay : {darkLayer, band, portrait}) overlay->setRaycastTarget(false);
    engine::GameObject* dark = darkLayer->gameObject();
    engine::GameObject* ultimate = band->gameObject();
    dark->setActive(false);
    ultimate->setActive(false);

    auto* animator = root->addComponent<engine::Animator>();
    animator->setController(shakeController());
    root->addComponent<C_TimeScaleAnim>();  // the shake keeps the battle's speed
    // The view's anchors by hero kind are content (lstPos); the view itself holds none.
    auto* canvas = root->addComponent<CanvasFx>();
    canvas->dark = dark;
    canvas->ultimate = ultimate;
    canvas->heroImg = portrait;
    canvas->posHero = animator;
    return root;
}
