#pragma once
// What every draw call needs: the SDL renderer, the screen size, the world view and the
// picture caches; plus the mapping from canvas or world rectangles to SDL's pixel space
// (y down). The world view is the main camera when there is one, else worldPixelsPerUnit
// around the screen centre. Private to the render module.

#include "platform/core/Geometry.h"
#include "platform/render/GlyphCache.h"
#include "platform/render/SpriteTextures.h"

namespace engine {
class Camera;
}

namespace engine::render {

struct DrawContext {
    SDL_Renderer* renderer = nullptr;
    Vec2 screen;  // pixels
    float worldPixelsPerUnit = 100.0f;
    const Camera* camera = nullptr;  // the main camera of this draw, or null
    GlyphCache* glyphs = nullptr;
    SpriteTextures* sprites = nullptr;
};

/// A world point to screen pixels (y up, origin lower left).
Vec2 worldToPixels(const DrawContext& context, Vec3 world);

/// Canvas space (pixels, y up, origin lower left) or world space (units at depth z, through
/// the world view) to SDL pixels (y down, origin upper left). A mirrored view keeps the
/// size positive.
SDL_FRect toScreen(const DrawContext& context, const Rect& rect, bool worldSpace, float z = 0.0f);

SDL_Color toSdlColor(const Color& color);

}  // namespace engine::render
