#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

namespace engine {

LayoutSizes HorizontalOrVerticalLayoutGroup::childSizes(const RectTransform& child,
                                                        Axis axis) const {
    const int a = static_cast<int>(axis);
    LayoutSizes sizes;
    if (controlSize_[a]) {
        sizes = layoutSizesOf(child, axis);
    } else {
        const float current = axis == Axis::Horizontal ? child.width() : child.height();
        sizes = {current, current, 0.0f};
    }
    if (forceExpand_[a]) sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

LayoutSizes HorizontalOrVerticalLayoutGroup::laidOutChildSizes(std::size_t index, Axis axis) const {
    const int a = static_cast<int>(axis);
    const std::vector<LayoutSizes>& gathered = gathered_[a];
    if (controlSize_[a] && !inputsChanged(axis) && gathered.size() == children_.size())
        return gathered[index];
    return childSizes(*children_[index], axis);
}

void HorizontalOrVerticalLayoutGroup::calculateLayoutInput(Axis axis) {
    if (axis == Axis::Horizontal) collectChildren();
    const float pad = paddingAlong(axis);
    const bool across = acrossAxis(axis);
    std::vector<LayoutSizes>& gathered = gathered_[static_cast<int>(axis)];
    gathered.clear();
    LayoutSizes total{pad, pad, 0.0f};
    for (const RectTransform* child : children_) {
        const LayoutSizes c = childSizes(*child, axis);
        gathered.push_back(c);
        if (across) {
            total.min = std::max(total.min, c.min + pad);
            total.preferred = std::max(total.preferred, c.preferred + pad);
            total.flexible = std::max(total.flexible, c.flexible);
        } else {
            total.min += c.min + spacing_;
            total.preferred += c.preferred + spacing_;
            total.flexible += c.flexible;
        }
    }
    if (!across && !children_.empty()) {
        total.min -= spacing_;
        total.preferred -= spacing_;
    }
    total.preferred = std::max(total.preferred, total.min);
    setComputed(axis, total);
}

void HorizontalOrVerticalLayoutGroup::setLayout(Axis axis) {
    const int a = static_cast<int>(axis);
    const float size = ownSize(axis);
    const float innerSize = size - paddingAlong(axis);
    if (acrossAxis(axis)) {
        for (std::size_t i = 0; i < children_.size(); ++i) {
            RectTransform* child = children_[i];
            const LayoutSizes c = laidOutChildSizes(i, axis);
            const float space =
                clampLenient(innerSize, c.min, c.flexible > 0.0f ? size : c.preferred);
            const float start = startOffset(axis, space);
            if (controlSize_[a]) {
                setChildAlongAxis(*child, axis, start, space);
            } else {
                const float current = axis == Axis::Horizontal ? child->width() : child->height();
                setChildPositionAlongAxis(*child, axis,
                                          start + (space - current) * alignmentFactor(axis));
            }
        }
        return;
    }

    const LayoutSizes total = layoutSizes(axis);
    float pos = leadingPadding(axis);
    float flexibleShare = 0.0f;
    const float surplus = size - total.preferred;
    if (surplus > 0.0f) {
        if (total.flexible == 0.0f) {
            pos = startOffset(axis, total.preferred - paddingAlong(axis));
        } else {
            flexibleShare = surplus / total.flexible;
        }
    }
    float minToPreferred = 0.0f;
    if (total.min != total.preferred) {
        minToPreferred = std::clamp((size - total.min) / (total.preferred - total.min), 0.0f, 1.0f);
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        RectTransform* child = children_[i];
        const LayoutSizes c = laidOutChildSizes(i, axis);
        const float childSize =
            c.min + (c.preferred - c.min) * minToPreferred + c.flexible * flexibleShare;
        if (controlSize_[a]) {
            setChildAlongAxis(*child, axis, pos, childSize);
        } else {
            const float current = axis == Axis::Horizontal ? child->width() : child->height();
            setChildPositionAlongAxis(*child, axis,
                                      pos + (childSize - current) * alignmentFactor(axis));
        }
        pos += childSize + spacing_;
    }
}

}  // namespace engine
