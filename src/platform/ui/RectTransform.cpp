#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/LayoutRebuilder.h"

namespace engine {

void RectTransform::setAnchorMin(Vec2 anchor) {
    setAnchors(anchor, anchorMax_);
}
void RectTransform::setAnchorMax(Vec2 anchor) {
    setAnchors(anchorMin_, anchor);
}

void RectTransform::setAnchors(Vec2 min, Vec2 max) {
    const Vec2 anchored = anchoredPosition();
    const Geometry before = geometry();
    anchorMin_ = min;
    anchorMax_ = max;
    place(anchored, before);
}

void RectTransform::setPivot(Vec2 pivot) {
    const Vec2 anchored = anchoredPosition();
    const Geometry before = geometry();
    pivot_ = pivot;
    place(anchored, before);
}

Vec2 RectTransform::anchoredPosition() const {
    const Vec3 local = localPosition();
    return {local.x - anchorReference_.x, local.y - anchorReference_.y};
}

void RectTransform::setAnchoredPosition(Vec2 position) {
    const Vec3 local = localPosition();
    setLocalPosition({anchorReference_.x + position.x, anchorReference_.y + position.y, local.z});
    ++geometryVersion_;
}

void RectTransform::setSizeDelta(Vec2 delta) {
    if (delta == sizeDelta_) return;
    const Vec2 anchored = anchoredPosition();
    const Geometry before = geometry();
    sizeDelta_ = delta;
    place(anchored, before);
}

void RectTransform::setSizeWithCurrentAnchors(Axis axis, float size) {
    Vec2 delta = sizeDelta_;
    if (axis == Axis::Horizontal) {
        delta.x += size - size_.x;
    } else {
        delta.y += size - size_.y;
    }
    setSizeDelta(delta);
}

Rect RectTransform::rect() const {
    return {-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y};
}

std::array<Vec3, 4> RectTransform::worldCorners() const {
    const Rect r = rect();
    return {transformPoint({r.x, r.y, 0.0f}), transformPoint({r.x, r.yMax(), 0.0f}),
            transformPoint({r.xMax(), r.yMax(), 0.0f}), transformPoint({r.xMax(), r.y, 0.0f})};
}

namespace {

Rect boundsOf(const std::array<Vec3, 4>& corners) {
    Vec2 lo{corners[0].x, corners[0].y}, hi = lo;
    for (const Vec3& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return Rect::fromMinMax(lo, hi);
}

}  // namespace

Rect RectTransform::worldRect() const {
    return boundsOf(worldCorners());
}

Rect RectTransform::rectInParentSpace() const {
    std::array<Vec3, 4> corners = worldCorners();
    if (const Transform* up = parent()) {
        for (Vec3& c : corners) c = up->inverseTransformPoint(c);
    }
    return boundsOf(corners);
}

Vec2 RectTransform::worldToLocal(Vec2 point) const {
    const Vec3 local = inverseTransformPoint({point.x, point.y, position().z});
    return {local.x, local.y};
}

bool RectTransform::containsWorldPoint(Vec2 point) const {
    return rect().contains(worldToLocal(point));
}

RectTransform* RectTransform::parentRect() const {
    return componentCast<RectTransform>(parent());
}

void RectTransform::onParentChanged(bool worldPositionStays) {
    const Geometry before = geometry();
    if (!worldPositionStays) {
        // The local values were kept: keep the anchored layout under the new parent.
        // The anchor reference is still the old parent's, so this is the kept anchored position.
        place(anchoredPosition(), before);
        return;
    }
    // Transform moved the element to keep its world position; re-derive the anchored view.
    updateDerived();
    settle(before);
}

void RectTransform::followParent() {
    place(anchoredPosition(), geometry());
}

void RectTransform::place(Vec2 anchored, const Geometry& before) {
    updateDerived();
    const Vec3 local = localPosition();
    setLocalPosition({anchorReference_.x + anchored.x, anchorReference_.y + anchored.y, local.z});
    settle(before);
}

RectTransform::Geometry RectTransform::geometry() const {
    return {size_, rect().min()};
}

void RectTransform::updateDerived() {
    const RectTransform* parent = parentRect();
    const Vec2 parentSize = parent ? parent->size_ : Vec2{};
    const Vec2 parentMin = parent ? parent->rect().min() : Vec2{};
    const Vec2 span{anchorMax_.x - anchorMin_.x, anchorMax_.y - anchorMin_.y};
    size_ = {parentSize.x * span.x + sizeDelta_.x, parentSize.y * span.y + sizeDelta_.y};
    anchorReference_ = {parentMin.x + parentSize.x * (anchorMin_.x + span.x * pivot_.x),
                        parentMin.y + parentSize.y * (anchorMin_.y + span.y * pivot_.y)};
    ++geometryVersion_;
}

void RectTransform::settle(const Geometry& before) {
    const bool resized = !(size_ == before.size);
    if (resized || !(rect().min() == before.min)) {
        // The children's anchors are fractions of this rectangle: they follow it.
        for (Transform* child : children()) {
            if (auto* rectChild = componentCast<RectTransform>(child)) rectChild->followParent();
        }
    }
    if (resized && gameObject()) LayoutRebuilder::onRectResized(*this);
}

}  // namespace engine
