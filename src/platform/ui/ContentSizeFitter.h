#pragma once
// Sizes its own rectangle to its content on each axis: to the minimum or the preferred size
// that its layout sources report (a layout group's total, a text's measured size), through
// sizeDelta, so the anchors and pivot decide which edges move.

#include "platform/ui/LayoutController.h"
#include "platform/ui/UiBehaviour.h"

namespace engine {

class ContentSizeFitter : public UiBehaviour, public LayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit() const { return fit_[0]; }
    FitMode verticalFit() const { return fit_[1]; }
    void setHorizontalFit(FitMode mode) { change(0, mode); }
    void setVerticalFit(FitMode mode) { change(1, mode); }

    void setLayout(Axis axis) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void change(int axis, FitMode mode);
    void markDirty();

    FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace engine
