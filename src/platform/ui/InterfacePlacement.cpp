#include "platform/ui/InterfacePlacement.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ComponentCast.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace engine::interface_placement {
namespace {

float& unitPixels() {
    static float pixels = 100.0f;
    return pixels;
}

Canvas* enabledCanvasOn(const Transform& at) {
    Canvas* canvas = at.gameObject()->getComponent<Canvas>();
    return canvas && canvas->enabled() ? canvas : nullptr;
}

bool isScreenCanvas(const Canvas* canvas) {
    return canvas && canvas->renderMode() != RenderMode::WorldSpace;
}

Rect spanning(Vec2 a, Vec2 b) {
    const float left = std::min(a.x, b.x), bottom = std::min(a.y, b.y);
    return {left, bottom, std::max(a.x, b.x) - left, std::max(a.y, b.y) - bottom};
}

}  // namespace

float pixelsPerUnit() {
    return unitPixels();
}

void setPixelsPerUnit(float pixels) {
    if (pixels > 0.0f) unitPixels() = pixels;
}

Canvas* hostCanvas(const Transform& object, const Transform* worldView) {
    bool aboveWorldCanvas = false, onWorldObject = false;
    for (const Transform* at = &object; at; at = at->parent()) {
        if (aboveWorldCanvas && !componentCast<const RectTransform>(at)) onWorldObject = true;
        Canvas* canvas = enabledCanvasOn(*at);
        if (!canvas) continue;
        Canvas* batch = canvas->sortingCanvas();
        // A world canvas on a world object rides on it: the object decides where it goes.
        if (!isScreenCanvas(batch)) {
            aboveWorldCanvas = true;
            onWorldObject = false;
            at = batch->transform();
            continue;
        }
        // A world canvas straight in a screen's tree draws in the world.
        if (aboveWorldCanvas && !onWorldObject) return nullptr;
        return !worldView || !worldView->isChildOf(*batch->transform()) ? batch : nullptr;
    }
    return nullptr;
}

bool drawsWithInterface(const Transform& object, const Transform* worldView) {
    return hostCanvas(object, worldView) != nullptr;
}

const Transform& islandRoot(const Transform& object) {
    const Transform* root = &object;
    for (const Transform* at = &object; at; at = at->parent()) {
        if (isScreenCanvas(enabledCanvasOn(*at))) break;
        if (!componentCast<const RectTransform>(at)) root = at;
    }
    return *root;
}

Vec2 toCanvas(const Transform& object, Vec3 world) {
    const Vec3 root = islandRoot(object).position();
    return {root.x + (world.x - root.x) * unitPixels(), root.y + (world.y - root.y) * unitPixels()};
}

Rect boxOf(const Transform& object, Vec2 size, Vec2 offset) {
    const Vec3 at = object.position();
    const Vec3 scale = object.lossyScale();
    const Vec2 centre =
        toCanvas(object, {at.x + offset.x * scale.x, at.y + offset.y * scale.y, at.z});
    const float w = size.x * std::abs(scale.x) * unitPixels(),
                h = size.y * std::abs(scale.y) * unitPixels();
    return {centre.x - 0.5f * w, centre.y - 0.5f * h, w, h};
}

Rect rectOf(const Transform& object, const Rect& world) {
    const float z = object.position().z;
    return spanning(toCanvas(object, {world.x, world.y, z}),
                    toCanvas(object, {world.xMax(), world.yMax(), z}));
}

}  // namespace engine::interface_placement
