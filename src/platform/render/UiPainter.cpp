/*
 * Draws one graphic in screen pixels: it finds the box and clip, works out colour and scale, draws
 * the shadow copies and then the graphic itself. draw() packs tint, group alpha and scale into a
 * Paint, and drawContent() sends it down the image, text or plain rectangle path. Those paths end
 * in texture copies, rectangle fills or triangles, with a placeholder when an image's sprite has
 * no texture. Shadow copies take the same route with a flat Paint and a moved box, so they follow
 * the graphic's shape.
 */
#include "platform/render/UiPainter.h"

#include <SDL.h>

#include <array>
#include <charconv>
#include <cmath>

#include "platform/render/CanvasPlacement.h"
#include "platform/render/FillShape.h"
#include "platform/render/Placeholder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InterfacePlacement.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "platform/world/Camera.h"

namespace engine::render {
namespace {

constexpr int kLabelPixels = 12;
// Where the baseline sits in a line of text, as a share of the line's font size (DejaVu's
// ascent with the layout's 1.2 line height split evenly above and below).
constexpr float kBaselineShare = 1.03f;

struct Paint {
    Color tint;           // the graphic's colour with the group alpha applied
    float groupAlpha;     // for rich-text runs with colours of their own
    float pixelsPerUnit;  // screen pixels per unit of the graphic's rectangle (scale, world view)
    bool flat = false;    // a shadow copy: everything in `tint`, run colours ignored
};

const FillShape& wholeBox() {
    static const FillShape shape = fillShape(Image::FillMethod::Horizontal, 0, true, 1.0f);
    return shape;
}

Color times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// An upright rectangle (most images, bars filled along an axis) is one rectangle fill or
// texture copy: edges on whole pixels, no seam between two triangles, and cheaper to draw.
void fillBoxAt(const DrawContext& context, ShapeBox part, const SDL_FRect& box,
               SDL_Texture* texture, SDL_Color color) {
    // Shape coordinates run from 0 to 1 with y upwards, while screen y runs down, so the top edge
    // comes from hi.y. The lower quarter of a box at y 100 and 80 high starts at 100 + 0.75 * 80 =
    // 160 and is 20 high.
    const SDL_FRect at{box.x + part.lo.x * box.w, box.y + (1.0f - part.hi.y) * box.h,
                       (part.hi.x - part.lo.x) * box.w, (part.hi.y - part.lo.y) * box.h};
    if (!texture) {
        fillRect(context, at, color);
        return;
    }
    if (part.lo.x <= 0.0f && part.lo.y <= 0.0f && part.hi.x >= 1.0f && part.hi.y >= 1.0f) {
        copyTexture(context, texture, at, color);
        return;
    }
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    const auto pixel = [](float share, int size) {
        return static_cast<int>(std::lround(share * static_cast<float>(size)));
    };
    // The texture is cut to the same share as the box, so a partly filled bar reveals its picture
    // instead of squeezing it. With 64 texels across, the left 0.3 takes texels 0 to 18, as 19.2
    // rounds to 19.
    const SDL_Rect source{pixel(part.lo.x, w), pixel(1.0f - part.hi.y, h),
                          pixel(part.hi.x, w) - pixel(part.lo.x, w),
                          pixel(part.hi.y, h) - pixel(part.lo.y, h)};
    if (source.w <= 0 || source.h <= 0) return;
    copyTexture(context, texture, at, color, &source);
}

void fillShapeAt(const DrawContext& context, const FillShape& shape, const SDL_FRect& box,
                 SDL_Texture* texture, Color color) {
    const SDL_Color vertexColor = toSdlColor(color);
    if (const std::optional<ShapeBox> part = uprightBox(shape)) {
        fillBoxAt(context, *part, box, texture, vertexColor);
        return;
    }
    std::array<SDL_Vertex, FillShape::kMaxPoints> vertices{};
    for (std::size_t i = 0; i < shape.count; ++i) {
        const Vec2 p = shape.points[i];
        vertices[i] = {
            {box.x + p.x * box.w, box.y + (1.0f - p.y) * box.h}, vertexColor, {p.x, 1.0f - p.y}};
    }
    std::array<int, (FillShape::kMaxPoints - 2) * 3> indices{};
    std::size_t indexCount = 0;
    // A fan around point 0, which needs the points in order along the outline and each triangle
    // inside the shape. Five points give 0-1-2, 0-2-3 and 0-3-4, nine indices; fewer than three
    // points give none. Both arrays are sized for kMaxPoints, so the count must not exceed it.
    for (std::size_t i = 1; i + 1 < shape.count; ++i) {
        indices[indexCount++] = 0;
        indices[indexCount++] = static_cast<int>(i);
        indices[indexCount++] = static_cast<int>(i + 1);
    }
    drawTriangles(context, texture, vertices.data(), static_cast<int>(shape.count), indices.data(),
                  static_cast<int>(indexCount));
}

void drawTexture(const DrawContext& context, SDL_Texture* texture, const SDL_FRect& box,
                 Color color) {
    copyTexture(context, texture, box, toSdlColor(color));
}

// The label sits in the middle of the box, shrunk to fit it.
void drawLabel(const DrawContext& context, std::string_view text, const SDL_FRect& box,
               float alpha) {
    const GlyphTexture& label = context.glyphs->label(text, kLabelPixels);
    if (!label.texture || box.w < 4 || box.h < 4) return;
    // At least two pixels stay free on each side, and the cap of 1 keeps small labels from being
    // blown up. A 100 x 16 label in a 54 x 30 box gets min(1, 50 / 100, 26 / 16) = 0.5 and is
    // drawn 50 x 8.
    const float scale = std::min({1.0f, (box.w - 4) / static_cast<float>(label.width),
                                  (box.h - 4) / static_cast<float>(label.height)});
    const float w = static_cast<float>(label.width) * scale,
                h = static_cast<float>(label.height) * scale;
    const SDL_FRect at{box.x + (box.w - w) * 0.5f, box.y + (box.h - h) * 0.5f, w, h};
    drawTexture(context, label.texture.get(), at, Color::white().withAlpha(alpha));
}

void drawPlaceholder(const DrawContext& context, std::string_view spritePath,
                     const FillShape& shape, const SDL_FRect& box, Color tint, bool flat) {
    const Color fill = flat ? tint : times(placeholderColor(spritePath), tint);
    fillShapeAt(context, shape, box, nullptr, fill);
    if (flat) return;
    const SDL_Color edge = toSdlColor({fill.r * 0.5f, fill.g * 0.5f, fill.b * 0.5f, fill.a});
    // The outline follows the full box even when the shape covers part of it, so the extent of a
    // half-filled bar stays visible.
    outlineRect(context, box, edge);
    drawLabel(context, placeholderLabel(spritePath), box, tint.a);
}

// With preserveAspect the picture keeps its proportions, centred in the rectangle.
SDL_FRect fitted(SDL_Texture* texture, const SDL_FRect& box) {
    int w = 0, h = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0 || w <= 0 || h <= 0) return box;
    // The smaller ratio lets both sides fit. A 200 x 100 picture in a 100 x 100 box gets 0.5 and
    // becomes 100 x 50, moved down by 25.
    const float scale = std::min(box.w / static_cast<float>(w), box.h / static_cast<float>(h));
    const float fw = static_cast<float>(w) * scale, fh = static_cast<float>(h) * scale;
    return {box.x + (box.w - fw) * 0.5f, box.y + (box.h - fh) * 0.5f, fw, fh};
}

void drawImage(const DrawContext& context, const Image& image, const SDL_FRect& box,
               const Paint& paint) {
    const FillShape shape = image.type() == Image::Type::Filled
                                ? fillShape(image.fillMethod(), image.fillOrigin(),
                                            image.fillClockwise(), image.fillAmount())
                                : wholeBox();
    if (shape.count == 0) return;
    if (!image.hasSprite()) {
        fillShapeAt(context, shape, box, nullptr, paint.tint);
        return;
    }
    SDL_Texture* texture = context.sprites->find(image.sprite());
    if (!texture) {
        drawPlaceholder(context, image.sprite(), shape, box, paint.tint, paint.flat);
        return;
    }
    // A shadow copy is the picture multiplied by the effect colour: a silhouette for the usual
    // black.
    fillShapeAt(context, shape, image.preserveAspect() ? fitted(texture, box) : box, texture,
                paint.tint);
}

Color runColor(const RichRun& run, const Paint& paint) {
    if (paint.flat || !run.style.color) return paint.tint;
    const TextColor c = *run.style.color;
    // A run's own colour replaces the graphic's colour, alpha included, so the group alpha has to
    // be applied again here: alpha 128 under a group at 0.5 gives about 0.25.
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f * paint.groupAlpha};
}

