#pragma once
// A component that the layout rebuild drives. For each axis, horizontal first, the rebuild
// calls calculateLayoutInput bottom-up (children before parents) on layout groups, then
// setLayout top-down (a rectangle's own fitter, then its group, then its children).

#include "platform/ui/RectTransform.h"

namespace engine {

class LayoutController {
public:
    virtual ~LayoutController() = default;
    virtual void calculateLayoutInput(Axis /*axis*/) {}
    virtual void setLayout(Axis axis) = 0;
};

}  // namespace engine
