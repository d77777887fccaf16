/*
 * Builds the hero menu onto an existing scene object and answers its buttons. attach makes the
 * widgets and binds them to the component while the object is switched off, then puts its active
 * state back, so OnEnable finds the panels ready. Tapping a site's button shows that site's panel
 * and hides the other; the panel's own button then asks UiManager to open the real screen. The
 * handlers hold a checked reference to the menu, so a late click does nothing.
 */
#include "heroes/HeroCircle.h"

#include <functional>

#include "platform/core/GameObject.h"
#include "shell/TermText.h"
#include "shell/UiBuild.h"
#include "shell/UiManager.h"

HeroCircle* HeroCircle::instance = nullptr;

namespace {

using ui_build::at;
using ui_build::centred;

constexpr engine::Color kBox{0.1f, 0.1f, 0.18f, 0.97f};

}  // namespace

// A second menu that wakes while the first is registered leaves instance alone. Its buttons still
// act on itself, because they hold their own reference.
void HeroCircle::Awake() {
    if (!instance) instance = this;
}

// The comparison keeps an unregistered menu from clearing the entry of the registered one.
void HeroCircle::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void HeroCircle::OnEnable() {
    ui_build::setShown(MirageGarden, false);
    ui_build::setShown(Ascension, false);
}

void HeroCircle::OnTouchMirage() {
    ui_build::setShown(MirageGarden, true);
    ui_build::setShown(Ascension, false);
}

void HeroCircle::OnTouchAscension() {
    ui_build::setShown(MirageGarden, false);
    ui_build::setShown(Ascension, true);
}

void HeroCircle::OnTouchInfo() {
    ui_build::setShown(BoxInfo, true);
}

// Closing goes through UiManager and not through setActive here; without a manager the tap has no
// effect.
void HeroCircle::OnTouchBack() {
    if (UiManager::instance) UiManager::instance->showHeroCircle(false);
}

void HeroCircle::OnEnterMirage() {
    if (UiManager::instance) UiManager::instance->showMirageGarden(true);
}

void HeroCircle::OnEnterAscension() {
    if (UiManager::instance) UiManager::instance->showAscension(true);
}

namespace {

/// A panel with its title, its description and the button that opens its screen.
engine::GameObject* sitePanel(engine::Transform* parent, const char* name, const char* title,
                              const char* description, std::function<void()> enter) {
    // Both sites use this same rectangle, so their panels would overlap if shown together. The
    // touch handlers keep to one at a time.
    engine::Image* panel = ui_build::panel(parent, name, centred({620, 220}, {0, -200}), kBox);
    engine::Transform* area = panel->transform();
    TermText::show(ui_build::label(area, "Title", at({0.5f, 1.0f}, {0, -40}, {560, 44}), 30),
                   title);
    TermText::show(ui_build::label(area, "Description", centred({560, 70}, {0, 15}), 20),
                   description);
    ui_build::termButton(area, "BtnEnter", at({0.5f, 0.0f}, {0, 45}, {220, 60}), "LB_Enter")
        ->onClick()
        .add(std::move(enter));
    panel->gameObject()->setActive(false);
    return panel->gameObject();
}

}  // namespace

// Meant to be called once per menu object, since each call adds another component and another set
// of buttons.
HeroCircle* HeroCircle::attach(engine::GameObject& menu) {
    const bool wasActive = menu.activeSelf();
    menu.setActive(false);  // wakes once its parts are bound
    auto* circle = menu.addComponent<HeroCircle>();
    const engine::ObjRef<HeroCircle> self = circle;
    const auto on = [self](void (HeroCircle::*action)()) {
        return [self, action] {
            if (HeroCircle* shown = self.get()) (shown->*action)();
        };
    };
    engine::Transform* area = menu.transform();
    // Back and info sit clear of the header and the currency bar, which are drawn above.
    ui_build::termButton(area, "BtnBack", at({0.5f, 0.0f}, {0, 60}, {160, 56}), "Back")
        ->onClick()
        .add(on(&HeroCircle::OnTouchBack));
    ui_build::termButton(area, "BtnInfo", at({0.5f, 1.0f}, {220, -100}, {70, 56}), "LB_Info")
        ->onClick()
        .add(on(&HeroCircle::OnTouchInfo));
    ui_build::termButton(area, "BtnMirage", centred({260, 120}, {-200, 0}), "LB_MirageGarden")
        ->onClick()
        .add(on(&HeroCircle::OnTouchMirage));
    ui_build::termButton(area, "BtnAscension", centred({260, 120}, {200, 0}), "LB_Ascension")
        ->onClick()
        .add(on(&HeroCircle::OnTouchAscension));
    circle->MirageGarden = sitePanel(area, "MirageGarden", "LB_MirageGarden",
                                     "LB_MirageGarden_desc", on(&HeroCircle::OnEnterMirage));
    circle->Ascension = sitePanel(area, "Ascension", "LB_Ascension", "LB_Ascension_desc",
                                  on(&HeroCircle::OnEnterAscension));
    engine::Image* info = ui_build::panel(area, "BoxInfo", centred({700, 420}), kBox);
    TermText::show(ui_build::label(info->transform(), "Text", centred({640, 300}), 22),
                   "LB_HeroCircle_info");
    auto* close = info->gameObject()->addComponent<engine::Button>();
    // The information box is its own close button: a tap anywhere on it hides it. The handler
    // needs just the box, so it captures that and not the menu.
    const engine::ObjRef<engine::GameObject> box = info->gameObject();
    close->onClick().add([box] { ui_build::setShown(box, false); });
    info->gameObject()->setActive(false);
    circle->BoxInfo = info->gameObject();
    // A menu that was inactive stays so and wakes when it is first shown.
    menu.setActive(wasActive);
    return circle;
}
