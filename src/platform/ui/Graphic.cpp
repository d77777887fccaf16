#include "platform/ui/Graphic.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {

std::vector<Graphic*>& registry() {
    static std::vector<Graphic*> graphics;
    return graphics;
}

}  // namespace

Graphic::Graphic() {
    registry().push_back(this);
}

Graphic::~Graphic() {
    std::erase(registry(), this);
}

const std::vector<Graphic*>& Graphic::all() {
    return registry();
}

void Graphic::OnEnable() {
    if (RectTransform* rect = rectTransform()) LayoutRebuilder::markLayoutForRebuild(*rect);
}

void Graphic::OnDisable() {
    if (RectTransform* rect = rectTransform()) LayoutRebuilder::markLayoutForRebuild(*rect);
}

Canvas* Graphic::canvas() const {
    for (const Transform* at = transform(); at; at = at->parent()) {
        Canvas* canvas = at->gameObject()->getComponent<Canvas>();
        if (canvas && canvas->enabled()) return canvas;
    }
    return nullptr;
}

float Graphic::effectiveAlpha() const {
    return color_.a * CanvasGroup::groupAlpha(*transform());
}

Rect Graphic::clippedWorldRect() const {
    const RectTransform* rect = rectTransform();
    if (!rect) return {};
    const Rect world = rect->worldRect();
    Rect clip;
    return Mask::clipRectAbove(*transform(), clip) ? world.intersection(clip) : world;
}

bool Graphic::isClippedAway() const {
    const RectTransform* rect = rectTransform();
    if (!rect) return true;
    Rect clip;
    return Mask::clipRectAbove(*transform(), clip) && !rect->worldRect().overlaps(clip);
}

bool Graphic::raycastHit(Vec2 point) const {
    if (!raycastTarget_ || !isActiveAndEnabled()) return false;
    const RectTransform* rect = rectTransform();
    if (!rect || !CanvasGroup::groupsBlockRaycasts(*transform())) return false;
    const Vec2 local = rect->worldToLocal(point);
    if (!rect->rect().contains(local)) return false;
    Rect clip;
    if (Mask::clipRectAbove(*transform(), clip) && !clip.contains(point)) return false;
    return hitsContent(local);
}

}  // namespace engine
