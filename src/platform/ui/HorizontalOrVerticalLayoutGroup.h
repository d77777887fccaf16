#pragma once
// Lays children out in one row (HorizontalLayoutGroup) or one column (VerticalLayoutGroup),
// `spacing` pixels apart.
//   childControlWidth/Height: the group sets the children's sizes on that axis from their
//     minimum, preferred and flexible sizes; otherwise it only places them. Default true.
//   childForceExpandWidth/Height: every child counts as flexible (at least 1), so children
//     share the spare space. Default true.
// Along the layout axis, with room between the children's total minimum and total preferred
// sizes, each child gets the same fraction of the way from its minimum to its preferred size;
// room beyond the preferred total goes to flexible children in proportion to their
// flexibility, or, with no flexible child, the row is placed by the child alignment. Across,
// each child takes the inner size clamped to [its minimum, its preferred size] (the whole
// inner size when flexible) and sits by the alignment.

#include <cstddef>
#include <vector>

#include "platform/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return spacing_; }
    void setSpacing(float spacing) { change(spacing_, spacing); }
    bool childControlWidth() const { return controlSize_[0]; }
    bool childControlHeight() const { return controlSize_[1]; }
    void setChildControlWidth(bool value) { change(controlSize_[0], value); }
    void setChildControlHeight(bool value) { change(controlSize_[1], value); }
    bool childForceExpandWidth() const { return forceExpand_[0]; }
    bool childForceExpandHeight() const { return forceExpand_[1]; }
    void setChildForceExpandWidth(bool value) { change(forceExpand_[0], value); }
    void setChildForceExpandHeight(bool value) { change(forceExpand_[1], value); }

    void calculateLayoutInput(Axis axis) override;
    void setLayout(Axis axis) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    LayoutSizes childSizes(const RectTransform& child, Axis axis) const;
    /// The sizes of child `index` for setLayout: those gathered by calculateLayoutInput when
    /// the group controls the children's size on the axis and nothing they came from changed
    /// since, else read now.
    LayoutSizes laidOutChildSizes(std::size_t index, Axis axis) const;
    bool acrossAxis(Axis axis) const { return vertical_ != (axis == Axis::Vertical); }

    bool vertical_;
    float spacing_ = 0.0f;
    bool controlSize_[2] = {true, true};
    bool forceExpand_[2] = {true, true};
    std::vector<LayoutSizes> gathered_[2];  // per axis, one per layout child
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace engine
