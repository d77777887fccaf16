#pragma once
// Parallax layers behind a horizontal scroll view: when the scroll position moves by at least
// `limit`, every layer's anchored x becomes the content's anchored x times the layer's ratio
// (its y stays). The first layer's ratio is fitted to the screen when the component is
// created: with h = half the canvas width at a reference height of 1080, (1787.5 - h) /
// (1625 - h); a screen where h is 1625 keeps the authored ratio. Main thread only.

#include <optional>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Vector.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

struct LayerParalax {
    engine::ObjRef<engine::RectTransform> tf;
    float ratio = 1.0f;
};

class C_ScrollViewParalax : public engine::Behaviour {
public:
    std::vector<LayerParalax> layers;
    float limit = 0.0001f;
    engine::ObjRef<engine::ScrollRect> sc;
    float oldX = 0.5f;

    /// The first layer's ratio for a screen in pixels; none where it is undefined.
    static std::optional<float> firstRatio(engine::Vec2 screenPixels);
    /// A scroll position change (normalized x, y).
    void OnScroll(engine::Vec2 position);

protected:
    void Awake() override;
};
