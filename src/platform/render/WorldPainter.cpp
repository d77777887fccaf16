/*
 * Draws sprites and skeletons, either into the world or between interface graphics. draw() has to
 * come first in a frame: it calls collect(), which gathers and sorts the active objects into two
 * lists, and then paints the world list. Afterwards drawInterfaceFigures() walks the second list
 * step by step as the interface is drawn, resuming where its last call stopped. Both lists hold
 * plain pointers, so the objects must outlive those calls. Where no picture is found, a coloured
 * box with a label takes its place.
 */
#include "platform/render/WorldPainter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/render/CanvasPlacement.h"
#include "platform/render/Placeholder.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InterfacePlacement.h"
#include "platform/ui/Mask.h"
#include "platform/ui/SpriteCatalog.h"
#include "platform/world/Camera.h"
#include "platform/world/SpriteRenderer.h"

namespace engine::render {
namespace {

constexpr int kLabelPixels = 14;
constexpr float kSpritePixelsPerUnit = 100.0f;
constexpr std::string_view kSeparator = ": ";
constexpr const char* kFigureFolder = "Skeletons/";
constexpr const char* kMirrored = "-mirrored";

bool labelMatches(const std::string& label, std::string_view name, std::string_view animation) {
    // Compares piece by piece so that the check builds no string. The exact length pins the parts
    // in place: "hero: run" is 4 + 2 + 3 = 9 characters.
    return label.size() == name.size() + kSeparator.size() + animation.size() &&
           label.starts_with(name) && label.ends_with(animation) &&
           std::string_view(label).substr(name.size(), kSeparator.size()) == kSeparator;
}

// The box of `units` world units centred on the transform, scaled by it.
SDL_FRect boxAround(const DrawContext& context, const Transform& transform, Vec2 units) {
    const Vec3 at = transform.position();
    const Vec3 scale = transform.lossyScale();
    // Two units at scale 1.5 come to a width of 3 and start 1.5 before the position.
    const float w = units.x * scale.x, h = units.y * scale.y;
    return toScreen(context, {at.x - 0.5f * w, at.y - 0.5f * h, w, h}, true, at.z);
}

// Centred in the box, shrunk to fit it.
void drawLabel(const DrawContext& context, const GlyphTexture& label, const SDL_FRect& box,
               Uint8 alpha) {
    if (!label.texture || box.w < 4 || box.h < 4) return;
    const float fit = std::min({1.0f, (box.w - 4) / static_cast<float>(label.width),
                                (box.h - 4) / static_cast<float>(label.height)});
    const float w = static_cast<float>(label.width) * fit,
                h = static_cast<float>(label.height) * fit;
    const SDL_FRect at{box.x + (box.w - w) * 0.5f, box.y + (box.h - h) * 0.5f, w, h};
    copyTexture(context, label.texture.get(), at, SDL_Color{255, 255, 255, alpha});
}

void drawBox(const DrawContext& context, const SDL_FRect& box, SDL_Color fill) {
    fillRect(context, box, fill);
    outlineRect(context, box, SDL_Color{255, 255, 255, fill.a});
}

}  // namespace

const std::string& WorldPainter::skeletonLabel(const SkeletonAnimation& skeleton) {
    std::string& label = labels_[skeleton.id().bits()];
    const std::string_view name = skeleton.name();
    const std::string_view animation = skeleton.animationName(0);
    // A new entry is empty and fails the match through its length, so one test covers both a first
    // use and a changed name or animation.
    if (!labelMatches(label, name, animation))
        label.assign(name).append(kSeparator).append(animation);
    return label;
}

void WorldPainter::collect(const Transform* worldView) {
    ordered_.clear();
    for (const SpriteRenderer* sprite : SpriteRenderer::all()) {
        if (sprite->isActiveAndEnabled() && !sprite->sprite().empty())
            ordered_.push_back(
                {sprite->sortingLayer(), sprite->sortingOrder(), 0, sprite->sequence(), sprite});
    }
    skeletons_.clear();
    interface_.clear();
    // Rewinds drawInterfaceFigures(), whose position would otherwise refer to the previous list.
    nextInterface_ = 0;
    findObjectsOfType<SkeletonAnimation>(skeletons_);
    for (std::size_t i = 0; i < skeletons_.size(); ++i) {
        const SkeletonAnimation* skeleton = skeletons_[i];
        if (!skeleton->isActiveAndEnabled()) continue;
        // An active skeleton lands in just one of the lists. In the world list it takes layer 0
        // and kind 1, so at equal layer and order it is painted after a sprite, and thus over it.
        if (interface_placement::drawsWithInterface(*skeleton->transform(), worldView))
            interface_.push_back({lastGraphicDrawnBefore(*skeleton->transform()),
                                  skeleton->sortingOrder(), i, skeleton});
        else
            ordered_.push_back({0, skeleton->sortingOrder(), 1, i, skeleton});
    }
    std::sort(interface_.begin(), interface_.end(),
              [](const InterfaceFigure& a, const InterfaceFigure& b) {
                  // Must stay the first key: drawInterfaceFigures() stops at the first figure that
                  // is not due yet.
                  if (a.afterGraphic != b.afterGraphic) return a.afterGraphic < b.afterGraphic;
                  if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
                  return a.sequence < b.sequence;
              });
    // std::sort with a full tie-break: a stable order without stable_sort's buffer.
    std::sort(ordered_.begin(), ordered_.end(), [](const Entry& a, const Entry& b) {
        if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.kind != b.kind) return a.kind < b.kind;
        return a.sequence < b.sequence;
    });
}

