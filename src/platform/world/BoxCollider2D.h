#pragma once
// A rectangle that takes 2D hit tests: `size` centred at `offset`, both in the object's local
// units, so the object's position, z rotation and scale place it. Only enabled colliders on
// active objects are hit. Z is ignored: 2D tests work on the xy plane at the object's depth.

#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Vector.h"

namespace engine {

class BoxCollider2D : public Behaviour {
public:
    BoxCollider2D();
    ~BoxCollider2D() override;

    /// Default 1 x 1. Negative components are refused (logged).
    Vec2 size() const { return size_; }
    void setSize(Vec2 size);
    /// Default 0, 0.
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset) { offset_ = offset; }

    /// Takes part in hit tests: enabled, on an active object, not destroyed.
    bool isHittable() const { return isActiveAndEnabled(); }
    /// Whether a world point lies inside (edges included); false when not hittable.
    bool overlapPoint(Vec2 world) const;
    /// Where the world segment from -> to first touches the box, as a fraction 0..1 of its
    /// length (0 when `from` is inside); false when it misses or the collider is not hittable.
    bool intersectSegment(Vec2 from, Vec2 to, float& fraction) const;
    /// The world depth of the collider's plane.
    float depth() const;

    std::uint64_t sequence() const { return sequence_; }
    /// Every live collider in creation order, hittable or not.
    static const std::vector<BoxCollider2D*>& all();

private:
    Vec2 toLocal(Vec2 world) const;

    Vec2 size_{1.0f, 1.0f};
    Vec2 offset_{};
    std::uint64_t sequence_;
};

}  // namespace engine
