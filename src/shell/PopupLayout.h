#pragma once
// Small helpers for the popups built in code: a rect child placed by anchors, position and
// size, a popup's own canvas, and the widgets the popups share (a centred label, a labelled
// button).

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace popup_layout {

/// Where a child sits in its parent; the default stretches over the whole parent.
struct Placement {
    engine::Vec2 anchorMin{0.0f, 0.0f};
    engine::Vec2 anchorMax{1.0f, 1.0f};
    engine::Vec2 position{};
    engine::Vec2 size{};
};

/// A centred box of the given size, moved by `offset` from the parent's centre.
inline Placement centred(engine::Vec2 size, engine::Vec2 offset = {}) {
    return {{0.5f, 0.5f}, {0.5f, 0.5f}, offset, size};
}

inline engine::GameObject* child(engine::Transform* parent, const char* name,
                                 const Placement& at = {}) {
    engine::GameObject* object = engine::GameObject::create<engine::RectTransform>(name);
    object->transform()->setParent(parent, false);
    auto* rect = static_cast<engine::RectTransform*>(object->transform());
    rect->setAnchors(at.anchorMin, at.anchorMax);
    rect->setAnchoredPosition(at.position);
    rect->setSizeDelta(at.size);
    return object;
}

/// A popup's root: a screen overlay canvas of its own (the manager that holds popups is no UI
/// object), drawn above the screens by `sortingOrder`; with `touchable` it takes touches.
inline engine::GameObject* canvasRoot(engine::Transform* parent, const char* name, int sortingOrder,
                                      bool touchable) {
    engine::GameObject* root = child(parent, name);
    root->addComponent<engine::Canvas>()->setSortingOrder(sortingOrder);
    if (touchable) root->addComponent<engine::GraphicRaycaster>();
    return root;
}

inline engine::Image* panel(engine::Transform* parent, const char* name, const Placement& at,
                            engine::Color color) {
    auto* image = child(parent, name, at)->addComponent<engine::Image>();
    image->setColor(color);
    return image;
}

inline engine::Text* label(engine::Transform* parent, const char* name, const Placement& at,
                           int fontSize) {
    auto* text = child(parent, name, at)->addComponent<engine::Text>();
    text->setFontSize(fontSize);
    text->setAlignment(engine::TextAnchor::MiddleCenter);
    return text;
}

/// A button with a background image and a centred label filling it.
struct LabelledButton {
    engine::Button* button;
    engine::Text* text;
};

inline LabelledButton button(engine::Transform* parent, const char* name, const Placement& at) {
    engine::Image* background = panel(parent, name, at, {0.25f, 0.45f, 0.8f, 1.0f});
    engine::GameObject* object = background->gameObject();
    auto* pressed = object->addComponent<engine::Button>();
    engine::Text* text = label(object->transform(), "Label", {}, 24);
    return {pressed, text};
}

}  // namespace popup_layout
