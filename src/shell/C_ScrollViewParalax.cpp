#include "shell/C_ScrollViewParalax.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace {

constexpr float kReferenceHeight = 1080.0f;
constexpr float kFarEdge = 1787.5f;
constexpr float kNearEdge = 1625.0f;

}  // namespace

std::optional<float> C_ScrollViewParalax::firstRatio(engine::Vec2 screenPixels) {
    if (!(screenPixels.y > 0.0f)) return std::nullopt;
    const float h = screenPixels.x * kReferenceHeight / screenPixels.y * 0.5f;
    // About three times as wide as high: the fit has no value there.
    if (std::fabs(kNearEdge - h) < 1e-3f) return std::nullopt;
    return (kFarEdge - h) / (kNearEdge - h);
}

void C_ScrollViewParalax::Awake() {
    engine::ScrollRect* scroll = gameObject()->getComponent<engine::ScrollRect>();
    sc = scroll;
    if (!scroll) return;
    const engine::ObjRef<C_ScrollViewParalax> self(this);
    scroll->onValueChanged().add([self](engine::Vec2 position) {
        if (C_ScrollViewParalax* shown = self.get()) shown->OnScroll(position);
    });
    const std::optional<float> ratio = firstRatio(engine::Canvas::screenSize());
    if (!ratio) {
        engine::log::warn("Ratio: undefined for this screen; the first layer keeps its own");
        return;
    }
    engine::log::info("Ratio: ", *ratio);
    if (!layers.empty()) layers.front().ratio = *ratio;
}

void C_ScrollViewParalax::OnScroll(engine::Vec2 position) {
    const float old = oldX;
    oldX = position.x;
    if (std::fabs(position.x - old) < limit) return;
    const engine::ScrollRect* scroll = sc.get();
    const engine::RectTransform* content = scroll ? scroll->content().get() : nullptr;
    if (!content) return;
    const float contentX = content->anchoredPosition().x;
    for (const LayerParalax& layer : layers) {
        if (engine::RectTransform* shown = layer.tf.get())
            shown->setAnchoredPosition({contentX * layer.ratio, shown->anchoredPosition().y});
    }
}
