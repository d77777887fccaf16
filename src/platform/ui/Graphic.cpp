#include "platform/ui/Graphic.h"

#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {

// Creation order with holes where graphics were destroyed, and each live graphic's slot, so
// destroying many at once stays linear.
struct Registry {
    std::vector<Graphic*> graphics;
    std::unordered_map<const Graphic*, std::size_t> slots;
    std::size_t holes = 0;
};

Registry& registry() {
    static Registry graphics;
    return graphics;
}

}  // namespace

Graphic::Graphic() {
    Registry& known = registry();
    known.slots.emplace(this, known.graphics.size());
    known.graphics.push_back(this);
}

Graphic::~Graphic() {
    Registry& known = registry();
    const auto slot = known.slots.find(this);
    if (slot == known.slots.end()) return;
    known.graphics[slot->second] = nullptr;
    known.slots.erase(slot);
    ++known.holes;
    if (known.holes * 2 > known.graphics.size()) all();
}

const std::vector<Graphic*>& Graphic::all() {
    Registry& known = registry();
    if (known.holes == 0) return known.graphics;
    std::size_t kept = 0;
    for (Graphic* graphic : known.graphics) {
        if (!graphic) continue;
        known.slots[graphic] = kept;
        known.graphics[kept++] = graphic;
    }
    known.graphics.resize(kept);
    known.holes = 0;
    return known.graphics;
}

void Graphic::OnEnable() {
    if (RectTransform* rect = rectTransform()) LayoutRebuilder::markLayoutForRebuild(*rect);
}

void Graphic::OnDisable() {
    if (RectTransform* rect = rectTransform()) LayoutRebuilder::markLayoutForRebuild(*rect);
}

Canvas* Graphic::canvas() const {
    return Canvas::nearest(*transform());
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
