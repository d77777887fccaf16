#pragma once
// A one-shot set-up step for a text element, on its first frame: drops its outline and
// content size fitter, replaces whatever shadow effects it has by a four-way dark shadow
// outline, turns on best-fit sizing (10 up to the text's font size), then removes itself.
// The same steps also exist as end-of-frame routines. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Geometry.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector.h"

class addShadowOutline : public engine::Behaviour {
public:
    /// 32, 14, 0 on a 0 to 255 scale, opaque.
    static constexpr engine::Color kShadowColor{0.1254902f, 0.05490196f, 0.0f, 1.0f};
    static constexpr engine::Vec2 kShadowOffsets[4] = {{1, 1}, {-1, -1}, {1, -1}, {-1, 1}};
    static constexpr int kBestFitMinSize = 10;

    engine::Routine DestroySelf();
    engine::Routine DestroyComps(engine::ObjRef<engine::Component> component);
    engine::Routine AddShadows();
    engine::Routine textBestfit();

protected:
    void Start() override;

private:
    void removeOldEffects();
    void addFourShadows();
    void setBestFit();
};
