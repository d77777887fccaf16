/*
 * Builds the status-effect popup and the row template its glossary refers to by path. The popup is
 * assembled once as shade, panel, scroll list and close button, then returned inactive for the
 * caller to show. Closing only deactivates it, so the same object can be shown again.
 */
#include "battle/StatusEffectGlossaryTemplate.h"

#include "battle/C_NodeStatusEffect.h"
#include "battle/C_StatusEffect.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/UiBuild.h"

namespace {

using ui_build::at;
using ui_build::centred;

constexpr engine::Color kShade{0.0f, 0.0f, 0.0f, 0.6f};
constexpr engine::Color kPanel{0.1f, 0.1f, 0.16f, 0.95f};
constexpr engine::Vec2 kRowSize{640.0f, 110.0f};
constexpr engine::Vec2 kLeft{0.0f, 0.5f};

/// One glossary row: the icon at the left, the name above the description beside it.
engine::GameObject* buildRow(const engine::Template&) {
    engine::GameObject* root = ui_build::sizedRoot("StatusEffectRow", kRowSize);
    auto* row = root->addComponent<C_StatusEffect>();
    engine::Transform* at_ = root->transform();
    // Centred on its place, so the size the row gives the icon keeps it there.
    row->icon = ui_build::picture(at_, "icon", at(kLeft, {60.0f, 0.0f}, {100, 100}));
    // The icon spans x 10 to 110 and the texts 130 to 630, inside the 640 wide row. The title
    // covers y 12 to 48 and the description -48 to 12, so they meet without overlapping.
    engine::Text* title =
        ui_build::label(at_, "txtTitle", at(kLeft, {380.0f, 30.0f}, {500, 36}), 26);
    title->setAlignment(engine::TextAnchor::MiddleLeft);
    row->txtTitle = title;
    engine::Text* content =
        ui_build::label(at_, "txtContent", at(kLeft, {380.0f, -18.0f}, {500, 60}), 20);
    content->setAlignment(engine::TextAnchor::UpperLeft);
    row->txtContent = content;
    return root;
}

}  // namespace

void StatusEffectGlossaryTemplate::registerAll() {
    // A row template already registered under this path is kept.
    if (!engine::Templates::has(kRow)) engine::Templates::add(kRow, &buildRow);
}

engine::GameObject* StatusEffectGlossaryTemplate::build(engine::Transform& hud) {
    engine::Image* shade = ui_build::panel(&hud, "puStatusEffect", {}, kShade);
    engine::GameObject* popup = shade->gameObject();
    engine::Image* box = ui_build::panel(popup->transform(), "Panel", centred({720, 560}), kPanel);
    engine::ScrollRect* list =
        ui_build::scrollList(box->transform(), "List", centred({680, 440}, {0, -10}));
    engine::GameObject* content = ui_build::contentOf(*list);
    // The glossary fills itself when it first starts, that is when the popup first shows.
    auto* glossary = content->addComponent<C_NodeStatusEffect>();
    // The row is given as a template path, so registerAll must have run before the glossary makes
    // its rows.
    glossary->prb = kRow;
    glossary->content = content->transform();
    // The button covers 8 to 52 below the panel's top edge and the list starts at 70, which leaves
    // a gap of 18.
    engine::Button* close = ui_build::termButton(
        box->transform(), "btnClose", at({0.5f, 1.0f}, {0.0f, -30.0f}, {180, 44}), "LB_Close");
    const engine::ObjRef<engine::GameObject> self(popup);
    // The handler holds a handle rather than a raw pointer, and does nothing if the popup no
    // longer exists.
    close->onClick().add([self] {
        if (engine::GameObject* shown = self.get()) shown->setActive(false);
    });
    popup->setActive(false);
    return popup;
}