void drawInlineSprite(const DrawContext& context, const LaidGlyph& glyph, float baseline,
                      Color color, bool flat) {
    std::array<char, 24> name{};
    const char prefix[] = "sprite ";
    std::copy(std::begin(prefix), std::end(prefix) - 1, name.begin());
    // Writes the number straight after the 7 prefix characters, over no terminator, so index 3
    // gives "sprite 3". The name serves only to pick a colour, which is then the same for each use
    // of that index.
    const auto end = std::to_chars(name.data() + sizeof(prefix) - 1, name.data() + name.size(),
                                   glyph.spriteIndex)
                         .ptr;
    const std::string_view label(name.data(), static_cast<std::size_t>(end - name.data()));
    const SDL_FRect box{glyph.x, baseline - glyph.size, glyph.size, glyph.size};
    const Color fill = flat ? color : times(placeholderColor(label), color);
    fillShapeAt(context, wholeBox(), box, nullptr, fill);
}

// The layout is in the rectangle's units; glyphs are drawn at the size it comes to on screen.
void drawText(const DrawContext& context, const Text& text, const SDL_FRect& box,
              const Paint& paint) {
    const TextLayoutResult& layout = text.layout();
    const auto& runs = text.parsed().runs;
    if (runs.empty()) return;
    const float scale = paint.pixelsPerUnit;
    const float top = box.y + text.verticalOffset() * scale;
    const float spacing = text.lineSpacing() > 0 ? text.lineSpacing() : 1.0f;
    for (const LaidLine& line : layout.lines) {
        // Undoes the layout's line height to get back the font size. A height of 28.8 with spacing
        // 1 gives 24, which puts the baseline 24 * 1.03 = 24.72 units below the line's top. A
        // spacing of zero or less was replaced by 1 above, which keeps this from dividing by zero.
        const float lineSize = line.height / (1.2f * spacing);
        const float baseline = top + (line.y + lineSize * kBaselineShare) * scale;
        for (std::size_t i = line.firstGlyph; i < line.endGlyph && i < layout.glyphs.size(); ++i) {
            LaidGlyph glyph = layout.glyphs[i];
            glyph.x = box.x + glyph.x * scale;
            glyph.advance *= scale;
            glyph.size *= scale;
            const RichRun& run = runs[std::min(glyph.run, runs.size() - 1)];
            const Color color = runColor(run, paint);
            if (glyph.spriteIndex >= 0) {
                drawInlineSprite(context, glyph, baseline, color, paint.flat);
                continue;
            }
            const GlyphTexture& picture = context.glyphs->glyph(glyph.codepoint, glyph.size,
                                                                run.style.bold, run.style.italic);
            if (picture.texture) {
                // The picture is centred in the glyph's advance, so a width that differs from it
                // is split over both sides: advance 12 and width 8 leave 2 pixels each.
                const float x =
                    glyph.x + (glyph.advance - static_cast<float>(picture.width)) * 0.5f;
                const SDL_FRect at{x, baseline - static_cast<float>(picture.ascent),
                                   static_cast<float>(picture.width),
                                   static_cast<float>(picture.height)};
                drawTexture(context, picture.texture.get(), at, color);
            }
            // Drawn glyph by glyph, each bar as wide as the advance, so neighbouring bars join
            // into one line and glyphs without a picture are struck too. Inline sprites have left
            // the loop body before this.
            if (run.style.strike) {
                const float thickness = std::max(1.0f, glyph.size / 14.0f);
                const SDL_FRect bar{glyph.x, baseline - glyph.size * 0.3f, glyph.advance,
                                    thickness};
                fillShapeAt(context, wholeBox(), bar, nullptr, color);
            }
        }
    }
}

