#include "platform/ui/Mask.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace engine {

Rect Mask::clipRect() const {
    const RectTransform* rect = rectTransform();
    return rect ? rect->worldRect() : Rect{};
}

bool Mask::clipRectAbove(const Transform& at, Rect& clip) {
    bool clipped = false;
    for (const Transform* t = at.parent(); t; t = t->parent()) {
        const Mask* mask = t->gameObject()->getComponent<Mask>();
        if (!mask || !mask->enabled()) continue;
        clip = clipped ? clip.intersection(mask->clipRect()) : mask->clipRect();
        clipped = true;
    }
    return clipped;
}

}  // namespace engine
