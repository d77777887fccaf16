#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {

struct CanvasRegistry {
    std::vector<Canvas*> canvases;  // creation order
    std::vector<Canvas*> batches;   // scratch of collectVisibleGraphics, kept for its capacity
    std::uint64_t nextSequence = 1;
    Vec2 screen{1920.0f, 1080.0f};
};

CanvasRegistry& registry() {
    static CanvasRegistry instance;
    return instance;
}

Canvas* enabledCanvasOn(const Transform& at) {
    Canvas* canvas = at.gameObject()->getComponent<Canvas>();
    return canvas && canvas->enabled() ? canvas : nullptr;
}

void walkBatch(Transform& at, const Canvas& batch, std::vector<Graphic*>& out) {
    GameObject& object = *at.gameObject();
    if (!object.activeInHierarchy()) return;
    if (&at != batch.transform()) {
        const Canvas* nested = enabledCanvasOn(at);
        if (nested && nested->overrideSorting()) return;  // drawn in its own batch
    }
    for (const auto& component : object.components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (!graphic || !graphic->isActiveAndEnabled()) continue;
        const RectTransform* rect = graphic->rectTransform();
        if (!rect || rect->width() == 0.0f || rect->height() == 0.0f) continue;
        if (graphic->effectiveAlpha() <= 0.0f || graphic->isClippedAway()) continue;
        out.push_back(graphic);
    }
    for (Transform* child : at.children()) walkBatch(*child, batch, out);
}

}  // namespace

Canvas::Canvas() : sequence_(registry().nextSequence++) { registry().canvases.push_back(this); }

Canvas::~Canvas() { std::erase(registry().canvases, this); }

void Canvas::setRenderMode(RenderMode mode) { renderMode_ = mode; }

bool Canvas::isRootCanvas() const {
    for (const Transform* at = transform()->parent(); at; at = at->parent()) {
        if (enabledCanvasOn(*at)) return false;
    }
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (const Transform* at = transform()->parent(); at; at = at->parent()) {
        if (Canvas* above = enabledCanvasOn(*at)) root = above;
    }
    return root;
}

Canvas* Canvas::sortingCanvas() {
    for (const Transform* at = transform(); at; at = at->parent()) {
        Canvas* canvas = enabledCanvasOn(*at);
        if (!canvas) continue;
        if (canvas->overrideSorting_ || canvas->isRootCanvas()) return canvas;
    }
    return this;
}

int Canvas::effectiveSortingOrder() { return sortingCanvas()->sortingOrder_; }

Vec2 Canvas::screenSize() { return registry().screen; }

void Canvas::setScreenSize(Vec2 pixels) { registry().screen = pixels; }

void Canvas::fitScreenCanvases() {
    const Vec2 screen = registry().screen;
    for (Canvas* canvas : registry().canvases) {
        if (!canvas->isActiveAndEnabled() || canvas->renderMode_ == RenderMode::WorldSpace) continue;
        if (!canvas->isRootCanvas()) continue;
        RectTransform* rect = canvas->rectTransform();
        if (!rect) continue;
        if (!(rect->pivot() == Vec2{0.5f, 0.5f})) rect->setPivot({0.5f, 0.5f});
        rect->setSizeDelta(screen);  // no-op when unchanged
        const Vec3 centre{screen.x * 0.5f, screen.y * 0.5f, 0.0f};
        if (!(rect->localPosition() == centre)) rect->setLocalPosition(centre);
        if (!(rect->localScale() == Vec3::one())) rect->setLocalScale(Vec3::one());
    }
}

void collectVisibleGraphics(std::vector<Graphic*>& out) {
    out.clear();
    for (Graphic* graphic : Graphic::all()) graphic->drawingOrder_ = -1;

    auto& batches = registry().batches;
    batches.clear();
    for (Canvas* canvas : registry().canvases) {
        if (!canvas->isActiveAndEnabled()) continue;
        if (canvas->overrideSorting() || canvas->isRootCanvas()) batches.push_back(canvas);
    }
    // The registry is in creation order, so a stable sort breaks ties by creation.
    std::stable_sort(batches.begin(), batches.end(),
                     [](Canvas* a, Canvas* b) { return a->effectiveSortingOrder() < b->effectiveSortingOrder(); });
    for (Canvas* batch : batches) walkBatch(*batch->transform(), *batch, out);
    for (std::size_t i = 0; i < out.size(); ++i) out[i]->drawingOrder_ = static_cast<int>(i);
}

}  // namespace engine