void drawContent(const DrawContext& context, const Graphic& graphic, const SDL_FRect& box,
                 const Paint& paint) {
    if (const auto* image = componentCast<const Image>(&graphic))
        drawImage(context, *image, box, paint);
    else if (const auto* text = componentCast<const Text>(&graphic))
        drawText(context, *text, box, paint);
    else
        fillShapeAt(context, wholeBox(), box, nullptr, paint.tint);
}

SDL_Rect enclosing(const SDL_FRect& r) {
    // Rounds outwards so that partly covered edge pixels stay inside the clip: x 10.7 with width
    // 5.5 ends at 16.2 and becomes 10 to 17, a width of 7.
    const int left = static_cast<int>(std::floor(r.x)), top = static_cast<int>(std::floor(r.y));
    return {left, top, static_cast<int>(std::ceil(r.x + r.w)) - left,
            static_cast<int>(std::ceil(r.y + r.h)) - top};
}

}  // namespace

void UiPainter::draw(DrawContext& context, const Graphic& graphic) {
    const RectTransform* rect = graphic.rectTransform();
    if (!rect) return;
    const SDL_FRect box = screenBoxOf(context, graphic);
    const Transform* worldView = context.camera ? context.camera->transform() : nullptr;
    const Canvas* island = interfaceWorldCanvas(graphic, worldView);
    Canvas* canvas = graphic.canvas();
    const Canvas* batch = canvas ? canvas->sortingCanvas() : nullptr;
    // False for a graphic on an interface model even when its canvas is in world space, so its
    // clip below is converted as interface coordinates.
    const bool world = !island && batch && batch->renderMode() == RenderMode::WorldSpace;

    // A panel riding on an interface model is cut by the masks the model is cut by.
    Rect clip;
    const bool clipped =
        Mask::clipRectAbove(island ? interface_placement::islandRoot(*rect) : *rect, clip);
    if (clipped) {
        const SDL_Rect pixels = enclosing(toScreen(context, clip, world, rect->position().z));
        setClip(context, &pixels);
    }

    const float groupAlpha = CanvasGroup::groupAlpha(*rect);
    const Color own = graphic.color();
    // A graphic 200 units wide that covers 300 pixels gets 1.5, which then scales text and shadow
    // offsets. A zero width falls back to 1 instead of dividing by zero.
    const float pixelsPerUnit = rect->width() > 0 ? box.w / rect->width() : 1.0f;
    const Paint paint{own.withAlpha(own.a * groupAlpha), groupAlpha, pixelsPerUnit};

    shadows_.clear();
    graphic.gameObject()->getComponents<Shadow>(shadows_);
    // Shadow copies go first so that the graphic covers them.
    for (const Shadow* shadow : shadows_) {
        if (!shadow->isActiveAndEnabled()) continue;
        const Color effect = shadow->effectColor();
        // With useGraphicAlpha the copy fades along with the graphic: effect alpha 0.5 and tint
        // alpha 0.8 give 0.4. The flag at the end makes text runs use the effect colour too.
        const Paint copy{
            effect.withAlpha(effect.a * (shadow->useGraphicAlpha() ? paint.tint.a : 1.0f)),
            groupAlpha, pixelsPerUnit, true};
        for (int i = 0; i < shadow->copyCount(); ++i) {
            const Vec2 offset = shadow->copyOffset(i);
            // Offsets are in the graphic's units with y upwards, hence the minus.
            const SDL_FRect moved{box.x + offset.x * pixelsPerUnit,
                                  box.y - offset.y * pixelsPerUnit, box.w, box.h};
            drawContent(context, graphic, moved, copy);
        }
    }
    drawContent(context, graphic, box, paint);

    // Lifted again so that the next draw in this context is not cut by these masks.
    if (clipped) setClip(context, nullptr);
}

}  // namespace engine::render
