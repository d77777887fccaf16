#pragma once
// Window coordinates to canvas space, kept apart from SDL so tests can state the mapping:
// the window's pixels run from the top left corner downward, the canvas's from the lower left
// corner upward; touch positions arrive as fractions of the window.

#include "platform/core/Vector.h"

namespace engine::render {

/// A mouse position in window pixels.
Vec2 mouseToCanvas(int x, int y, Vec2 windowSize);
/// A touch position as fractions (0 to 1) of the window.
Vec2 touchToCanvas(float x, float y, Vec2 windowSize);

}  // namespace engine::render
