#pragma once
// The guild screen's pop-up boxes close when a touch begins where nothing solid is: the 2D ray
// at the touch point (through the main camera, or in screen pixels where overlay screens stand
// alone) finds no collider. Boxes and the buttons around them carry colliders, so a touch on
// them keeps a box open.

#include <optional>

#include "platform/core/Vector.h"

namespace empty_space_touch {

/// The screen point of the first touch (or the mouse press) that began this frame.
std::optional<engine::Vec2> beganThisFrame();
/// Whether the 2D ray at this screen point hits no collider: through the main camera, or at the
/// screen point itself without one.
bool hitsNoCollider(engine::Vec2 screenPoint);

}  // namespace empty_space_touch
