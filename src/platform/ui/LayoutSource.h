#pragma once
// What a layout group asks of each child along an axis: its minimum, preferred and flexible
// size. Components that know their content (Text, Image, a nested LayoutGroup) report it;
// a LayoutElement overrides single values at a higher priority. Per value, the highest
// priority source that sets it (>= 0) wins, the largest among equals; unset values are 0.

#include "platform/ui/RectTransform.h"

namespace engine {

struct LayoutSizes {
    float min = 0.0f;
    float preferred = 0.0f;
    float flexible = 0.0f;
};

class LayoutSource {
public:
    virtual ~LayoutSource() = default;
    /// Values below 0 mean "not set by this source".
    virtual LayoutSizes layoutSizes(Axis axis) const = 0;
    virtual int layoutPriority() const { return 0; }
};

/// The combined sizes of a rectangle along an axis; preferred is at least min.
LayoutSizes layoutSizesOf(const RectTransform& rect, Axis axis);
/// True when an enabled LayoutElement on the rectangle asks to be left out of layout.
bool ignoresLayout(const RectTransform& rect);

}  // namespace engine
