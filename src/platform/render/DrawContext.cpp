/*
 * Draws boxes, textures and triangles through SDL or, when the context carries a signature, adds
 * the kind and arguments of each drawing call to it and leaves the renderer untouched. The same
 * calling code thus serves both modes, and an argument that changes the picture has to be added to
 * the signature too. toScreen prepares the boxes by turning y-up rectangles into SDL's y-down
 * ones. The draw blend mode is expected to be blending between calls, and OpaqueDrawing puts it
 * back after each opaque one.
 */
#include "platform/render/DrawContext.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/world/Camera.h"

namespace engine::render {

Vec2 worldToPixels(const DrawContext& context, Vec3 world) {
    if (context.camera) {
        const Vec3 screen = context.camera->worldToScreenPoint(world);
        return {screen.x, screen.y};
    }
    // Without a camera the world origin sits at the centre of the output and z is ignored. On 800
    // x 600 at 100 pixels per unit, (1, 2) gives (500, 500), still y up.
    return context.screen * 0.5f + Vec2{world.x, world.y} * context.worldPixelsPerUnit;
}

SDL_FRect toScreen(const DrawContext& context, const Rect& rect, bool worldSpace, float z) {
    Vec2 lo = rect.min(), hi = rect.max();
    // Only two opposite corners are projected, both at the same z, so the result is an upright box
    // even if the view would turn the rectangle.
    if (worldSpace) {
        lo = worldToPixels(context, {rect.x, rect.y, z});
        hi = worldToPixels(context, {rect.xMax(), rect.yMax(), z});
    }
    // Sorting the corners keeps width and height from going negative when the rectangle or the
    // projection is mirrored.
    const float left = std::min(lo.x, hi.x), right = std::max(lo.x, hi.x);
    const float bottom = std::min(lo.y, hi.y), top = std::max(lo.y, hi.y);
    // SDL measures y from the top: on a 600-high output, a top of 500 and a bottom of 450 give y
    // 100 and height 50.
    return {left, context.screen.y - top, right - left, top - bottom};
}

SDL_Color toSdlColor(const Color& color) {
    const auto byte = [](float v) {
        // Clamping first keeps the cast in range; adding a half rounds to nearest, so 0.5 becomes
        // 128 and 1.0 stays 255.
        return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

namespace {

// Goes into the signature ahead of the arguments, so a fill and an outline with the same box and
// colour stay distinct.
enum class DrawCall : std::uint8_t { Fill, Outline, Copy, Triangles, Clip };

// An opaque colour drawn with blending gives the same pixels as without, more slowly: while
// this lives an opaque drawing skips blending.
class OpaqueDrawing {
public:
    // A null renderer_ marks a translucent drawing, for which both constructor and destructor do
    // nothing.
    OpaqueDrawing(SDL_Renderer* renderer, bool opaque) : renderer_(opaque ? renderer : nullptr) {
        if (renderer_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    }
    // Sets blending rather than the mode found at construction, so code that needs another mode
    // must set it itself.
    ~OpaqueDrawing() {
        if (renderer_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    // A copy would restore blending early, while the original is still in use.
    OpaqueDrawing(const OpaqueDrawing&) = delete;
    OpaqueDrawing& operator=(const OpaqueDrawing&) = delete;

private:
    SDL_Renderer* renderer_;
};

// SDL's software renderer blends an untextured triangle through a temporary surface the size
// of its bounding box inside the clip: a full-screen one takes a frame-sized copy. Drawn in
// bands of rows, each under a clip of its own, it gives the same pixels through band-sized
// copies.
constexpr int kBandRows = 64;

bool isSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    // A failed query counts as not software, which leads to the ordinary single draw.
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Needs at least one vertex, because the lowest and highest are dereferenced. The clip is changed
// along the way and put back at the end.
void drawBlendedInBands(SDL_Renderer* renderer, const SDL_Vertex* vertices, int vertexCount,
                        const int* indices, int indexCount) {
    SDL_Rect area{};  // where pixels can land: the clip, else the whole output
    const bool clipped = SDL_RenderIsClipEnabled(renderer) == SDL_TRUE;
    if (clipped)
        SDL_RenderGetClipRect(renderer, &area);
    else
        SDL_GetRendererOutputSize(renderer, &area.w, &area.h);
    const auto [lowest, highest] = std::minmax_element(
        vertices, vertices + vertexCount,
        [](const SDL_Vertex& a, const SDL_Vertex& b) { return a.position.y < b.position.y; });
    // A spare row above and below: SDL moves the corners to whole pixels before filling.
    const int first = std::max(area.y, static_cast<int>(std::floor(lowest->position.y)) - 1);
    // The end is exclusive, hence + 2 against - 1 above. Corners at y 10.2 and 90.5 give first 9
    // and end 93: 84 rows, drawn as bands of 64 and 20.
    const int end = std::min(area.y + area.h, static_cast<int>(std::ceil(highest->position.y)) + 2);
    // Also taken when the shape lies outside the area and the range is empty; the clip then
    // discards it.
    if (end - first <= kBandRows) {
        SDL_RenderGeometry(renderer, nullptr, vertices, vertexCount, indices, indexCount);
        return;
    }
    // Bands meet without overlapping; a row covered twice would be blended twice and come out too
    // strong.
    for (int top = first; top < end; top += kBandRows) {
        const SDL_Rect band{area.x, top, area.w, std::min(kBandRows, end - top)};
        SDL_RenderSetClipRect(renderer, &band);
        SDL_RenderGeometry(renderer, nullptr, vertices, vertexCount, indices, indexCount);
    }
    // Null switches clipping off again if it was off on entry.
    SDL_RenderSetClipRect(renderer, clipped ? &area : nullptr);
}

}  // namespace

void fillRect(const DrawContext& context, const SDL_FRect& box, SDL_Color color) {
    if (FrameSignature* signature = context.signature) {
        signature->add(DrawCall::Fill);
        signature->add(box);
        signature->add(color);
        return;
    }
    SDL_SetRenderDrawColor(context.renderer, color.r, color.g, color.b, color.a);
    // Must be a named object: a temporary would restore blending before the fill below runs.
    const OpaqueDrawing opaque(context.renderer, color.a == 255);
    SDL_RenderFillRectF(context.renderer, &box);
}

void outlineRect(const DrawContext& context, const SDL_FRect& box, SDL_Color color) {
    if (FrameSignature* signature = context.signature) {
        signature->add(DrawCall::Outline);
        signature->add(box);
        signature->add(color);
        return;
    }
    SDL_SetRenderDrawColor(context.renderer, color.r, color.g, color.b, color.a);
    const OpaqueDrawing opaque(context.renderer, color.a == 255);
    SDL_RenderDrawRectF(context.renderer, &box);
}

void copyTexture(const DrawContext& context, SDL_Texture* texture, const SDL_FRect& box,
                 SDL_Color tint, const SDL_Rect* source) {
    if (FrameSignature* signature = context.signature) {
        signature->add(DrawCall::Copy);
        signature->add(texture);
        signature->add(box);
        signature->add(tint);
        if (source) signature->add(*source);
        return;
    }
    // SDL keeps these on the texture, not the renderer, so they are set for each copy, or the tint
    // of an earlier one would carry over.
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    SDL_RenderCopyF(context.renderer, texture, source, &box);
}

void clearTint(const DrawContext& context, SDL_Texture* texture) {
    if (context.signature) return;  // state only: the next tinted call sets it again
    SDL_SetTextureColorMod(texture, 255, 255, 255);
}

void drawTriangles(const DrawContext& context, SDL_Texture* texture, const SDL_Vertex* vertices,
                   int vertexCount, const int* indices, int indexCount) {
    if (FrameSignature* signature = context.signature) {
        signature->add(DrawCall::Triangles);
        signature->add(texture);
        // Adds the raw bytes, so a change in position, colour or texture coordinate of a single
        // vertex alters the signature.
        signature->add(vertices, sizeof(SDL_Vertex) * static_cast<std::size_t>(vertexCount));
        signature->add(indices, sizeof(int) * static_cast<std::size_t>(indexCount));
        return;
    }
    // A texture may carry transparency of its own, so only untextured shapes qualify, and one
    // translucent vertex is enough to require blending.
    const bool opaque =
        !texture && std::all_of(vertices, vertices + vertexCount,
                                [](const SDL_Vertex& v) { return v.color.a == 255; });
    // Banding repeats the whole draw for each band, so it is kept to the one case where the
    // software renderer would make the large copy.
    if (!texture && !opaque && vertexCount > 0 && isSoftware(context.renderer)) {
        drawBlendedInBands(context.renderer, vertices, vertexCount, indices, indexCount);
        return;
    }
    const OpaqueDrawing unblended(context.renderer, opaque);
    SDL_RenderGeometry(context.renderer, texture, vertices, vertexCount, indices, indexCount);
}

// A null clip turns clipping off; in the signature it shows as the call kind with no rectangle
// after it.
void setClip(const DrawContext& context, const SDL_Rect* clip) {
    if (FrameSignature* signature = context.signature) {
        signature->add(DrawCall::Clip);
        if (clip) signature->add(*clip);
        return;
    }
    SDL_RenderSetClipRect(context.renderer, clip);
}

}  // namespace engine::render
