// The ascension result panel's widget tree: the before column, the after column, the target
// card with its new medal and model in the middle, the flying cards' row and their curve
// points, and the confirm button.

#include <array>

#include "heroes/AscendProcess.h"
#include "heroes/medalPrf.h"
#include "platform/anim/Animator.h"
#include "platform/core/Templates.h"
#include "platform/ui/GridLayoutGroup.h"
#include "shell/Bezier.h"
#include "shell/C_HeroLH.h"
#include "shell/TermText.h"
#include "shell/UiBuild.h"

namespace {

using ui_build::at;
using TextRef = engine::ObjRef<engine::Text>;

constexpr engine::Color kBack{0.05f, 0.04f, 0.1f, 0.97f};
constexpr engine::Vec2 kTop{0.5f, 1.0f};
constexpr float kColumn = 380.0f;  // distance of the two columns from the middle
constexpr engine::AnimTicks kSplashTicks = engine::kAnimTicksPerSecond / 2;
constexpr const char* kCaptions[] = {"Power", "MaxLv", "HP", "STR", "INT", "ARM", "MR", "AGI"};

engine::ObjRef<C_HeroLH> card(engine::Transform* parent, const char* name, float x, float y) {
    engine::GameObject* made = engine::Instantiate("Prefabs/C_HeroLH", parent);
    if (!made) return {};
    made->setName(name);
    ui_build::place(*made, parent, at(kTop, {x, y}, {120.0f, 120.0f}));
    return made->getComponent<C_HeroLH>();
}

engine::ObjRef<medalPrf> medal(engine::Transform* parent, float x, float y) {
    engine::GameObject* made = engine::Instantiate("Prefabs/medalPrf", parent);
    if (!made) return {};
    ui_build::place(*made, parent, at(kTop, {x, y}, {160.0f, 60.0f}));
    return made->getComponent<medalPrf>();
}

/// A column of eight captioned values from the top.
void column(engine::Transform* parent, float x, const std::array<TextRef*, 8>& values) {
    float y = -360.0f;
    for (std::size_t i = 0; i < values.size(); ++i) {
        TermText::show(
            ui_build::label(parent, "Caption", at(kTop, {x - 90.0f, y}, {140.0f, 30.0f}), 20),
            kCaptions[i]);
        *values[i] =
            ui_build::label(parent, "Value", at(kTop, {x + 60.0f, y}, {160.0f, 30.0f}), 22);
        y -= 34.0f;
    }
}

engine::GameObject* point(engine::Transform* parent, const char* name, float x, float y) {
    return ui_build::child(parent, name, at(kTop, {x, y}, {10.0f, 10.0f}));
}

/// The flash over the target once the cards have landed: "Idle" until the trigger "splash",
/// then one pass of "Splash" and back.
std::shared_ptr<const engine::AnimatorControllerDef> splashController() {
    auto def = std::make_shared<engine::AnimatorControllerDef>();
    def->name = "AscendSplash";
    def->parameters.push_back({.name = "splash", .type = engine::AnimatorParameterType::Trigger});
    def->states.push_back({.name = "Idle", .clip = {.name = "Idle", .loop = true}});
    def->states.push_back({.name = "Splash", .clip = {.name = "Splash", .length = kSplashTicks}});
    def->transitions.push_back(
        {.from = "", .to = "Splash", .conditions = {{.parameter = "splash"}}, .exitTime = {}});
    def->transitions.push_back({.from = "Splash", .to = "Idle", .conditions = {}, .exitTime = 1.0});
    return def;
}

}  // namespace

engine::GameObject* AscendProcess::build(const engine::Template&) {
    engine::GameObject* root = ui_build::child(nullptr, "AscendProcess");
    root->setActive(false);
    ui_build::panel(root->transform(), "Back", {}, kBack);
    auto* panel = root->addComponent<AscendProcess>();
    engine::Transform* area = root->transform();
    TermText::show(ui_build::label(area, "Title", at(kTop, {0.0f, -40.0f}, {600.0f, 50.0f}), 32),
                   "LB_AscendResult");

    panel->starNameBefore =
        ui_build::label(area, "StarNameBefore", at(kTop, {-kColumn, -100.0f}, {240, 36}), 24);
    panel->starNameAfter =
        ui_build::label(area, "StarNameAfter", at(kTop, {kColumn, -100.0f}, {240, 36}), 24);
    panel->medalBF = medal(area, -kColumn, -150.0f);
    panel->medalAF = medal(area, kColumn, -150.0f);
    panel->heroBefore = card(area, "HeroBefore", -kColumn, -250.0f);
    panel->heroAfter = card(area, "HeroAfter", kColumn, -250.0f);
    column(area, -kColumn,
           {&panel->Bpower, &panel->BmaxLv, &panel->Bhp, &panel->Bstr, &panel->Bint, &panel->Barm,
            &panel->Bmr, &panel->Bagi});
    column(area, kColumn,
           {&panel->Apower, &panel->AmaxLv, &panel->Ahp, &panel->Astr, &panel->Aint, &panel->Aarm,
            &panel->Amr, &panel->Aagi});

    panel->AscendMedal = medal(area, 0.0f, -100.0f);
    panel->heroSpine = ui_build::child(area, "HeroSpine", at(kTop, {0.0f, -300.0f}, {260, 200}));
    panel->heroTarget = card(area, "HeroTarget", 0.0f, -220.0f);
    engine::GameObject* require =
        ui_build::child(area, "HeroesRequire", at(kTop, {0.0f, -560.0f}, {560.0f, 110.0f}));
    auto* row = require->addComponent<engine::GridLayoutGroup>();
    row->setCellSize({100.0f, 100.0f});
    row->setSpacing({10.0f, 0.0f});
    row->setConstraint(engine::GridLayoutGroup::Constraint::FixedRowCount);
    row->setConstraintCount(1);
    row->setChildAlignment(engine::TextAnchor::MiddleCenter);
    panel->heroesRequire = require;

    // The flights land on the target card: three mid points above the row, three end points.
    engine::GameObject* flights = ui_build::child(area, "Bezier", {});
    auto* curves = flights->addComponent<Bezier>();
    curves->numpfr = 6;
    panel->bezier = curves;
    for (int i = 0; i < kPointedCards; ++i) {
        const float offset = static_cast<float>(i - 1) * 60.0f;
        panel->midPoints.push_back(point(area, "Mid", offset * 3.0f, -420.0f));
        panel->endPoints.push_back(point(area, "End", offset, -220.0f));
    }

    engine::GameObject* flash =
        ui_build::child(area, "Splash", at(kTop, {0.0f, -300.0f}, {400.0f, 400.0f}));
    auto* splash = flash->addComponent<engine::Animator>();
    splash->setController(splashController());
    panel->splash = splash;

    engine::Button* confirm = ui_build::termButton(
        area, "ConfirmBtn", at({0.5f, 0.0f}, {0.0f, 50.0f}, {220.0f, 64.0f}), "LB_Confirm");
    const engine::ObjRef<AscendProcess> self = panel;
    confirm->onClick().add([self] {
        if (AscendProcess* shown = self.get()) shown->onConfirm();
    });
    panel->confirmBtn = confirm;
    return root;
}
