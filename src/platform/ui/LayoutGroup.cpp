#include "platform/ui/LayoutGroup.h"

#include "platform/core/GameObject.h"
#include "platform/ui/LayoutRebuilder.h"

namespace engine {

LayoutGroup::~LayoutGroup() {
    if (watched_) LayoutRebuilder::unwatch(*this);
}

void LayoutGroup::setPadding(Padding padding) {
    change(padding_, padding);
}

void LayoutGroup::setChildAlignment(TextAnchor alignment) {
    change(childAlignment_, alignment);
}

void LayoutGroup::markDirty() {
    if (RectTransform* rect = rectTransform()) LayoutRebuilder::markLayoutForRebuild(*rect);
}

void LayoutGroup::OnEnable() {
    LayoutRebuilder::watch(*this);
    watched_ = true;
    markDirty();
}

void LayoutGroup::OnDisable() {
    LayoutRebuilder::unwatch(*this);
    watched_ = false;
    markDirty();
}

void LayoutGroup::collectChildren() {
    children_.clear();
    for (Transform* child : transform()->children()) {
        auto* rect = componentCast<RectTransform>(child);
        if (!rect || !rect->gameObject()->activeSelf() || rect->isDestroyFlagged()) continue;
        if (ignoresLayout(*rect)) continue;
        children_.push_back(rect);
    }
}

float LayoutGroup::alignmentFactor(Axis axis) const {
    return axis == Axis::Horizontal ? horizontalFactor(childAlignment_)
                                    : verticalFactor(childAlignment_);
}

float LayoutGroup::ownSize(Axis axis) const {
    const RectTransform* rect = rectTransform();
    if (!rect) return 0.0f;
    return axis == Axis::Horizontal ? rect->width() : rect->height();
}

float LayoutGroup::startOffset(Axis axis, float requiredSpace) const {
    const float surplus = ownSize(axis) - (requiredSpace + paddingAlong(axis));
    return leadingPadding(axis) + surplus * alignmentFactor(axis);
}

namespace {

// Anchors the axis at the group's leading edge (left, or top), so the size is the delta.
void anchorToLeadingEdge(RectTransform& child, Axis axis) {
    Vec2 lo = child.anchorMin(), hi = child.anchorMax();
    if (axis == Axis::Horizontal) {
        lo.x = hi.x = 0.0f;
    } else {
        lo.y = hi.y = 1.0f;
    }
    if (!(lo == child.anchorMin()) || !(hi == child.anchorMax())) child.setAnchors(lo, hi);
}

}  // namespace

void LayoutGroup::setChildAlongAxis(RectTransform& child, Axis axis, float pos, float size) {
    anchorToLeadingEdge(child, axis);
    Vec2 delta = child.sizeDelta();
    (axis == Axis::Horizontal ? delta.x : delta.y) = size;
    child.setSizeDelta(delta);
    setChildPositionAlongAxis(child, axis, pos);
}

void LayoutGroup::setChildPositionAlongAxis(RectTransform& child, Axis axis, float pos) {
    anchorToLeadingEdge(child, axis);
    Vec2 anchored = child.anchoredPosition();
    if (axis == Axis::Horizontal) {
        anchored.x = pos + child.width() * child.pivot().x;
    } else {
        anchored.y = -pos - child.height() * (1.0f - child.pivot().y);
    }
    if (!(anchored == child.anchoredPosition())) child.setAnchoredPosition(anchored);
}

}  // namespace engine
