#pragma once
// Draws the world objects below the UI, through the world view: sprite renderers (their PNG
// when it exists, else a placeholder box labelled with the sprite's name) and skeletons
// (the figure picture "Skeletons/<object name>" when there is one, "-mirrored" appended for a
// skeleton whose x-scale is negative, so fighters face each other; else labelled boxes: the
// object's name and the animation on track 0; tinted by their colour).
// A sprite's size is its pixels (from the sprite catalog, else the picture) at 100 pixels per
// unit, a skeleton's one unit square; both times the transform's scale, centred on it.
// Order: sorting layer (skeletons are on layer 0), then sorting order, then sprites before
// skeletons, then creation.
// A skeleton under a screen-space canvas (a model on an interface screen) is not in the world
// pass (unless the main camera sits in its canvas, framing that screen's world): it draws in
// the interface pass, after the graphic before it in tree order, centred on
// its canvas position, a unit being worldPixelsPerUnit canvas pixels times its scale (the size
// a figure has in the world at the default view), faded by its canvas groups and cut to its
// masks. Private to the render module.

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/DrawContext.h"

namespace engine {
class SkeletonAnimation;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace engine::render {

class WorldPainter {
public:
    /// The world's objects; also gathers the interface figures, so call it after the
    /// interface's graphics are collected.
    void draw(DrawContext& context);
    /// The interface figures that come after the graphic of this drawing order (-1: before
    /// every graphic) and were not drawn yet in this frame.
    void drawInterfaceFigures(DrawContext& context, int afterGraphic);

private:
    struct Entry {
        int sortingLayer;
        int sortingOrder;
        int kind;                // 0 sprite, 1 skeleton
        std::uint64_t sequence;  // creation order within the kind
        const void* object;
    };
    struct InterfaceFigure {
        int afterGraphic;  // the drawing order of the graphic it follows; -1: none
        int sortingOrder;
        std::size_t sequence;
        const SkeletonAnimation* skeleton;
    };
    void collect(const Transform* worldView);
    const std::string& skeletonLabel(const SkeletonAnimation& skeleton);
    void drawSprite(DrawContext& context, const SpriteRenderer& sprite);
    /// `fade` scales its alpha (the canvas groups above an interface figure).
    void drawSkeleton(DrawContext& context, const SkeletonAnimation& skeleton, const SDL_FRect& box,
                      float fade = 1.0f);
    SDL_Texture* figureOf(DrawContext& context, const SkeletonAnimation& skeleton);

    struct Figure {
        std::string name;  // the object name it was looked up for
        bool mirrored = false;
        SDL_Texture* texture = nullptr;  // owned by the sprite textures; null: none
    };

    std::vector<SkeletonAnimation*> skeletons_;  // reused, so drawing does not allocate
    std::vector<Entry> ordered_;
    std::vector<InterfaceFigure> interface_;  // by afterGraphic, then sorting order, creation
    std::size_t nextInterface_ = 0;           // the first not drawn yet in this frame
    std::unordered_map<std::uint64_t, std::string>
        labels_;  // by object id; rebuilt when the text changes
    std::unordered_map<std::uint64_t, Figure> figures_;  // by object id; looked up on a change
};

}  // namespace engine::render
