#pragma once
// The base of UI elements that draw: a colour, a material name and whether it takes touches.
// What it draws is read by the renderer from its state; the layout and the event system read
// its rectangle. Subclasses (Image, Text) add their content.
//
// Hit testing (raycastHit) is what the event system asks on a pointer-down, in canvas space
// (screen pixels for an overlay canvas): true when the graphic is active and enabled, is a
// raycast target, no canvas group above it stops raycasts, the point is inside its rectangle
// and inside every clipping Mask above it, and the subclass's own test agrees (an Image's alpha
// threshold).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/Redraw.h"
#include "platform/ui/UiBehaviour.h"

namespace engine {

class Canvas;
class Mask;

class Graphic : public UiBehaviour {
public:
    ~Graphic() override;

    Color color() const { return color_; }
    void setColor(Color color) {
        color_ = color;
        redraw::mark();
    }
    /// Takes touches. Default true.
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool value) { raycastTarget_ = value; }
    /// The named material the renderer draws with ("" is the default material).
    const std::string& materialName() const { return materialName_; }
    void setMaterialName(std::string name) { materialName_ = std::move(name); }

    /// The nearest enabled canvas above (or on) this object; null outside any canvas.
    Canvas* canvas() const;
    /// The index in the last collectVisibleGraphics walk, back to front; -1 when not drawn.
    int drawingOrder() const { return drawingOrder_; }

    /// Colour alpha times the alphas of the enabled canvas groups above.
    float effectiveAlpha() const;
    /// The world rectangle left after clipping by every Mask above; the whole world rectangle
    /// when none clips. Zero-sized when clipped away.
    Rect clippedWorldRect() const;
    bool isClippedAway() const;

    bool raycastHit(Vec2 point) const;

    /// Every live graphic in creation order (the renderer's and the draw walk's registry).
    static const std::vector<Graphic*>& all();

protected:
    Graphic();
    /// Showing or hiding content changes what layout reads of this object.
    void OnEnable() override;
    void OnDisable() override;
    /// The subclass's part of the hit test, given the point in local rectangle space.
    virtual bool hitsContent(Vec2 /*localPoint*/) const { return true; }

private:
    friend void collectVisibleGraphics(std::vector<Graphic*>& out, std::vector<const Mask*>* masks);
    Color color_ = Color::white();
    bool raycastTarget_ = true;
    std::string materialName_;
    int drawingOrder_ = -1;
};

}  // namespace engine
