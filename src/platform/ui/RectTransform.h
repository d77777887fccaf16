#pragma once
// The transform of a UI element: a rectangle placed in its parent's rectangle by anchors, a
// pivot, an anchored position and a size delta.
//   anchors   two points in the parent's rectangle, as fractions (0,0 lower left, 1,1 upper
//             right); apart, the element stretches with the parent. Default both (0.5, 0.5).
//   size      parent size times (anchorMax - anchorMin), plus sizeDelta. Default delta 100 x 100.
//   pivot     the point of the element's own rectangle, as fractions, that anchoredPosition
//             places and that rotation and scale turn around. Default (0.5, 0.5).
//   anchoredPosition  the pivot's offset from the anchor reference point (the anchors' box
//             taken at the pivot's fractions), in the parent's units.
// The element's local position is derived from these and kept in step with them: a change here
// or in the parent's rectangle moves the element and its children at once (no frame wait);
// anchoredPosition stays fixed when the parent resizes. A parent that is a plain Transform
// counts as a rectangle of zero size at its origin. Local scale is the Transform's.
//
// A reparent with worldPositionStays false (what Instantiate does) keeps the layout: anchors,
// pivot, size delta and anchored position, so an element built at the root lands where its
// anchors put it in the new parent. With worldPositionStays true the world position is kept and
// the anchored position re-derived.

#include <array>
#include <cstdint>

#include "platform/core/Geometry.h"
#include "platform/core/Transform.h"

namespace engine {

enum class Axis { Horizontal = 0, Vertical = 1 };

class RectTransform : public Transform {
public:
    RectTransform() = default;

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    void setAnchorMin(Vec2 anchor);
    void setAnchorMax(Vec2 anchor);
    void setAnchors(Vec2 min, Vec2 max);
    Vec2 pivot() const { return pivot_; }
    void setPivot(Vec2 pivot);
    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 position);
    Vec2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(Vec2 delta);
    /// Sets the size along one axis by changing sizeDelta, whatever the anchors.
    void setSizeWithCurrentAnchors(Axis axis, float size);

    /// The rectangle in local space: its lower-left corner is -pivot * size.
    Rect rect() const;
    float width() const { return size_.x; }
    float height() const { return size_.y; }
    Vec2 size() const { return size_; }

    /// The axis-aligned box around the rectangle's corners in the parent's space (position,
    /// rotation and scale applied); at the root, world space.
    Rect rectInParentSpace() const;
    /// World corners in the order lower left, upper left, upper right, lower right.
    std::array<Vec3, 4> worldCorners() const;
    /// The axis-aligned box around the world corners.
    Rect worldRect() const;
    /// Whether a world point (z ignored) falls inside the rectangle, rotation and scale included.
    bool containsWorldPoint(Vec2 point) const;
    /// Maps a world point into the local space of the rectangle.
    Vec2 worldToLocal(Vec2 point) const;

    /// Counts every change of the rectangle's size or placement in the parent; consumers that
    /// cache something derived from the rectangle compare it instead of being told.
    std::uint64_t geometryVersion() const { return geometryVersion_; }

    /// The RectTransform parent, or null under a plain Transform or at the root.
    RectTransform* parentRect() const;

protected:
    void onParentChanged(bool worldPositionStays) override;

private:
    struct Geometry {
        Vec2 size;
        Vec2 min;
    };
    /// Recomputes size and anchor reference, then puts the pivot at anchoredPosition;
    /// `before` is the geometry ahead of the change, to tell what moved.
    void place(Vec2 anchored, const Geometry& before);
    Geometry geometry() const;
    void updateDerived();
    /// After a change: children follow a moved or resized rectangle; layout hears of a resize.
    void settle(const Geometry& before);
    /// The parent's rectangle changed: keep the anchored position, follow the anchors.
    void followParent();

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100.0f, 100.0f};
    Vec2 size_{100.0f, 100.0f};  // derived
    Vec2 anchorReference_{};     // derived: localPosition - anchoredPosition
    std::uint64_t geometryVersion_ = 0;
};

}  // namespace engine
