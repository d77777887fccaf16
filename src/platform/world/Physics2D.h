#pragma once
// 2D hit tests over the hittable box colliders (enabled, on active objects).
// Ties (equal distance) go to the collider created first, so results are deterministic.
// Collider pointers in results are valid until objects are next freed (end of frame); keep
// an ObjRef to hold one longer.

#include <limits>
#include <vector>

#include "platform/core/Vector.h"
#include "platform/world/Ray.h"

namespace engine {

class BoxCollider2D;

struct RaycastHit2D {
    BoxCollider2D* collider = nullptr;
    Vec2 point{};           // where the ray first touches the collider
    float distance = 0.0f;  // from the ray's origin, world units

    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
public:
    /// Longest ray tested; an infinite distance is cut to this.
    static constexpr float kMaximumDistance = 1.0e6f;

    /// The first collider (creation order) that contains the point; null when none.
    static BoxCollider2D* overlapPoint(Vec2 point);
    /// Every collider containing the point, in creation order (`out` cleared first).
    static void overlapPointAll(Vec2 point, std::vector<BoxCollider2D*>& out);

    /// The nearest collider along the ray within `distance`. A collider that contains the
    /// origin is hit at distance 0; a zero direction tests the origin alone.
    static RaycastHit2D raycast(Vec2 origin, Vec2 direction,
                                float distance = std::numeric_limits<float>::infinity());

    /// A 3D ray against the colliders, each on the plane z = its depth: where the ray
    /// crosses that plane within `distance`. A ray parallel to the planes tests its origin.
    /// Hits nearest first (`out` cleared first).
    static void getRayIntersectionAll(const Ray& ray, std::vector<RaycastHit2D>& out,
                                      float distance = std::numeric_limits<float>::infinity());
    static RaycastHit2D getRayIntersection(const Ray& ray,
                                           float distance = std::numeric_limits<float>::infinity());
};

}  // namespace engine
