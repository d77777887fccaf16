#include "platform/world/BoxCollider2D.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace engine {
namespace {

struct ColliderRegistry {
    std::vector<BoxCollider2D*> colliders;  // creation order
    std::uint64_t nextSequence = 1;
};

ColliderRegistry& registry() {
    static ColliderRegistry instance;
    return instance;
}

/// Clips the parameter range [enter, leave] of p(t) = start + t * delta to lo <= p <= hi.
bool clipAxis(float start, float delta, float lo, float hi, float& enter, float& leave) {
    if (delta == 0.0f) return start >= lo && start <= hi;
    float t0 = (lo - start) / delta, t1 = (hi - start) / delta;
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    return enter <= leave;
}

}  // namespace

BoxCollider2D::BoxCollider2D() : sequence_(registry().nextSequence++) {
    registry().colliders.push_back(this);
}

BoxCollider2D::~BoxCollider2D() {
    std::erase(registry().colliders, this);
}

const std::vector<BoxCollider2D*>& BoxCollider2D::all() {
    return registry().colliders;
}

void BoxCollider2D::setSize(Vec2 size) {
    DATA_FAIL_IF_VOID(!(size.x >= 0.0f && size.y >= 0.0f), "box collider '", name(), "' size ",
                      size.x, " x ", size.y, " refused");
    size_ = size;
}

float BoxCollider2D::depth() const {
    return transform()->position().z;
}

Vec2 BoxCollider2D::toLocal(Vec2 world) const {
    const Vec3 local = transform()->inverseTransformPoint({world.x, world.y, depth()});
    return {local.x - offset_.x, local.y - offset_.y};
}

bool BoxCollider2D::overlapPoint(Vec2 world) const {
    if (!isHittable()) return false;
    const Vec2 local = toLocal(world);
    return std::abs(local.x) <= size_.x * 0.5f && std::abs(local.y) <= size_.y * 0.5f;
}

bool BoxCollider2D::intersectSegment(Vec2 from, Vec2 to, float& fraction) const {
    if (!isHittable()) return false;
    // The transform is affine, so the fraction along the segment is the same in local space.
    const Vec2 start = toLocal(from), delta = toLocal(to) - start;
    const Vec2 half = size_ * 0.5f;
    float enter = 0.0f, leave = 1.0f;
    if (!clipAxis(start.x, delta.x, -half.x, half.x, enter, leave)) return false;
    if (!clipAxis(start.y, delta.y, -half.y, half.y, enter, leave)) return false;
    fraction = enter;
    return true;
}

}  // namespace engine
