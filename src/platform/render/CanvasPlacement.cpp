/*
 * Works out where a graphic lands on the output and which graphic was drawn last before a given
 * object. Both depend on whether a world-space canvas is placed with the interface:
 * interfaceWorldCanvas gets the world view from its caller, while the tree search asks the main
 * camera. The search reads drawing orders stored on the graphics, so they must be assigned before
 * it runs.
 */
#include "platform/render/CanvasPlacement.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/ComponentCast.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InterfacePlacement.h"
#include "platform/ui/RectTransform.h"
#include "platform/world/Camera.h"

namespace engine::render {
namespace {

// The render mode is asked of sortingCanvas(), not of the graphic's own canvas. Null means no
// canvas or one that is not in world space.
Canvas* worldBatchOf(const Graphic& graphic) {
    Canvas* canvas = graphic.canvas();
    Canvas* batch = canvas ? canvas->sortingCanvas() : nullptr;
    return batch && batch->renderMode() == RenderMode::WorldSpace ? batch : nullptr;
}

bool ridesOnInterface(const Canvas& worldCanvas) {
    const Camera* camera = Camera::main();
    return interface_placement::drawsWithInterface(*worldCanvas.transform(),
                                                   camera ? camera->transform() : nullptr);
}

// Starting at -1 lets callers treat any result below 0 as "draws nothing".
int lastDrawnOn(const GameObject& object) {
    int last = -1;
    for (const auto& component : object.components()) {
        if (const Graphic* graphic = componentCast<Graphic>(component.get()))
            last = std::max(last, graphic->drawingOrder());
    }
    return last;
}

int lastDrawnIn(const Transform& root) {
    // Cuts off the whole subtree, not just this object. A disabled canvas does not cut, so its
    // children are still searched.
    if (const Canvas* canvas = root.gameObject()->getComponent<Canvas>();
        canvas && canvas->enabled() && canvas->renderMode() == RenderMode::WorldSpace &&
        ridesOnInterface(*canvas))
        return -1;
    int last = lastDrawnOn(*root.gameObject());
    for (const Transform* child : root.children()) last = std::max(last, lastDrawnIn(*child));
    return last;
}

}  // namespace

int lastGraphicDrawnBefore(const Transform& object) {
    // Each round moves one level up. If the parent has order 4 and the earlier siblings 5 and 7,
    // the nearest gives 7; if they draw nothing, the parent's 4 is taken.
    for (const Transform* at = &object; const Transform* parent = at->parent(); at = parent) {
        const auto siblings = parent->children();
        const auto self = std::find(siblings.begin(), siblings.end(), at);
        // The nearest earlier sibling that draws anything draws the latest of them.
        for (auto sibling = self; sibling != siblings.begin();) {
            // Stepping back before reading leaves out the object itself and is valid because the
            // loop has not reached the first child.
            if (const int last = lastDrawnIn(**--sibling); last >= 0) return last;
        }
        if (const int own = lastDrawnOn(*parent->gameObject()); own >= 0) return own;
    }
    return -1;
}

Canvas* interfaceWorldCanvas(const Graphic& graphic, const Transform* worldView) {
    Canvas* batch = worldBatchOf(graphic);
    return batch && interface_placement::drawsWithInterface(*batch->transform(), worldView)
               ? batch
               : nullptr;
}

SDL_FRect screenBoxOf(const DrawContext& context, const Graphic& graphic) {
    const RectTransform& rect = *graphic.rectTransform();
    const Transform* worldView = context.camera ? context.camera->transform() : nullptr;
    // rectOf already gives interface coordinates, so this rectangle must not go through the camera
    // again.
    if (interfaceWorldCanvas(graphic, worldView))
        return toScreen(context, interface_placement::rectOf(rect, rect.worldRect()), false);
    // The z is used only for a world-space graphic; toScreen ignores it otherwise.
    return toScreen(context, rect.worldRect(), worldBatchOf(graphic) != nullptr, rect.position().z);
}

}  // namespace engine::render
