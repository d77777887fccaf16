#pragma once
// The part of an image's rectangle that a Filled image shows, as a polygon in unit
// coordinates of the rectangle (0,0 lower left, 1,1 upper right), so drawing can map it to
// pixels and texture coordinates alike. Origins follow the Image fill conventions:
//   Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
//   Radial90 (around a corner) 0 lower left, 1 upper left, 2 upper right, 3 lower right;
//   Radial180 (around an edge's middle) 0 bottom, 1 left, 2 top, 3 right;
//   Radial360 (around the centre, starting from an edge) 0 bottom, 1 right, 2 top, 3 left.
// An out-of-range origin counts as 0.

#include <array>
#include <cstddef>
#include <optional>

#include "platform/ui/Image.h"

namespace engine::render {

struct FillShape {
    static constexpr std::size_t kMaxPoints = 8;
    /// Every point is visible from points[0], so a triangle fan from it covers the shape.
    std::array<Vec2, kMaxPoints> points{};
    std::size_t count = 0;  // 0: nothing shows
};

FillShape fillShape(Image::FillMethod method, int origin, bool clockwise, float amount);

/// The shape's lower left and upper right corners when it is an upright rectangle (a whole
/// image, a horizontal or vertical fill), which draws as one rectangle with straight edges.
struct ShapeBox {
    Vec2 lo, hi;
};
std::optional<ShapeBox> uprightBox(const FillShape& shape);

}  // namespace engine::render
