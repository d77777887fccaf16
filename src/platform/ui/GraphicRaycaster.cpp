#include "platform/ui/GraphicRaycaster.h"

#include <cstdint>
#include <span>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InterfacePlacement.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/world/BoxCollider2D.h"
#include "platform/world/Camera.h"

namespace engine {
namespace {

Canvas* enabledCanvasOn(const Transform& at) {
    Canvas* canvas = at.gameObject()->getComponent<Canvas>();
    return canvas && canvas->enabled() ? canvas : nullptr;
}

bool drawsOverCamera(const Canvas& root) {
    return root.renderMode() == RenderMode::ScreenSpaceOverlay ||
           (root.renderMode() == RenderMode::ScreenSpaceCamera && !root.worldCamera());
}

Camera* cameraOf(const Canvas& root) {
    if (Camera* own = root.worldCamera().get()) return own;
    return root.renderMode() == RenderMode::WorldSpace ? Camera::main() : nullptr;
}

/// The cheap part of the hit test, first: the full test walks the ancestors for canvas groups
/// and masks. The walk has already found the point inside the graphic's rectangle.
bool mayHit(const Graphic& graphic) {
    return graphic.raycastTarget() && graphic.isActiveAndEnabled();
}

/// An enabled mask on the object that the point lies outside of: nothing below it can be hit.
bool maskShutsOut(const GameObject& object, Vec2 point) {
    const Mask* mask = object.getComponent<Mask>();
    return mask && mask->enabled() && !mask->clipRect().contains(point);
}

struct Probe {
    const Canvas* canvas;  // the raycaster's canvas
    Vec2 point;
    RaycastResult templ;  // fields shared by every hit of this cast
    std::vector<RaycastResult>* out;
    std::uint64_t index = 0;
};

/// Walks one drawing batch in drawing order, as the canvas draws it, from an object active in
/// the hierarchy. A graphic can be hit only where its object's rectangle holds the point, so
/// the other objects' components are passed over (a leaf costs one point test), and a mask
/// the point lies outside of cuts off its subtree. The order index counts the graphics on
/// objects that hold the point: every raycaster of the batch passes over the same ones, so
/// their results still compare; only this canvas's graphics are tested.
Canvas* nearestCanvas(const Transform& at) {
    for (const Transform* up = &at; up; up = up->parent())
        if (Canvas* canvas = enabledCanvasOn(*up)) return canvas;
    return nullptr;
}

/// A world object's collider placed with this batch's interface is hit where the object is
/// drawn, in the drawing order of its place in the tree; it counts in the order index like a
/// graphic, and the raycaster of its nearest canvas reports it.
void hitPlacedCollider(const Transform& at, const Transform& batchRoot, Probe& probe) {
    const auto* collider = at.gameObject()->getComponent<BoxCollider2D>();
    if (!collider || !collider->isHittable()) return;
    const Camera* camera = Camera::main();
    const Canvas* host =
        interface_placement::hostCanvas(at, camera ? camera->transform() : nullptr);
    if (!host || host->transform() != &batchRoot ||
        !interface_placement::boxOf(at, collider->size(), collider->offset()).contains(probe.point))
        return;
    ++probe.index;
    if (nearestCanvas(at) != probe.canvas || !CanvasGroup::groupsBlockRaycasts(at)) return;
    RaycastResult hit = probe.templ;
    hit.gameObject = at.gameObject();
    hit.orderInBatch = probe.index;
    hit.worldPosition = {probe.point.x, probe.point.y, at.position().z};
    probe.out->push_back(hit);
}

void walkBatch(const Transform& at, const Transform& batchRoot, Probe& probe) {
    const GameObject& object = *at.gameObject();
    if (&at != &batchRoot && !object.activeSelf()) return;
    const auto* rect = componentCast<const RectTransform>(&at);
    const bool holdsPoint = rect && rect->containsWorldPoint(probe.point);
    // Only world objects (plain transforms) carry colliders worth testing here.
    if (!rect) hitPlacedCollider(at, batchRoot, probe);
    const std::span<Transform* const> children = at.children();
    if (!holdsPoint && children.empty()) return;
    if (&at != &batchRoot) {
        const Canvas* nested = enabledCanvasOn(at);
        if (nested && nested->formsOwnBatch()) return;  // its own batch
    }
    if (holdsPoint) {
        for (const auto& component : object.components()) {
            auto* graphic = componentCast<Graphic>(component.get());
            if (!graphic) continue;
            ++probe.index;
            if (!mayHit(*graphic)) continue;
            if (graphic->canvas() != probe.canvas || !graphic->raycastHit(probe.point)) continue;
            RaycastResult hit = probe.templ;
            hit.gameObject = graphic->gameObject();
            hit.orderInBatch = probe.index;
            hit.worldPosition = {probe.point.x, probe.point.y, at.position().z};
            probe.out->push_back(hit);
        }
    }
    if (children.empty() || maskShutsOut(object, probe.point)) return;
    for (const Transform* child : children) walkBatch(*child, batchRoot, probe);
}

}  // namespace

bool GraphicRaycaster::screenToCanvasPoint(Canvas& canvas, Vec2 screen, Vec2& point,
                                           float& distance) {
    Canvas& root = *canvas.rootCanvas();
    distance = 0.0f;
    if (drawsOverCamera(root)) {
        point = screen;
        return true;
    }
    Camera* camera = cameraOf(root);
    if (!camera) return false;
    if (root.renderMode() == RenderMode::ScreenSpaceCamera) {
        // Screen canvases are laid out in screen pixels, whatever camera draws them.
        point = screen;
        distance = root.planeDistance();
        return true;
    }
    const Ray ray = camera->screenPointToRay(screen);
    if (ray.direction.z == 0.0f) return false;
    distance = (root.transform()->position().z - ray.origin.z) / ray.direction.z;
    if (distance < 0.0f) return false;
    const Vec3 at = ray.pointAt(distance);
    point = {at.x, at.y};
    return true;
}

void GraphicRaycaster::raycast(Vec2 screen, std::vector<RaycastResult>& out) {
    Canvas* canvas = getComponent<Canvas>();
    if (!canvas || !canvas->isActiveAndEnabled()) return;
    Probe probe{canvas, {}, {}, &out};
    float distance = 0.0f;
    if (!screenToCanvasPoint(*canvas, screen, probe.point, distance)) return;

    Canvas* root = canvas->rootCanvas();
    Canvas* batch = canvas->sortingCanvas();
    probe.templ.module = this;
    probe.templ.overlay = drawsOverCamera(*root);
    if (Camera* camera = cameraOf(*root)) probe.templ.cameraDepth = camera->depth();
    probe.templ.distance = distance;
    probe.templ.sortingOrder = batch->sortingOrder();
    probe.templ.batch = batch->sequence();
    // The batch canvas is this canvas or one above it: active, as this one is.
    walkBatch(*batch->transform(), *batch->transform(), probe);
}

}  // namespace engine