void WorldPainter::drawSprite(DrawContext& context, const SpriteRenderer& sprite) {
    SDL_Texture* texture = context.sprites->find(sprite.sprite());
    Vec2 pixels{kSpritePixelsPerUnit, kSpritePixelsPerUnit};  // one unit when the size is unknown
    // The size comes from the catalogue if it has one, otherwise from the texture, so a catalogued
    // sprite keeps its world size whatever resolution its picture has. 256 x 128 pixels come to
    // 2.56 x 1.28 units before the transform's scale.
    if (const SpriteInfo* info = SpriteCatalog::find(sprite.sprite());
        info && info->width > 0 && info->height > 0) {
        pixels = info->size();
    } else if (int w = 0, h = 0;
               texture && SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) == 0) {
        pixels = {static_cast<float>(w), static_cast<float>(h)};
    }
    const SDL_FRect box =
        boxAround(context, *sprite.transform(), pixels * (1.0f / kSpritePixelsPerUnit));
    const SDL_Color tint = toSdlColor(sprite.color());
    if (texture) {
        copyTexture(context, texture, box, tint);
        // The texture is shared by the users of this path, so the tint must not stay on it.
        clearTint(context, texture);
        return;
    }
    const Color base = placeholderColor(sprite.sprite());
    const Color color = sprite.color();
    drawBox(context, box,
            toSdlColor({base.r * color.r, base.g * color.g, base.b * color.b, color.a}));
    drawLabel(context, context.glyphs->label(placeholderLabel(sprite.sprite()), kLabelPixels), box,
              tint.a);
}

SDL_Texture* WorldPainter::figureOf(DrawContext& context, const SkeletonAnimation& skeleton) {
    if (!context.sprites) return nullptr;
    const bool mirrored = skeleton.transform()->lossyScale().x < 0.0f;
    const std::string_view name = skeleton.name();
    auto [found, added] = figures_.try_emplace(skeleton.id().bits());
    Figure& figure = found->second;
    // The lookup, with the string it builds, runs again only when the name or the sign of the x
    // scale changes; a null answer is kept as well. A mirrored skeleton named hero asks for
    // Skeletons/hero-mirrored, a picture of its own.
    if (added || figure.name != name || figure.mirrored != mirrored) {
        figure.name.assign(name);
        figure.mirrored = mirrored;
        figure.texture = context.sprites->find(std::string(kFigureFolder) + figure.name +
                                               (mirrored ? kMirrored : ""));
    }
    // The texture belongs to context.sprites, so these cached pointers are valid only while it
    // lives.
    return figure.texture;
}

