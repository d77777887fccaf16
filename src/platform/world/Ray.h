#pragma once
// A ray in world space, as a camera casts it through a screen point, and the little vector
// arithmetic that rays, cameras and hit tests share.

#include <cmath>

#include "platform/core/Vector.h"

namespace engine {

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length when made by a camera

    constexpr Vec3 pointAt(float distance) const { return origin + direction * distance; }
};

constexpr float dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

inline float length(Vec3 v) {
    return std::sqrt(dot(v, v));
}

/// `v` scaled to unit length; the zero vector stays zero.
inline Vec3 normalized(Vec3 v) {
    const float len = length(v);
    return len > 0.0f ? v * (1.0f / len) : Vec3{};
}

}  // namespace engine
