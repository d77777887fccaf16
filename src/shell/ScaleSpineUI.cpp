#include "shell/ScaleSpineUI.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

void ScaleSpineUI::Awake() {
    Container = dynamic_cast<engine::RectTransform*>(transform());
}

void ScaleSpineUI::OnValidate() {
    engine::RectTransform* container = Container.get();
    // A zero size is an authoring slip, not a scale.
    if (!container || width == 0 || height == 0) return;
    const engine::Rect rect = container->rect();
    container->setLocalScale(
        {rect.width / static_cast<float>(width), rect.height / static_cast<float>(height), 0.0f});
}
