#include "platform/render/FillShape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::render {
namespace {

struct Sweep {
    Vec2 centre;
    float startDegrees;  // direction of the edge where the fill begins
    float spanDegrees;   // the whole sweep at amount 1
};

// For the corner and edge kinds the sweep is centred on the inward direction; clockwise fills
// start on its counter-clockwise side (angles grow counter-clockwise, y up).
Sweep sweepFor(Image::FillMethod method, int origin, bool clockwise) {
    const float side = clockwise ? 1.0f : -1.0f;
    switch (method) {
        case Image::FillMethod::Radial90: {
            static constexpr Vec2 corners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            static constexpr float inward[] = {45.0f, -45.0f, -135.0f, 135.0f};
            return {corners[origin], inward[origin] + side * 45.0f, 90.0f};
        }
        case Image::FillMethod::Radial180: {
            static constexpr Vec2 middles[] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            static constexpr float inward[] = {90.0f, 0.0f, -90.0f, 180.0f};
            return {middles[origin], inward[origin] + side * 90.0f, 180.0f};
        }
        default: {
            static constexpr float towardEdge[] = {-90.0f, 0.0f, 90.0f, 180.0f};
            return {{0.5f, 0.5f}, towardEdge[origin], 360.0f};
        }
    }
}

// cos/sin of multiples of 90 degrees come out a hair off zero, which would make a ray along an
// edge leave the square at once.
float snapped(float value) {
    return std::fabs(value) < 1e-6f ? 0.0f : value;
}

// Where the ray from `from` at `degrees` leaves the unit square.
Vec2 exitPoint(Vec2 from, float degrees) {
    const double radians = static_cast<double>(degrees) * std::numbers::pi / 180.0;
    const float dx = snapped(static_cast<float>(std::cos(radians)));
    const float dy = snapped(static_cast<float>(std::sin(radians)));
    float t = 2.0f;  // longer than any ray inside the square
    if (dx > 0) t = std::min(t, (1.0f - from.x) / dx);
    if (dx < 0) t = std::min(t, -from.x / dx);
    if (dy > 0) t = std::min(t, (1.0f - from.y) / dy);
    if (dy < 0) t = std::min(t, -from.y / dy);
    return {from.x + t * dx, from.y + t * dy};
}

// How far along the sweep (degrees, in [0, 360)) a direction lies.
float progressAlong(float startDegrees, float directionDegrees, bool clockwise) {
    const float turned =
        clockwise ? startDegrees - directionDegrees : directionDegrees - startDegrees;
    const float wrapped = std::fmod(turned, 360.0f);
    return wrapped < 0 ? wrapped + 360.0f : wrapped;
}

FillShape radialShape(const Sweep& sweep, bool clockwise, float amount) {
    FillShape shape;
    const float span = sweep.spanDegrees * amount;
    const float endDegrees = sweep.startDegrees + (clockwise ? -span : span);
    shape.points[shape.count++] = sweep.centre;
    shape.points[shape.count++] = exitPoint(sweep.centre, sweep.startDegrees);

    // Corners strictly inside the swept angle, in sweep order.
    struct Corner {
        float progress;
        Vec2 point;
    };
    std::array<Corner, 4> inside{};
    std::size_t insideCount = 0;
    static constexpr Vec2 corners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (const Vec2 corner : corners) {
        const Vec2 d = corner - sweep.centre;
        if (d.x == 0 && d.y == 0) continue;
        const float degrees = static_cast<float>(std::atan2(d.y, d.x) * 180.0 / std::numbers::pi);
        const float progress = progressAlong(sweep.startDegrees, degrees, clockwise);
        if (progress > 1e-4f && progress < span - 1e-4f) inside[insideCount++] = {progress, corner};
    }
    std::sort(inside.begin(), inside.begin() + static_cast<std::ptrdiff_t>(insideCount),
              [](const Corner& a, const Corner& b) { return a.progress < b.progress; });
    for (std::size_t i = 0; i < insideCount; ++i) shape.points[shape.count++] = inside[i].point;

    shape.points[shape.count++] = exitPoint(sweep.centre, endDegrees);
    return shape;
}

FillShape box(Vec2 lo, Vec2 hi) {
    FillShape shape;
    shape.points = {Vec2{lo.x, lo.y}, Vec2{hi.x, lo.y}, Vec2{hi.x, hi.y}, Vec2{lo.x, hi.y}};
    shape.count = 4;
    return shape;
}

}  // namespace

FillShape fillShape(Image::FillMethod method, int origin, bool clockwise, float amount) {
    const float clamped = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
    if (clamped <= 0.0f) return {};
    if (clamped >= 1.0f) return box({0, 0}, {1, 1});
    const int edge = origin >= 0 && origin <= 3 ? origin : 0;
    switch (method) {
        case Image::FillMethod::Horizontal:
            return edge == 1 ? box({1.0f - clamped, 0}, {1, 1}) : box({0, 0}, {clamped, 1});
        case Image::FillMethod::Vertical:
            return edge == 1 ? box({0, 1.0f - clamped}, {1, 1}) : box({0, 0}, {1, clamped});
        default:
            return radialShape(sweepFor(method, edge, clockwise), clockwise, clamped);
    }
}

std::optional<ShapeBox> uprightBox(const FillShape& shape) {
    if (shape.count != 4) return std::nullopt;
    const auto& p = shape.points;
    const bool upright = p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y &&
                         p[3].x == p[0].x && p[0].x < p[1].x && p[0].y < p[3].y;
    if (!upright) return std::nullopt;
    return ShapeBox{p[0], p[2]};
}

}  // namespace engine::render
