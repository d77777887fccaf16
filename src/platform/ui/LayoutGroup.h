#pragma once
// The base of components that place their children: padding, child alignment, the list of
// children taking part (active, not ignoring layout, in sibling order) and the sizes the group
// reports to its own parent. Children are anchored to the group's upper-left corner and placed
// from there, x rightward and y downward.

#include <cstdint>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/ui/LayoutController.h"
#include "platform/ui/LayoutSource.h"
#include "platform/ui/UiBehaviour.h"

namespace engine {

/// Space kept free inside the group's edges, in pixels.
struct Padding {
    float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
    constexpr float horizontal() const { return left + right; }
    constexpr float vertical() const { return top + bottom; }
    constexpr bool operator==(const Padding&) const = default;
};

class LayoutGroup : public UiBehaviour, public LayoutSource, public LayoutController {
public:
    ~LayoutGroup() override;

    const Padding& padding() const { return padding_; }
    void setPadding(Padding padding);
    /// Where children sit when they do not fill the group. Default UpperLeft.
    TextAnchor childAlignment() const { return childAlignment_; }
    void setChildAlignment(TextAnchor alignment);

    /// The sizes computed by the last calculateLayoutInput.
    LayoutSizes layoutSizes(Axis axis) const override { return computed_[static_cast<int>(axis)]; }

    /// The children taking part in the last layout, in order. Valid until the next rebuild.
    const std::vector<RectTransform*>& layoutChildren() const { return children_; }

    /// Queues this group's layout root for the frame's rebuild.
    void markDirty();

    /// Whether something calculateLayoutInput reads on the axis may have changed since it
    /// last ran; the rebuilder keeps this and skips the calculation of unchanged groups.
    bool inputsChanged(Axis axis) const { return inputChanged_[static_cast<int>(axis)]; }
    void markInputsChanged() { inputChanged_[0] = inputChanged_[1] = true; }
    void markInputsCalculated(Axis axis) {
        inputChanged_[static_cast<int>(axis)] = false;
        recalculated_[static_cast<int>(axis)] = true;
    }
    /// Whether setLayout on the axis would leave the children as they are: it was not
    /// calculated again since it last ran, and neither the group's size nor any child's
    /// rectangle changed since.
    bool placementCurrent(Axis axis) const;
    /// Records what setLayout on the axis just placed, for placementCurrent.
    void notePlaced(Axis axis);

protected:
    LayoutGroup() = default;
    void OnEnable() override;
    void OnDisable() override;

    /// Gathers the children taking part; called at the start of each axis's calculation.
    void collectChildren();
    void setComputed(Axis axis, LayoutSizes sizes) { computed_[static_cast<int>(axis)] = sizes; }
    float paddingAlong(Axis axis) const {
        return axis == Axis::Horizontal ? padding_.horizontal() : padding_.vertical();
    }
    float leadingPadding(Axis axis) const {
        return axis == Axis::Horizontal ? padding_.left : padding_.top;
    }
    float alignmentFactor(Axis axis) const;
    float ownSize(Axis axis) const;
    /// Where content of `requiredSpace` (padding excluded) starts from the leading edge.
    float startOffset(Axis axis, float requiredSpace) const;
    /// Places a child at `pos` from the leading edge with the given size.
    static void setChildAlongAxis(RectTransform& child, Axis axis, float pos, float size);
    /// Places a child at `pos` keeping its size.
    static void setChildPositionAlongAxis(RectTransform& child, Axis axis, float pos);
    /// The group's size and its children's rectangles (versions and positions), hashed.
    std::uint64_t placementSignature() const;
    /// Queues a rebuild when the value changes.
    template <class T>
    void change(T& field, const T& value) {
        if (field == value) return;
        field = value;
        markDirty();
    }

    std::vector<RectTransform*> children_;

private:
    friend class LayoutRebuilder;
    Padding padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    LayoutSizes computed_[2];
    // Last seen children, for the rebuilder's watch: with and without their destroy flags.
    std::uint64_t childSignature_ = 0;
    std::uint64_t listedSignature_ = 0;
    bool inputChanged_[2] = {true, true};
    bool recalculated_[2] = {true, true};
    std::uint64_t placedSignature_[2] = {0, 0};
    bool watched_ = false;
};

/// A clamp that tolerates hi < lo (lo wins), unlike std::clamp.
constexpr float clampLenient(float value, float lo, float hi) {
    if (value < lo) return lo;
    return value > hi ? hi : value;
}

}  // namespace engine
