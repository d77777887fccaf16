#pragma once
// What every draw call needs: the SDL renderer, the screen size, the world view and the
// picture caches; plus the mapping from canvas or world rectangles to SDL's pixel space
// (y down). The world view is the main camera when there is one, else worldPixelsPerUnit
// around the screen centre. Private to the render module.
//
// Painters draw only through the calls below. With a signature set they draw nothing and
// fold each call and its arguments into it instead: two frames with equal signatures put the
// same pixels on the screen (textures are never freed while their caches live, so a texture
// pointer names one picture), which lets the renderer skip a frame that changed nothing.

#include <cstddef>
#include <cstdint>

#include "platform/core/Geometry.h"
#include "platform/render/GlyphCache.h"
#include "platform/render/SpriteTextures.h"

namespace engine {
class Camera;
}

namespace engine::render {

/// FNV-1a over the bytes of every draw call of a frame.
class FrameSignature {
public:
    void add(const void* bytes, std::size_t size) {
        const auto* at = static_cast<const unsigned char*>(bytes);
        for (std::size_t i = 0; i < size; ++i) value_ = (value_ ^ at[i]) * 0x100000001b3ULL;
    }
    template <class T>
    void add(const T& value) {
        add(&value, sizeof value);
    }
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 0xcbf29ce484222325ULL;
};

struct DrawContext {
    SDL_Renderer* renderer = nullptr;
    Vec2 screen;  // pixels
    float worldPixelsPerUnit = 100.0f;
    const Camera* camera = nullptr;  // the main camera of this draw, or null
    GlyphCache* glyphs = nullptr;
    SpriteTextures* sprites = nullptr;
    FrameSignature* signature = nullptr;  // set: calls are only folded into it
};

/// A world point to screen pixels (y up, origin lower left).
Vec2 worldToPixels(const DrawContext& context, Vec3 world);

/// Canvas space (pixels, y up, origin lower left) or world space (units at depth z, through
/// the world view) to SDL pixels (y down, origin upper left). A mirrored view keeps the
/// size positive.
SDL_FRect toScreen(const DrawContext& context, const Rect& rect, bool worldSpace, float z = 0.0f);

SDL_Color toSdlColor(const Color& color);

// The draw calls.
/// An opaque colour skips blending (the same pixels, faster), as for triangles.
void fillRect(const DrawContext& context, const SDL_FRect& box, SDL_Color color);
void outlineRect(const DrawContext& context, const SDL_FRect& box, SDL_Color color);
/// The texture (or its `source` part, in texture pixels) tinted by `tint` (colour and alpha)
/// into `box`; the tint stays on the texture.
void copyTexture(const DrawContext& context, SDL_Texture* texture, const SDL_FRect& box,
                 SDL_Color tint, const SDL_Rect* source = nullptr);
/// Takes the colour tint off the texture again.
void clearTint(const DrawContext& context, SDL_Texture* texture);
/// Triangles; without a texture, an opaque fill skips blending (the same pixels, faster).
void drawTriangles(const DrawContext& context, SDL_Texture* texture, const SDL_Vertex* vertices,
                   int vertexCount, const int* indices, int indexCount);
/// Null: no clipping.
void setClip(const DrawContext& context, const SDL_Rect* clip);

}  // namespace engine::render
