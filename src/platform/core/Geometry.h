#pragma once
// Value types shared by the UI and the world: colours, rectangles and the nine-way alignment
// anchor.

#include <algorithm>

#include "platform/core/Vector.h"

namespace engine {

/// Red, green, blue and alpha, nominally 0 to 1. Not clamped: tweens that overshoot write
/// values outside the range, and drawing clamps.
struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr bool operator==(const Color&) const = default;
};

/// An axis-aligned rectangle: the lower-left corner (y grows upward) and a size.
struct Rect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 max() const { return {x + width, y + height}; }
    constexpr Vec2 size() const { return {width, height}; }
    constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// Edges included, so adjacent rectangles both claim the shared edge.
    constexpr bool contains(Vec2 p) const {
        return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax();
    }
    constexpr bool overlaps(const Rect& o) const {
        return x <= o.xMax() && o.x <= xMax() && y <= o.yMax() && o.y <= yMax();
    }
    /// The common part; zero size (at the nearer corner) when they do not overlap.
    constexpr Rect intersection(const Rect& o) const {
        const float left = std::max(x, o.x), bottom = std::max(y, o.y);
        const float right = std::max(left, std::min(xMax(), o.xMax()));
        const float top = std::max(bottom, std::min(yMax(), o.yMax()));
        return {left, bottom, right - left, top - bottom};
    }
    static constexpr Rect fromMinMax(Vec2 lo, Vec2 hi) {
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
    constexpr bool operator==(const Rect&) const = default;
};

/// Where content sits inside a box: text alignment and layout-group child alignment.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// 0, 0.5 or 1: the share of free horizontal space left of the content.
constexpr float horizontalFactor(TextAnchor anchor) {
    return static_cast<float>(static_cast<int>(anchor) % 3) * 0.5f;
}
/// 0, 0.5 or 1: the share of free vertical space above the content.
constexpr float verticalFactor(TextAnchor anchor) {
    return static_cast<float>(static_cast<int>(anchor) / 3) * 0.5f;
}

}  // namespace engine
