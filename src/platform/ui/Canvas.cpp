/*
 * Keeps a registry of live canvases, answers which canvas governs a transform, and gathers the
 * graphics to draw. collectVisibleGraphics picks the active canvases that form a batch, sorts them
 * and walks each one's tree, passing group alpha and mask clip down. A nested canvas with its own
 * batch ends the walk at its object and gets a separate walk, whose starting alpha and clip are
 * read from its ancestors. Rectangles are read as they stand, so pending layout work has to run
 * before collecting.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Redraw.h"
#include "platform/core/Screen.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {

struct CanvasRegistry {
    std::vector<Canvas*> canvases;  // creation order
    // Shared by all calls, so collectVisibleGraphics must not be entered again while it is
    // running.
    std::vector<Canvas*> batches;   // scratch of collectVisibleGraphics, kept for its capacity
    std::uint64_t nextSequence = 1;
};

CanvasRegistry& registry() {
    static CanvasRegistry instance;
    return instance;
}

Canvas* enabledCanvasOn(const Transform& at) {
    Canvas* canvas = at.gameObject()->getComponent<Canvas>();
    return canvas && canvas->enabled() ? canvas : nullptr;
}

/// What the walk carries down the tree: the canvas-group alpha and the mask clip so far.
struct WalkState {
    float groupAlpha = 1.0f;
    bool clipped = false;
    // Meaningful only while clipped is true.
    Rect clip;
};

/// What the walk yields: the graphics to draw, and the masks when the caller wants them.
struct WalkOutput {
    std::vector<Graphic*>& graphics;
    std::vector<const Mask*>* masks;
};

/// Walks a subtree whose ancestors are active, so each object's own flag decides.
void walkBatch(Transform& at, const Canvas& batch, WalkState state, const WalkOutput& out) {
    GameObject& object = *at.gameObject();
    if (!object.activeSelf()) return;
    Graphic* graphics[4];
    // Graphics are gathered first and judged after the loop, so a canvas group counts for its own
    // object's graphics even when it comes later in the component list.
    int graphicCount = 0;
    const Mask* mask = nullptr;
    const auto components = object.components().subspan(1);  // [0] is the transform
    for (const auto& component : components) {
        Component* c = component.get();
        if (c->isDestroyFlagged()) continue;
        if (auto* graphic = componentCast<Graphic>(c)) {
            if (graphicCount < 4) graphics[graphicCount++] = graphic;
        } else if (auto* group = componentCast<CanvasGroup>(c)) {
            // With 0.5 from above and a group alpha of 0.5 the result is 0.25, or 0.5 when the
            // group ignores its parents. A disabled group changes nothing.
            if (group->enabled())
                state.groupAlpha =
                    (group->ignoreParentGroups() ? 1.0f : state.groupAlpha) * group->alpha();
        } else if (auto* m = componentCast<Mask>(c)) {
            if (m->enabled()) mask = m;
        } else if (auto* nested = componentCast<Canvas>(c)) {
            // The batch's own root also carries a canvas that forms a batch, so without the first
            // test the walk would end there. Returning before anything is appended leaves the
            // whole subtree, masks included, to the other batch.
            if (&at != batch.transform() && nested->enabled() && nested->formsOwnBatch())
                return;  // its own batch
        }
    }
    for (int i = 0; i < graphicCount; ++i) {
        Graphic* graphic = graphics[i];
        if (!graphic->isActiveAndEnabled() || graphic->color().a * state.groupAlpha <= 0.0f)
            continue;
        const RectTransform* rect = graphic->rectTransform();
        if (!rect || rect->width() == 0.0f || rect->height() == 0.0f) continue;
        if (state.clipped && !rect->worldRect().overlaps(state.clip)) continue;
        out.graphics.push_back(graphic);
    }
    // Applied after the object's own graphics are added, so a mask clips its descendants but not
    // the graphic beside it. Nested masks narrow the clip to the area they share.
    if (mask) {
        if (out.masks) out.masks->push_back(mask);
        const Rect clip = mask->clipRect();
        state.clip = state.clipped ? state.clip.intersection(clip) : clip;
        state.clipped = true;
    }
    for (Transform* child : at.children()) walkBatch(*child, batch, state, out);
}

/// The group alpha and mask clip that apply above a batch's root (a nested canvas).
WalkState stateAbove(const Transform& root) {
    WalkState state;
    // A root without a parent starts at alpha 1 and unclipped.
    if (const Transform* parent = root.parent()) {
        state.groupAlpha = CanvasGroup::groupAlpha(*parent);
        state.clipped = Mask::clipRectAbove(root, state.clip);
    }
    return state;
}

}  // namespace

Canvas::Canvas() : sequence_(registry().nextSequence++) {
    registry().canvases.push_back(this);
}

Canvas::~Canvas() {
    std::erase(registry().canvases, this);
}

void Canvas::setRenderMode(RenderMode mode) {
    renderMode_ = mode;
    redraw::mark();
}

bool Canvas::isRootCanvas() const {
    if (renderMode_ == RenderMode::WorldSpace) return true;
    // Starts at the parent, so the canvas's own enabled flag plays no part.
    for (const Transform* at = transform()->parent(); at; at = at->parent()) {
        if (enabledCanvasOn(*at)) return false;
    }
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (const Transform* at = transform()->parent(); at; at = at->parent()) {
        // Tested before each step up: a world-space canvas is a root, so canvases above it must
        // not replace it.
        if (root->renderMode_ == RenderMode::WorldSpace) break;
        if (Canvas* above = enabledCanvasOn(*at)) root = above;
    }
    return root;
}

Canvas* Canvas::nearest(const Transform& at) {
    for (const Transform* t = &at; t; t = t->parent())
        if (Canvas* canvas = enabledCanvasOn(*t)) return canvas;
    return nullptr;
}

Canvas* Canvas::sortingCanvas() {
    for (const Transform* at = transform(); at; at = at->parent()) {
        Canvas* canvas = enabledCanvasOn(*at);
        if (!canvas) continue;
        if (canvas->overrideSorting_ || canvas->isRootCanvas()) return canvas;
    }
    // Reached only when no canvas from here up is enabled, since the topmost enabled one counts as
    // a root.
    return this;
}

int Canvas::effectiveSortingOrder() {
    return sortingCanvas()->sortingOrder_;
}

Vec2 Canvas::screenSize() {
    return Screen::size();
}

void Canvas::setScreenSize(Vec2 pixels) {
    Screen::setSize(pixels);
}

void Canvas::fitScreenCanvases() {
    const Vec2 screen = Screen::size();
    for (Canvas* canvas : registry().canvases) {
        if (!canvas->isActiveAndEnabled() || canvas->renderMode_ == RenderMode::WorldSpace)
            continue;
        if (!canvas->isRootCanvas()) continue;
        RectTransform* rect = canvas->rectTransform();
        if (!rect) continue;
        // The pivot goes first because the position set below places the pivot: on a 1920 by 1080
        // screen it lands at (960, 540), the middle. Comparing before each set leaves an unchanged
        // canvas alone.
        if (!(rect->pivot() == Vec2{0.5f, 0.5f})) rect->setPivot({0.5f, 0.5f});
        rect->setSizeDelta(screen);  // no-op when unchanged
        const Vec3 centre{screen.x * 0.5f, screen.y * 0.5f, 0.0f};
        if (!(rect->localPosition() == centre)) rect->setLocalPosition(centre);
        if (!(rect->localScale() == Vec3::one())) rect->setLocalScale(Vec3::one());
    }
}

void Canvas::forceUpdateCanvases() {
    LayoutRebuilder::rebuildPending();
}

void collectVisibleGraphics(std::vector<Graphic*>& out, std::vector<const Mask*>* masks) {
    out.clear();
    if (masks) masks->clear();
    // Clears the previous call's indices, so a graphic that is no longer drawn doesn't keep an old
    // one.
    for (Graphic* graphic : Graphic::all()) graphic->drawingOrder_ = -1;

    auto& batches = registry().batches;
    batches.clear();
    for (Canvas* canvas : registry().canvases) {
        if (!canvas->isActiveAndEnabled()) continue;
        if (canvas->formsOwnBatch()) batches.push_back(canvas);
    }
    // The registry is in creation order; an insertion sort keeps ties in it and allocates
    // nothing (std::stable_sort takes a buffer), and there are few canvases.
    for (std::size_t i = 1; i < batches.size(); ++i) {
        Canvas* moving = batches[i];
        const int order = moving->effectiveSortingOrder();
        std::size_t j = i;
        // The strict comparison keeps ties in creation order: orders 5, 0, 5 become 0, 5, 5 with
        // the older 5 still ahead of the newer.
        for (; j > 0 && batches[j - 1]->effectiveSortingOrder() > order; --j)
            batches[j] = batches[j - 1];
        batches[j] = moving;
    }
    for (Canvas* batch : batches) {
        // isActiveAndEnabled held above, so every ancestor of the batch's root is active.
        walkBatch(*batch->transform(), *batch, stateAbove(*batch->transform()), {out, masks});
    }
    // Stamped after all the walks, so the index runs on across batches.
    for (std::size_t i = 0; i < out.size(); ++i) out[i]->drawingOrder_ = static_cast<int>(i);
}

}  // namespace engine
