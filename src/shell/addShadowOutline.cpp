#include "shell/addShadowOutline.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"

void addShadowOutline::Start() {
    removeOldEffects();
    setBestFit();
    // Always ends with the four new shadows: an element that had exactly four would otherwise
    // lose its outline.
    addFourShadows();
    // Gone from the element now, freed at the frame's end (it cannot be freed inside its Start).
    engine::Destroy(this);
}

void addShadowOutline::removeOldEffects() {
    if (engine::Outline* outline = getComponent<engine::Outline>())
        engine::DestroyImmediate(outline);
    if (engine::ContentSizeFitter* fitter = getComponent<engine::ContentSizeFitter>())
        engine::DestroyImmediate(fitter);
    std::vector<engine::Shadow*> shadows;
    gameObject()->getComponents<engine::Shadow>(shadows);
    for (engine::Shadow* shadow : shadows) engine::DestroyImmediate(shadow);
}

void addShadowOutline::setBestFit() {
    engine::Text* text = getComponent<engine::Text>();
    if (!text) return;
    text->setResizeTextForBestFit(true);
    text->setHorizontalOverflow(engine::Text::HorizontalWrapMode::Wrap);
    text->setVerticalOverflow(engine::Text::VerticalWrapMode::Truncate);
    text->setResizeTextMaxSize(text->fontSize());
    text->setResizeTextMinSize(kBestFitMinSize);
}

void addShadowOutline::addFourShadows() {
    for (const engine::Vec2 offset : kShadowOffsets) {
        auto* shadow = gameObject()->addComponent<engine::Shadow>();
        shadow->setEffectColor(kShadowColor);
        shadow->setEffectDistance(offset);
    }
}

engine::Routine addShadowOutline::DestroySelf() {
    co_await engine::WaitForEndOfFrame();
    engine::Destroy(this);
}

engine::Routine addShadowOutline::DestroyComps(engine::ObjRef<engine::Component> component) {
    co_await engine::WaitForEndOfFrame();
    if (engine::Component* target = component.get()) engine::Destroy(target);
}

engine::Routine addShadowOutline::AddShadows() {
    co_await engine::WaitForEndOfFrame();
    addFourShadows();
}

engine::Routine addShadowOutline::textBestfit() {
    co_await engine::WaitForEndOfFrame();
    setBestFit();
}
