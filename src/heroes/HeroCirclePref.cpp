/*
 * Builds a round hero badge and fills it from a character. build creates the widgets and binds the
 * fields; UpdateUI then sets the element and level and takes one of two paths. A shadow gets a
 * tinted circle and a silhouette, while a normal badge gets a portrait with a model placed over
 * it.
 */
#include "heroes/HeroCirclePref.h"

#include "data/M_Character.h"
#include "data/QuickFunction.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/ui/Mask.h"
#include "shell/UiBuild.h"

namespace {

constexpr engine::Color kShadowTint{0.4f, 0.4f, 0.4f, 1.0f};

void failed(const char* what) {
    engine::log::error("Update Hero UI: ", what);
}

}  // namespace

void HeroCirclePref::UpdateUI(const M_Character& character, bool isShadow) {
    if (!ui_build::trySpriteWithId(ElementHero, "Sprites/Element/48", "48_" + character.element))
        failed("no element sprite");
    ui_build::setText(textLevel, "Lv." + std::to_string(character.level));
    if (isShadow) {
        if (engine::Image* circle = Circle.get()) circle->setColor(kShadowTint);
        if (!ui_build::trySpriteWithId(Shadow, "Sprites/ShadowHero", "sd_" + character.id))
            failed("no shadow sprite");
        // A shadow never gets a model, so on a fresh badge getGameObjectHero() returns null.
        return;
    }
    // The kind's portrait lies under the model, so a badge whose model is missing still
    // shows who stands there.
    const bool portrait = ui_build::trySpriteWithId(Shadow, kPortraitFolder, "at" + character.id);
    // Hidden when no portrait was found, so the image doesn't show without its sprite.
    ui_build::setShown(Shadow, portrait);
    if (!portrait) failed("no portrait sprite");
    engine::GameObject* holder = containerHero.get();
    if (!holder) return;
    const auto path = QuickFunction::pathWithId("Prefabs/Hero", character.id);
    const engine::Template* model = path ? QuickFunction::getAssetPref(*path) : nullptr;
    // The fallback covers both an id without a path and a path without a prefab. Its use isn't
    // logged; an error appears only if no model could be placed at all.
    if (!model) model = QuickFunction::getAssetPref(std::string("Prefabs/Hero/") + kFallbackModel);
    engine::GameObject* placed = model ? engine::Instantiate(model, holder->transform()) : nullptr;
    if (!placed) {
        failed("no hero model");
        return;
    }
    hero = placed;
}

engine::GameObject* HeroCirclePref::build(const engine::Template&) {
    using ui_build::at;
    engine::GameObject* root = ui_build::sizedRoot("HeroCirclePref", {120.0f, 120.0f});
    auto* badge = root->addComponent<HeroCirclePref>();
    // The order of creation sets the layering: circle, portrait, model, then the element icon and
    // level on top.
    badge->Circle = ui_build::panel(root->transform(), "Circle", {}, engine::Color::white());
    badge->Shadow = ui_build::picture(root->transform(), "Shadow", {});
    badge->containerHero = ui_build::child(root->transform(), "ContainerHero", {});
    // The standing figure is taller than the badge: cut to it, as a portrait.
    badge->containerHero->addComponent<engine::Mask>();
    badge->ElementHero = ui_build::picture(root->transform(), "ElementHero",
                                           at({0.0f, 1.0f}, {16.0f, -16.0f}, {28.0f, 28.0f}));
    badge->textLevel = ui_build::label(root->transform(), "TextLevel",
                                       at({0.5f, 0.0f}, {0.0f, 14.0f}, {110.0f, 26.0f}), 18);
    return root;
}