void WorldPainter::drawSkeleton(DrawContext& context, const SkeletonAnimation& skeleton,
                                const SDL_FRect& box, float fade) {
    SkeletonColor tint = skeleton.color();
    tint.a *= fade;
    if (SDL_Texture* figure = figureOf(context, skeleton)) {
        // A unit wide, as tall as the picture's proportions make it, on the same centre.
        int w = 0, h = 0;
        SDL_QueryTexture(figure, nullptr, nullptr, &w, &h);
        // A 200 x 400 picture in a box 80 wide and 120 high becomes 160 high and starts 20 above
        // the box. If the size query fails, w stays 0 and the box's height is used.
        const float height = w > 0 ? box.w * static_cast<float>(h) / static_cast<float>(w) : box.h;
        const SDL_FRect at{box.x, box.y + (box.h - height) * 0.5f, box.w, height};
        copyTexture(context, figure, at, toSdlColor({tint.r, tint.g, tint.b, tint.a}));
        clearTint(context, figure);
        return;
    }
    const Color base = placeholderColor(skeleton.name());
    const SDL_Color fill = toSdlColor({base.r * tint.r, base.g * tint.g, base.b * tint.b, tint.a});
    drawBox(context, box, fill);
    drawLabel(context, context.glyphs->label(skeletonLabel(skeleton), kLabelPixels), box, fill.a);
}

void WorldPainter::draw(DrawContext& context) {
    collect(context.camera ? context.camera->transform() : nullptr);
    // Forget labels of skeletons that are gone, once they clearly outnumber the live ones.
    if (labels_.size() > 2 * skeletons_.size() + 16) labels_.clear();
    // With 10 skeletons the limit is 36 entries. Clearing drops live ones too, which costs a fresh
    // lookup on their next draw.
    if (figures_.size() > 2 * skeletons_.size() + 16) figures_.clear();
    for (const Entry& entry : ordered_) {
        // The kind is the only record of what the object pointer refers to, so it must be tested
        // before the cast.
        if (entry.kind == 0) {
            drawSprite(context, *static_cast<const SpriteRenderer*>(entry.object));
            continue;
        }
        const auto& skeleton = *static_cast<const SkeletonAnimation*>(entry.object);
        drawSkeleton(context, skeleton, boxAround(context, *skeleton.transform(), {1.0f, 1.0f}));
    }
}

void WorldPainter::drawInterfaceFigures(DrawContext& context, int afterGraphic) {
    // The argument should not fall from one call to the next within a frame. With figures due
    // after graphics 2, 2 and 5, a call with 3 draws the first two and a call with 5 the last; the
    // cursor keeps a figure from being drawn twice.
    for (; nextInterface_ < interface_.size() &&
           interface_[nextInterface_].afterGraphic <= afterGraphic;
         ++nextInterface_) {
        const SkeletonAnimation& skeleton = *interface_[nextInterface_].skeleton;
        const Transform& at = *skeleton.transform();
        // Faded by its canvas groups and cut to its masks, as a graphic in its place would be.
        const float fade = CanvasGroup::groupAlpha(at);
        // A fully faded figure is skipped, yet the loop still moves past it.
        if (fade <= 0.0f) continue;
        Rect clip;
        const bool clipped = Mask::clipRectAbove(at, clip);
        if (clipped) {
            const SDL_FRect box = toScreen(context, clip, false);
            const SDL_Rect pixels{
                static_cast<int>(std::floor(box.x)), static_cast<int>(std::floor(box.y)),
                static_cast<int>(std::ceil(box.w)), static_cast<int>(std::ceil(box.h))};
            setClip(context, &pixels);
        }
        drawSkeleton(context, skeleton,
                     toScreen(context, interface_placement::boxOf(at, {1.0f, 1.0f}), false), fade);
        // The clip goes back to none so that the graphics drawn next are not cut.
        if (clipped) setClip(context, nullptr);
    }
}

}  // namespace engine::render
