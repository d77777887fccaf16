#pragma once
// The profile and honour templates' layout convention over the shared widget helpers: children
// placed by their centre, labels left-aligned, and the listeners and open/close buttons their
// popups share. Layout numbers stay in the builders.

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Vector.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/UiBuild.h"

namespace profile_widgets {

/// Where a child sits in its parent: centre-anchored position and size in pixels.
struct Place {
    engine::Vec2 position{};
    engine::Vec2 size{100.0f, 40.0f};
};

inline ui_build::Placement placed(Place at) {
    return ui_build::centred(at.size, at.position);
}

inline engine::GameObject* child(engine::GameObject& parent, const char* name, Place at = {}) {
    return ui_build::child(parent.transform(), name, placed(at));
}

template <class Widget>
Widget* widget(engine::GameObject& parent, const char* name, Place at = {}) {
    return ui_build::widget<Widget>(parent.transform(), name, placed(at));
}

inline engine::Text* label(engine::GameObject& parent, const char* name, Place at = {}) {
    engine::Text* text = ui_build::label(parent.transform(), name, placed(at), 22);
    text->setAlignment(engine::TextAnchor::MiddleLeft);
    return text;
}

/// A button whose coloured face shows the term `caption`: a bare image would be a white square
/// that says nothing of what it does.
inline engine::Button* button(engine::GameObject& parent, const char* name,
                              std::string_view caption, Place at = {}) {
    engine::Button* pressed = ui_build::termButton(parent.transform(), name, placed(at), caption);
    pressed->setTargetGraphic(
        engine::ObjRef<engine::Graphic>(pressed->gameObject()->getComponent<engine::Image>()));
    return pressed;
}

/// Makes a panel take touches on its own image.
inline engine::Button* clickable(engine::GameObject& object) {
    auto* pressed = object.addComponent<engine::Button>();
    pressed->setTargetGraphic(
        engine::ObjRef<engine::Graphic>(object.getComponent<engine::Image>()));
    return pressed;
}

/// A listener that calls the method while the target is alive (a weak handle, never a raw
/// pointer kept in the widget's event).
template <class T, class... Ignored>
std::function<void(Ignored...)> bind(T* target, void (T::*method)()) {
    return [ref = engine::ObjRef<T>(target), method](Ignored...) {
        if (T* alive = ref.get()) (alive->*method)();
    };
}

/// A button in the top right corner that hides `box` (a box of a popup: closing keeps it for
/// the next showing).
inline engine::Button* closeButton(engine::GameObject& box) {
    engine::Button* pressed = ui_build::termButton(
        box.transform(), "btnClose", ui_build::at({1.0f, 1.0f}, {-32.0f, -32.0f}, {56.0f, 56.0f}),
        "LB_CloseMark");
    pressed->onClick().add([ref = engine::ObjRef<engine::GameObject>(&box)] {
        if (engine::GameObject* alive = ref.get()) alive->setActive(false);
    });
    return pressed;
}

/// A button that shows `box`.
inline engine::Button* openButton(engine::GameObject& parent, const char* name,
                                  std::string_view caption, engine::GameObject* box, Place at) {
    engine::Button* pressed = button(parent, name, caption, at);
    pressed->onClick().add([ref = engine::ObjRef<engine::GameObject>(box)] {
        if (engine::GameObject* alive = ref.get()) alive->setActive(true);
    });
    return pressed;
}

/// A root panel: a rectangle with a plain backing image.
inline engine::GameObject* panel(const char* name, engine::Vec2 size) {
    engine::GameObject* root = ui_build::sizedRoot(name, size);
    root->addComponent<engine::Image>();
    return root;
}

/// A root popup: a panel dark enough for the white texts written on it.
inline engine::GameObject* popup(const char* name, engine::Vec2 size) {
    engine::GameObject* root = panel(name, size);
    root->getComponent<engine::Image>()->setColor({0.12f, 0.1f, 0.16f, 0.97f});
    return root;
}

}  // namespace profile_widgets
