#pragma once
// Small builders the guild panels' widget trees share.

#include "connection/AvaPrf.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "shell/UiBind.h"
#include "shell/UiBuild.h"

namespace guild_view {

inline constexpr engine::Color kDialogFace{0.12f, 0.13f, 0.2f, 1.0f};
inline constexpr engine::Color kRowFace{0.18f, 0.2f, 0.3f, 1.0f};

using ui_build::bindTap;

/// A dialog face that starts hidden.
inline engine::GameObject* hiddenDialog(engine::Transform* parent, const char* name,
                                        const ui_build::Placement& at) {
    engine::GameObject* made = ui_build::panel(parent, name, at, kDialogFace)->gameObject();
    made->setActive(false);
    return made;
}

/// A left-aligned label that shows its text as written (names and notices from outside).
inline engine::Text* plainLabel(engine::Transform* parent, const char* name,
                                const ui_build::Placement& at, int fontSize) {
    engine::Text* text = ui_build::label(parent, name, at, fontSize);
    text->setAlignment(engine::TextAnchor::MiddleLeft);
    text->setSupportRichText(false);
    return text;
}

/// A player's avatar cell shrunk to `side` pixels: the cell is built at its own fixed size, so
/// only a scale makes it fit a row.
inline engine::ObjRef<AvaPrf> avatarCell(engine::Transform* parent, engine::Vec2 anchor,
                                         engine::Vec2 position, float side) {
    constexpr float kBuiltSide = AvaPrf::kBuiltSide;
    engine::GameObject* made = engine::Instantiate("Prefabs/Profile/AvaPrf", parent);
    if (!made) return {};
    ui_build::place(*made, parent, ui_build::at(anchor, position, {kBuiltSide, kBuiltSide}));
    const float scale = side / kBuiltSide;
    made->transform()->setLocalScale({scale, scale, 1.0f});
    return made->getComponent<AvaPrf>();
}

}  // namespace guild_view
