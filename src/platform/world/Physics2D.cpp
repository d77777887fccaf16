#include "platform/world/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "platform/world/BoxCollider2D.h"

namespace engine {
namespace {

float usableDistance(float distance) {
    return std::isnan(distance) ? 0.0f : std::clamp(distance, 0.0f, Physics2D::kMaximumDistance);
}

/// Whether `hit` should be reported before `best` (nearer, then created first).
bool nearer(const RaycastHit2D& hit, const RaycastHit2D& best) {
    if (!best) return static_cast<bool>(hit);
    if (hit.distance != best.distance) return hit.distance < best.distance;
    return hit.collider->sequence() < best.collider->sequence();
}

/// Where the ray meets the collider's plane, if it does within `distance`.
bool crossPlane(const Ray& ray, BoxCollider2D& collider, float distance, RaycastHit2D& hit) {
    float along = 0.0f;
    if (ray.direction.z != 0.0f) {
        along = (collider.depth() - ray.origin.z) / ray.direction.z;
        if (along < 0.0f || along > distance) return false;
    }
    const Vec3 at = ray.pointAt(along);
    if (!collider.overlapPoint({at.x, at.y})) return false;
    hit = {&collider, {at.x, at.y}, along};
    return true;
}

}  // namespace

BoxCollider2D* Physics2D::overlapPoint(Vec2 point) {
    for (BoxCollider2D* collider : BoxCollider2D::all()) {
        if (collider->overlapPoint(point)) return collider;
    }
    return nullptr;
}

void Physics2D::overlapPointAll(Vec2 point, std::vector<BoxCollider2D*>& out) {
    out.clear();
    for (BoxCollider2D* collider : BoxCollider2D::all()) {
        if (collider->overlapPoint(point)) out.push_back(collider);
    }
}

RaycastHit2D Physics2D::raycast(Vec2 origin, Vec2 direction, float distance) {
    const float length = std::hypot(direction.x, direction.y);
    if (length == 0.0f || !std::isfinite(length)) {
        BoxCollider2D* inside = overlapPoint(origin);
        return inside ? RaycastHit2D{inside, origin, 0.0f} : RaycastHit2D{};
    }
    const float reach = usableDistance(distance);
    const Vec2 end = origin + direction * (reach / length);
    RaycastHit2D best;
    for (BoxCollider2D* collider : BoxCollider2D::all()) {
        float fraction = 0.0f;
        if (!collider->intersectSegment(origin, end, fraction)) continue;
        const RaycastHit2D hit{collider, origin + (end - origin) * fraction, fraction * reach};
        if (nearer(hit, best)) best = hit;
    }
    return best;
}

void Physics2D::getRayIntersectionAll(const Ray& ray, std::vector<RaycastHit2D>& out,
                                      float distance) {
    out.clear();
    const float reach = usableDistance(distance);
    for (BoxCollider2D* collider : BoxCollider2D::all()) {
        RaycastHit2D hit;
        if (crossPlane(ray, *collider, reach, hit)) out.push_back(hit);
    }
    // nearer() is a total order (distance, then creation), so std::sort, which allocates
    // nothing, gives the same order every run.
    std::sort(out.begin(), out.end(), nearer);
}

RaycastHit2D Physics2D::getRayIntersection(const Ray& ray, float distance) {
    const float reach = usableDistance(distance);
    RaycastHit2D best;
    for (BoxCollider2D* collider : BoxCollider2D::all()) {
        RaycastHit2D hit;
        if (crossPlane(ray, *collider, reach, hit) && nearer(hit, best)) best = hit;
    }
    return best;
}

}  // namespace engine
