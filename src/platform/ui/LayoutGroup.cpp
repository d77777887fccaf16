#include "platform/ui/LayoutGroup.h"

#include <bit>
#include <cstdint>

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

std::uint64_t LayoutGroup::placementSignature() const {
    const RectTransform* rect = rectTransform();
    if (!rect) return 0;
    const auto mix = [](std::uint64_t hash, std::uint64_t value) {
        return (hash ^ value) * 1099511628211ull;  // FNV-1a step
    };
    const Vec2 size = rect->size();
    std::uint64_t hash = 1469598103934665603ull;
    hash = mix(hash, std::bit_cast<std::uint32_t>(size.x));
    hash = mix(hash, std::bit_cast<std::uint32_t>(size.y));
    for (const Transform* child : rect->children()) {
        const auto* childRect = componentCast<RectTransform>(child);
        hash = mix(hash, reinterpret_cast<std::uintptr_t>(child));
        hash = mix(hash, childRect ? childRect->geometryVersion() : 0);
        // A position set on the transform itself does not count as a geometry change.
        hash = mix(hash, std::bit_cast<std::uint32_t>(child->localPosition().x));
        hash = mix(hash, std::bit_cast<std::uint32_t>(child->localPosition().y));
    }
    return hash;
}

bool LayoutGroup::placementCurrent(Axis axis) const {
    const int a = static_cast<int>(axis);
    return !recalculated_[a] && !inputChanged_[a] && placementSignature() == placedSignature_[a];
}

void LayoutGroup::notePlaced(Axis axis) {
    const int a = static_cast<int>(axis);
    recalculated_[a] = false;
    placedSignature_[a] = placementSignature();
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
