#pragma once
// What every draw call needs: the SDL renderer, the screen size, the world-to-pixel scale and
// the picture caches; plus the mapping from canvas or world rectangles to SDL's pixel space
// (y down). Private to the render module.

#include <algorithm>

#include "platform/render/GlyphCache.h"
#include "platform/render/SpriteTextures.h"
#include "platform/ui/UiGeometry.h"

namespace engine::render {

struct DrawContext {
    SDL_Renderer* renderer = nullptr;
    Vec2 screen;                       // pixels
    float worldPixelsPerUnit = 100.0f;
    GlyphCache* glyphs = nullptr;
    SpriteTextures* sprites = nullptr;
};

/// Canvas space (pixels, y up, origin lower left) or world space (units, y up, origin at the
/// screen centre) to SDL pixels (y down, origin upper left).
inline SDL_FRect toScreen(const DrawContext& context, const Rect& rect, bool worldSpace) {
    const float scale = worldSpace ? context.worldPixelsPerUnit : 1.0f;
    const Vec2 origin = worldSpace ? context.screen * 0.5f : Vec2{};
    const float left = origin.x + rect.x * scale;
    const float top = context.screen.y - (origin.y + rect.yMax() * scale);
    return {left, top, rect.width * scale, rect.height * scale};
}

inline SDL_Color toSdlColor(const Color& color) {
    const auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

}  // namespace engine::render
