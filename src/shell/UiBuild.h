#pragma once
// Small helpers for the widget trees built in code (screens, popups, tiles, cells, rows): a
// rect child placed by anchors, position and size, the roots (a screen's or popup's canvas, a
// sized panel or row), the widgets they share (a centred label, a picture, buttons, a vertical
// scroll list), and the show/sprite setters that skip a missing widget. Layout numbers, font
// sizes and colours stay with the builder that calls these.

#include <string>
#include <string_view>

#include "data/QuickFunction.h"

#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/C_Node.h"

namespace engine {
class ScrollRect;
}  // namespace engine

namespace ui_build {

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

/// A box of the given size placed at `position` from one anchor point.
inline Placement at(engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size) {
    return {anchor, anchor, position, size};
}

/// Moves an object with a rect transform under `parent`, placed there.
inline void place(engine::GameObject& object, engine::Transform* parent, const Placement& at) {
    object.transform()->setParent(parent, false);
    auto* rect = static_cast<engine::RectTransform*>(object.transform());
    rect->setAnchors(at.anchorMin, at.anchorMax);
    rect->setAnchoredPosition(at.position);
    rect->setSizeDelta(at.size);
}

inline engine::GameObject* child(engine::Transform* parent, const char* name,
                                 const Placement& at = {}) {
    engine::GameObject* object = engine::GameObject::create<engine::RectTransform>(name);
    place(*object, parent, at);
    return object;
}

/// A screen's root: a rect transform and an overlay canvas of its own, which takes touches.
inline engine::GameObject* screenRoot(const char* name) {
    engine::GameObject* root = engine::GameObject::create<engine::RectTransform>(name);
    root->addComponent<engine::Canvas>();
    root->addComponent<engine::GraphicRaycaster>();
    return root;
}

/// A screen root stretched over whatever it is put under.
inline engine::GameObject* fullScreenRoot(const char* name) {
    engine::GameObject* root = screenRoot(name);
    auto* area = static_cast<engine::RectTransform*>(root->transform());
    area->setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    area->setSizeDelta({0.0f, 0.0f});
    return root;
}

/// A root object with a rect transform of the given size, for a panel or a list row.
inline engine::GameObject* sizedRoot(const char* name, engine::Vec2 size) {
    engine::GameObject* root = engine::GameObject::create<engine::RectTransform>(name);
    static_cast<engine::RectTransform*>(root->transform())->setSizeDelta(size);
    return root;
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

/// A notification badge: the node sits on an empty holder that stays active (the tree finds
/// only active badges) and shows or hides its coloured dot, so a dot once hidden still hears
/// when to light again. With an id the node is bound while inactive, so its activation reads
/// the id's current state.
inline C_Node* badge(engine::Transform* parent, const char* name, const Placement& at,
                     engine::Color color, std::string id = {}) {
    engine::GameObject* holder = child(parent, name, at);
    holder->setActive(false);
    auto* node = holder->addComponent<C_Node>();
    node->noti = panel(holder->transform(), "Dot", {}, color)->gameObject();
    node->id = std::move(id);
    node->Set(false);
    holder->setActive(true);
    return node;
}

inline engine::Text* label(engine::Transform* parent, const char* name, const Placement& at,
                           int fontSize) {
    auto* text = child(parent, name, at)->addComponent<engine::Text>();
    text->setFontSize(fontSize);
    text->setAlignment(engine::TextAnchor::MiddleCenter);
    return text;
}

/// An image showing the sprite at `sprite` when one is named.
inline engine::Image* picture(engine::Transform* parent, const char* name, const Placement& at,
                              const std::string& sprite = {}) {
    auto* image = child(parent, name, at)->addComponent<engine::Image>();
    if (!sprite.empty()) image->setSprite(sprite);
    return image;
}

/// A button whose own image is its touch target; a non-empty `caption` (a localisation term)
/// is shown on it by a centred "Text" label that follows the language.
engine::Button* imageButton(engine::Transform* parent, const char* name, const Placement& at,
                            std::string_view caption = {});

/// A vertical scroll view whose content (a vertical layout group, rows top to bottom, as tall
/// as its rows) is the scroll rect's content object.
engine::ScrollRect* scrollList(engine::Transform* parent, const char* name, const Placement& at,
                               float spacing = 8.0f);

/// The object that rows of a scroll list are added under.
engine::GameObject* contentOf(const engine::ScrollRect& list);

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

/// `button` whose label shows the localisation term `caption` and follows the language.
engine::Button* termButton(engine::Transform* parent, const char* name, const Placement& at,
                           std::string_view caption);

/// A widget of kind W on a new rect child.
template <class W>
W* widget(engine::Transform* parent, const char* name, const Placement& at = {}) {
    return child(parent, name, at)->addComponent<W>();
}

inline void setShown(const engine::ObjRef<engine::GameObject>& object, bool show) {
    if (engine::GameObject* target = object.get()) target->setActive(show);
}

template <class W>
void setShown(const engine::ObjRef<W>& shownWidget, bool show) {
    if (W* target = shownWidget.get()) target->gameObject()->setActive(show);
}

/// Sets the sprite at `path` when it can be found; otherwise the image keeps the one it has.
inline bool trySprite(const engine::ObjRef<engine::Image>& image, std::string_view path) {
    engine::Image* target = image.get();
    if (!target) return false;
    const auto found = QuickFunction::getAssetImages(path);
    if (!found) return false;
    target->setSprite(*found);
    return true;
}

/// trySprite of folder + "/" + id for an id from outside (QuickFunction::pathWithId): an id
/// that is not one plain name leaves the image as it is.
inline bool trySpriteWithId(const engine::ObjRef<engine::Image>& image, std::string_view folder,
                            std::string_view id) {
    const auto path = QuickFunction::pathWithId(folder, id);
    return path && trySprite(image, *path);
}

/// Sets whether the button takes taps and shows it: its own image is dimmed while it does not.
inline void setUsable(engine::Button* pressed, bool usable) {
    if (!pressed) return;
    pressed->setInteractable(usable);
    if (auto* image = pressed->gameObject()->getComponent<engine::Image>()) {
        engine::Color color = image->color();
        color.a = usable ? 1.0f : 0.45f;
        image->setColor(color);
    }
}

inline void setText(const engine::ObjRef<engine::Text>& label, std::string text) {
    if (engine::Text* target = label.get()) target->setText(std::move(text));
}

}  // namespace ui_build
