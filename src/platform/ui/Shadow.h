#pragma once
// Drop-shadow and outline effects on the graphic of the same object: the renderer draws the
// graphic again under itself, once per offset, in effectColor (its alpha multiplied by the
// graphic's when useGraphicAlpha). Shadow draws one copy at effectDistance; Outline (a kind of
// Shadow) draws four, at (+x, +y), (+x, -y), (-x, +y) and (-x, -y).

#include "platform/core/Geometry.h"
#include "platform/core/Redraw.h"
#include "platform/ui/UiBehaviour.h"

namespace engine {

class Shadow : public UiBehaviour {
public:
    /// Default black at half alpha.
    Color effectColor() const { return effectColor_; }
    void setEffectColor(Color color) {
        effectColor_ = color;
        redraw::mark();
    }
    /// Pixels, y up. Default (1, -1).
    Vec2 effectDistance() const { return effectDistance_; }
    void setEffectDistance(Vec2 distance) {
        effectDistance_ = distance;
        redraw::mark();
    }
    bool useGraphicAlpha() const { return useGraphicAlpha_; }
    void setUseGraphicAlpha(bool value) {
        useGraphicAlpha_ = value;
        redraw::mark();
    }

    virtual int copyCount() const { return 1; }
    /// The offset of copy `index` in [0, copyCount()).
    virtual Vec2 copyOffset(int index) const;

private:
    Color effectColor_{0.0f, 0.0f, 0.0f, 0.5f};
    Vec2 effectDistance_{1.0f, -1.0f};
    bool useGraphicAlpha_ = true;
};

class Outline : public Shadow {
public:
    int copyCount() const override { return 4; }
    Vec2 copyOffset(int index) const override;
};

}  // namespace engine
