#pragma once
// Draws a sprite (by resource path) at its object's transform, tinted by a colour.
//   Draw order among world renderers: sortingLayer first, then sortingOrder, both ascending
//   (higher draws on top); ties in creation order.
//   maskInteraction: whether the sprite shows only inside, only outside, or regardless of
//   the sprite masks that overlap it.
//   materialName names the material in MaterialLibrary ("" is the default one); the property
//   block overrides that material's values for this renderer only.
// Drawing is the render module's; it reads this state from SpriteRenderer::all().

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Geometry.h"
#include "platform/core/Redraw.h"
#include "platform/world/MaterialProperties.h"

namespace engine {

enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

class SpriteRenderer : public Behaviour {
public:
    SpriteRenderer();
    ~SpriteRenderer() override;

    /// Resource path of the sprite; "" draws nothing.
    const std::string& sprite() const { return sprite_; }
    void setSprite(std::string path) {
        sprite_ = std::move(path);
        redraw::mark();
    }
    /// Default white.
    Color color() const { return color_; }
    void setColor(Color color) {
        color_ = color;
        redraw::mark();
    }
    /// Default 0.
    int sortingLayer() const { return sortingLayer_; }
    void setSortingLayer(int layer) {
        sortingLayer_ = layer;
        redraw::mark();
    }
    /// Default 0.
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) {
        sortingOrder_ = order;
        redraw::mark();
    }
    /// Default None.
    SpriteMaskInteraction maskInteraction() const { return maskInteraction_; }
    void setMaskInteraction(SpriteMaskInteraction value) { maskInteraction_ = value; }
    const std::string& materialName() const { return materialName_; }
    void setMaterialName(std::string name) { materialName_ = std::move(name); }

    /// This renderer's own shader values, copied in (the caller keeps its block to reuse).
    void setPropertyBlock(const MaterialProperties& block) { propertyBlock_ = block; }
    const MaterialProperties& propertyBlock() const { return propertyBlock_; }

    /// Creation sequence: the tie-break of equal sorting.
    std::uint64_t sequence() const { return sequence_; }
    /// Whether this renderer draws after (over) `other`.
    bool drawsAbove(const SpriteRenderer& other) const;

    /// Every live sprite renderer in creation order.
    static const std::vector<SpriteRenderer*>& all();

private:
    std::string sprite_;
    Color color_ = Color::white();
    int sortingLayer_ = 0;
    int sortingOrder_ = 0;
    SpriteMaskInteraction maskInteraction_ = SpriteMaskInteraction::None;
    std::string materialName_;
    MaterialProperties propertyBlock_;
    std::uint64_t sequence_;
};

}  // namespace engine
