#pragma once
// Small builders for the account and server screens made in code: a rect child at an anchored
// place, a text, a picture, a button with its caption, and a vertical scroll list. Layout
// numbers stay with the screen that calls these; the builders only wire the widgets.

#include <string>

#include "platform/core/Vector.h"

namespace engine {
class Button;
class GameObject;
class Image;
class ScrollRect;
class Text;
class Transform;
}  // namespace engine

namespace screen_parts {

/// Where a child sits in its parent: anchors (0..1), anchored position and size delta in
/// pixels. The default fills the parent.
struct Placement {
    engine::Vec2 anchorMin{0.0f, 0.0f};
    engine::Vec2 anchorMax{1.0f, 1.0f};
    engine::Vec2 position{};
    engine::Vec2 size{};
};

/// A placement of a fixed size centred on an anchor point.
Placement at(engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size);

/// A root object with a rect transform and a canvas, for a screen or popup.
engine::GameObject* canvasRoot(const std::string& name);
/// A root object with a rect transform only, for a list row.
engine::GameObject* rowRoot(const std::string& name, engine::Vec2 size);
engine::GameObject* node(engine::GameObject& parent, const std::string& name,
                         const Placement& place = {});
engine::Text* label(engine::GameObject& parent, const std::string& name, const Placement& place,
                    int fontSize = 22);
engine::Image* picture(engine::GameObject& parent, const std::string& name, const Placement& place,
                       const std::string& sprite = {});
/// A button on an image; `caption` (a term's text, may be empty) is shown on it.
engine::Button* button(engine::GameObject& parent, const std::string& name, const Placement& place,
                       const std::string& caption = {});
/// A vertical scroll view whose content (a vertical layout group, rows top to bottom) is the
/// scroll rect's content object.
engine::ScrollRect* scrollList(engine::GameObject& parent, const std::string& name,
                               const Placement& place, float spacing = 8.0f);
/// The object that rows of a scroll list are added under.
engine::GameObject* contentOf(const engine::ScrollRect& list);

}  // namespace screen_parts
