#include "platform/ui/LayoutElement.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/LayoutRebuilder.h"

namespace engine {

void LayoutElement::setIgnoreLayout(bool value) {
    if (value == ignoreLayout_) return;
    ignoreLayout_ = value;
    markParent();
}

LayoutSizes LayoutElement::layoutSizes(Axis axis) const {
    if (axis == Axis::Horizontal) return {minWidth_, preferredWidth_, flexibleWidth_};
    return {minHeight_, preferredHeight_, flexibleHeight_};
}

void LayoutElement::OnEnable() {
    markParent();
}
void LayoutElement::OnDisable() {
    markParent();
}

void LayoutElement::change(float& field, float value) {
    if (field == value) return;
    field = value;
    markParent();
}

void LayoutElement::markParent() {
    if (RectTransform* rect = rectTransform()) LayoutRebuilder::markLayoutForRebuild(*rect);
}

LayoutSizes layoutSizesOf(const RectTransform& rect, Axis axis) {
    float best[3] = {-1.0f, -1.0f, -1.0f};
    int priority[3] = {-1, -1, -1};
    for (const auto& component : rect.gameObject()->components()) {
        const auto* source = componentCast<const LayoutSource>(component.get());
        if (!source) continue;
        const auto* behaviour = componentCast<const Behaviour>(component.get());
        if (behaviour && !behaviour->enabled()) continue;
        const LayoutSizes sizes = source->layoutSizes(axis);
        const float values[3] = {sizes.min, sizes.preferred, sizes.flexible};
        const int p = source->layoutPriority();
        for (int i = 0; i < 3; ++i) {
            if (values[i] < 0.0f || p < priority[i]) continue;
            best[i] = p > priority[i] ? values[i] : std::max(best[i], values[i]);
            priority[i] = p;
        }
    }
    const float min = std::max(best[0], 0.0f);
    return {min, std::max(std::max(best[1], 0.0f), min), std::max(best[2], 0.0f)};
}

bool ignoresLayout(const RectTransform& rect) {
    const auto* element = rect.gameObject()->getComponent<LayoutElement>();
    return element && element->enabled() && element->ignoreLayout();
}

}  // namespace engine
