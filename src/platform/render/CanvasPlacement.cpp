#include "platform/render/CanvasPlacement.h"

#include <algorithm>

#include "platform/core/ComponentCast.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace engine::render {
namespace {

int lastDrawnOn(const GameObject& object) {
    int last = -1;
    for (const auto& component : object.components()) {
        if (const Graphic* graphic = componentCast<Graphic>(component.get()))
            last = std::max(last, graphic->drawingOrder());
    }
    return last;
}

int lastDrawnIn(const Transform& root) {
    int last = lastDrawnOn(*root.gameObject());
    for (const Transform* child : root.children()) last = std::max(last, lastDrawnIn(*child));
    return last;
}

}  // namespace

bool drawsWithInterface(const Transform& object, const Transform* worldView) {
    for (const Transform* at = &object; at; at = at->parent()) {
        Canvas* canvas = at->gameObject()->getComponent<Canvas>();
        if (!canvas || !canvas->enabled()) continue;
        Canvas* batch = canvas->sortingCanvas();
        if (batch->renderMode() == RenderMode::WorldSpace) return false;
        return !worldView || !worldView->isChildOf(*batch->transform());
    }
    return false;
}

int lastGraphicDrawnBefore(const Transform& object) {
    for (const Transform* at = &object; const Transform* parent = at->parent(); at = parent) {
        const auto siblings = parent->children();
        const auto self = std::find(siblings.begin(), siblings.end(), at);
        // The nearest earlier sibling that draws anything draws the latest of them.
        for (auto sibling = self; sibling != siblings.begin();) {
            if (const int last = lastDrawnIn(**--sibling); last >= 0) return last;
        }
        if (const int own = lastDrawnOn(*parent->gameObject()); own >= 0) return own;
    }
    return -1;
}

}  // namespace engine::render
