#include "platform/render/DrawContext.h"

#include <SDL.h>

#include <algorithm>

#include "platform/world/Camera.h"

namespace engine::render {

Vec2 worldToPixels(const DrawContext& context, Vec3 world) {
    if (context.camera) {
        const Vec3 screen = context.camera->worldToScreenPoint(world);
        return {screen.x, screen.y};
    }
    return context.screen * 0.5f + Vec2{world.x, world.y} * context.worldPixelsPerUnit;
}

SDL_FRect toScreen(const DrawContext& context, const Rect& rect, bool worldSpace, float z) {
    Vec2 lo = rect.min(), hi = rect.max();
    if (worldSpace) {
        lo = worldToPixels(context, {rect.x, rect.y, z});
        hi = worldToPixels(context, {rect.xMax(), rect.yMax(), z});
    }
    const float left = std::min(lo.x, hi.x), right = std::max(lo.x, hi.x);
    const float bottom = std::min(lo.y, hi.y), top = std::max(lo.y, hi.y);
    return {left, context.screen.y - top, right - left, top - bottom};
}

SDL_Color toSdlColor(const Color& color) {
    const auto byte = [](float v) {
        return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

}  // namespace engine::render
