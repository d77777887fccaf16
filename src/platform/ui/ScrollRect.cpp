#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace engine {
namespace {

float& axisOf(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float minOf(const Rect& r, int axis) {
    return axis == 0 ? r.x : r.y;
}
float sizeOf(const Rect& r, int axis) {
    return axis == 0 ? r.width : r.height;
}

}  // namespace

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.get()) return v;
    return rectTransform();
}

Rect ScrollRect::contentBounds() const {
    const RectTransform* content = content_.get();
    const RectTransform* view = viewport();
    if (!content || !view) return {};
    const auto corners = content->worldCorners();
    Vec2 lo = view->worldToLocal({corners[0].x, corners[0].y}), hi = lo;
    for (const Vec3& corner : corners) {
        const Vec2 p = view->worldToLocal({corner.x, corner.y});
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Rect::fromMinMax(lo, hi);
}

float ScrollRect::horizontalNormalizedPosition() const {
    const RectTransform* view = viewport();
    if (!view || !content_) return 0.0f;
    const Rect c = contentBounds(), v = view->rect();
    if (c.width <= v.width) return v.x > c.x ? 1.0f : 0.0f;
    return (v.x - c.x) / (c.width - v.width);
}

float ScrollRect::verticalNormalizedPosition() const {
    const RectTransform* view = viewport();
    if (!view || !content_) return 0.0f;
    const Rect c = contentBounds(), v = view->rect();
    if (c.height <= v.height) return v.y > c.y ? 1.0f : 0.0f;
    return (v.y - c.y) / (c.height - v.height);
}

void ScrollRect::setNormalizedPosition(Vec2 position) {
    setNormalized(0, position.x);
    setNormalized(1, position.y);
}

void ScrollRect::setNormalized(int axis, float value) {
    DATA_FAIL_IF_VOID(std::isnan(value), "scroll view '", name(), "' position is not a number");
    RectTransform* content = content_.get();
    const RectTransform* view = viewport();
    if (!content || !view) return;
    if (movementType_ == MovementType::Clamped) value = std::clamp(value, 0.0f, 1.0f);
    const Rect c = contentBounds(), v = view->rect();
    const float hidden = sizeOf(c, axis) - sizeOf(v, axis);
    if (hidden <= 0.0f && movementType_ == MovementType::Clamped) {
        clampContent();
        return;
    }
    const float wantedMin = minOf(v, axis) - value * hidden;
    Vec2 anchored = content->anchoredPosition();
    axisOf(anchored, axis) += wantedMin - minOf(c, axis);
    content->setAnchoredPosition(anchored);
}

void ScrollRect::moveContent(Vec2 delta) {
    RectTransform* content = content_.get();
    if (!content) return;
    if (!horizontal_) delta.x = 0.0f;
    if (!vertical_) delta.y = 0.0f;
    if (delta.x != 0.0f || delta.y != 0.0f)
        content->setAnchoredPosition(content->anchoredPosition() + delta);
    clampContent();
}

void ScrollRect::clampContent() {
    RectTransform* content = content_.get();
    const RectTransform* view = viewport();
    if (movementType_ != MovementType::Clamped || !content || !view) return;
    const Rect c = contentBounds(), v = view->rect();
    Vec2 shift{};
    // x: the content's left edge in [view right - width, view left]; smaller content at the left.
    shift.x = c.width <= v.width ? v.x - c.x : std::clamp(c.x, v.xMax() - c.width, v.x) - c.x;
    // y: the bottom edge in [view top - height, view bottom]; smaller content at the top.
    shift.y = c.height <= v.height ? v.yMax() - c.yMax()
                                   : std::clamp(c.y, v.yMax() - c.height, v.y) - c.y;
    if (shift.x == 0.0f && shift.y == 0.0f) return;
    content->setAnchoredPosition(content->anchoredPosition() + shift);
    // Stopped by an edge: no coasting into it.
    if (shift.x != 0.0f) velocity_.x = 0.0f;
    if (shift.y != 0.0f) velocity_.y = 0.0f;
}

Vec2 ScrollRect::pointerInViewport(Vec2 worldPoint) const {
    const RectTransform* view = viewport();
    return view ? view->worldToLocal(worldPoint) : worldPoint;
}

void ScrollRect::beginDrag(Vec2 worldPoint) {
    RectTransform* content = content_.get();
    if (!isActiveAndEnabled() || !content) return;
    dragging_ = true;
    velocity_ = {};
    dragStartPointer_ = pointerInViewport(worldPoint);
    dragStartContent_ = content->anchoredPosition();
}

void ScrollRect::drag(Vec2 worldPoint) {
    RectTransform* content = content_.get();
    if (!dragging_ || !content) return;
    const Vec2 delta = pointerInViewport(worldPoint) - dragStartPointer_;
    const Vec2 wanted = dragStartContent_ + delta;
    moveContent(wanted - content->anchoredPosition());
}

void ScrollRect::endDrag(Vec2 worldPoint) {
    if (!dragging_) return;
    drag(worldPoint);
    dragging_ = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* content = content_.get();
    const RectTransform* view = viewport();
    if (!content || !view) return;
    const float dt = Time::unscaledDeltaTime();
    const Vec2 position = content->anchoredPosition();
    if (dragging_) {
        if (dt > 0.0f && inertia_) velocity_ = (position - previousContentPosition_) * (1.0f / dt);
    } else if (inertia_ && dt > 0.0f && (velocity_.x != 0.0f || velocity_.y != 0.0f)) {
        const float keep = std::pow(decelerationRate_, dt);
        velocity_ = velocity_ * keep;
        if (std::fabs(velocity_.x) < 1.0f) velocity_.x = 0.0f;
        if (std::fabs(velocity_.y) < 1.0f) velocity_.y = 0.0f;
        moveContent(velocity_ * dt);
    } else if (!inertia_) {
        velocity_ = {};
    }
    clampContent();  // the content or the viewport may have changed size since last frame
    previousContentPosition_ = content->anchoredPosition();

    const Rect c = contentBounds(), v = view->rect();
    const Vec2 now = normalizedPosition();
    if (reported_ && c == reportedContent_ && v == reportedView_ && now == reportedPosition_)
        return;
    reported_ = true;
    reportedContent_ = c;
    reportedView_ = v;
    reportedPosition_ = now;
    onValueChanged_.invoke(now);
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

}  // namespace engine
