#pragma once
// A hidden popup panel with its title term, as the home header and the mode screens open them.

#include <string_view>

#include "platform/core/Geometry.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace ui_build {

/// A hidden popup of 760 x 460 in the middle of `parent` with the term `title` at its top and
/// a dimmer over the rest of `parent` while it is shown.
engine::GameObject* titledPopup(engine::Transform* parent, const char* name, std::string_view title,
                                engine::Color colour);

}  // namespace ui_build
