#pragma once
// A picture: a sprite by resource path (see SpriteCatalog), tinted by the graphic's colour.
//   type Filled shows only fillAmount (0 to 1) of the sprite, by fillMethod from fillOrigin;
//   the renderer reads these, the hit test does not.
//   setNativeSize sizes the rectangle to the sprite's pixels.
//   alphaHitTestMinimumThreshold: above 0, a touch hits only where the sprite's alpha (0 to 1)
//   is at least the threshold; above 1 nothing hits. Without known pixels the whole rectangle
//   hits.
// Its layout size (preferred width and height) is the sprite's size; 0 without a sprite.

#include <cstdint>
#include <string>

#include "platform/core/Redraw.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutSource.h"

namespace engine {

struct SpriteInfo;

class Image : public Graphic, public LayoutSource {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    /// The sprite's resource path; "" shows a plain rectangle of the colour.
    const std::string& sprite() const { return sprite_; }
    void setSprite(std::string path);
    bool hasSprite() const { return !sprite_.empty(); }

    Type type() const { return type_; }
    void setType(Type type) {
        type_ = type;
        redraw::mark();
    }
    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod method) {
        fillMethod_ = method;
        redraw::mark();
    }
    /// Which edge or corner the fill grows from (0 = left, bottom or the first corner). Default 0.
    int fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(int origin) {
        fillOrigin_ = origin;
        redraw::mark();
    }
    bool fillClockwise() const { return fillClockwise_; }
    void setFillClockwise(bool value) {
        fillClockwise_ = value;
        redraw::mark();
    }
    /// 0 to 1, clamped; a value that is not a number is refused (logged). Default 1.
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool value) {
        preserveAspect_ = value;
        redraw::mark();
    }

    /// Sizes the rectangle to the sprite. Without a sprite, or with one the catalog does not
    /// know, logs and leaves the size.
    void setNativeSize();

    float alphaHitTestMinimumThreshold() const { return alphaHitThreshold_; }
    void setAlphaHitTestMinimumThreshold(float threshold) { alphaHitThreshold_ = threshold; }

    LayoutSizes layoutSizes(Axis axis) const override;

protected:
    bool hitsContent(Vec2 localPoint) const override;

private:
    /// The catalog's entry for the sprite, or null; looked up again only after the sprite or
    /// the catalog changed.
    const SpriteInfo* spriteInfo() const;

    std::string sprite_;
    mutable const SpriteInfo* spriteInfo_ = nullptr;
    mutable std::uint64_t spriteInfoVersion_ = 0;  // 0: not looked up
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    float fillAmount_ = 1.0f;
    bool preserveAspect_ = false;
    float alphaHitThreshold_ = 0.0f;
};

}  // namespace engine
