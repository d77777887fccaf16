#include "platform/ui/ContentSizeFitter.h"

#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/LayoutSource.h"

namespace engine {

void ContentSizeFitter::setLayout(Axis axis) {
    const FitMode mode = fit_[static_cast<int>(axis)];
    RectTransform* rect = rectTransform();
    if (mode == FitMode::Unconstrained || !rect) return;
    const LayoutSizes sizes = layoutSizesOf(*rect, axis);
    rect->setSizeWithCurrentAnchors(axis, mode == FitMode::MinSize ? sizes.min : sizes.preferred);
}

void ContentSizeFitter::OnEnable() {
    markDirty();
}
void ContentSizeFitter::OnDisable() {
    markDirty();
}

void ContentSizeFitter::change(int axis, FitMode mode) {
    if (fit_[axis] == mode) return;
    fit_[axis] = mode;
    markDirty();
}

void ContentSizeFitter::markDirty() {
    if (RectTransform* rect = rectTransform()) LayoutRebuilder::markLayoutForRebuild(*rect);
}

}  // namespace engine
