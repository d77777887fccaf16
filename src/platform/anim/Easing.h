#pragma once
// Easing curves for tweens. ease(kind, from, to, t) gives exactly `from` at t <= 0 and exactly
// `to` at t >= 1 (progress is clamped to [0, 1]; NaN counts as 0); the back, elastic and
// spring kinds overshoot in between. Pure functions, no allocation, safe on any thread.

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

/// The 32 kinds, with the integer values that scene and template data store.
enum class EaseType : std::int32_t {
    EaseInQuad = 0,
    EaseOutQuad = 1,
    EaseInOutQuad = 2,
    EaseInCubic = 3,
    EaseOutCubic = 4,
    EaseInOutCubic = 5,
    EaseInQuart = 6,
    EaseOutQuart = 7,
    EaseInOutQuart = 8,
    EaseInQuint = 9,
    EaseOutQuint = 10,
    EaseInOutQuint = 11,
    EaseInSine = 12,
    EaseOutSine = 13,
    EaseInOutSine = 14,
    EaseInExpo = 15,
    EaseOutExpo = 16,
    EaseInOutExpo = 17,
    EaseInCirc = 18,
    EaseOutCirc = 19,
    EaseInOutCirc = 20,
    Linear = 21,
    Spring = 22,
    EaseInBounce = 23,
    EaseOutBounce = 24,
    EaseInOutBounce = 25,
    EaseInBack = 26,
    EaseOutBack = 27,
    EaseInOutBack = 28,
    EaseInElastic = 29,
    EaseOutElastic = 30,
    EaseInOutElastic = 31,
};

inline constexpr int kEaseTypeCount = 32;

/// The kind stored as `value` in data, or nullopt when the value names no kind.
std::optional<EaseType> easeTypeFromInt(std::int32_t value);

/// Interpolates from `from` to `to` along the curve at progress t (0 to 1).
float ease(EaseType kind, float from, float to, float t);

/// The curve alone: 0 at t = 0, 1 at t = 1 (t clamped as above).
double easeUnit(EaseType kind, double t);

}  // namespace engine
