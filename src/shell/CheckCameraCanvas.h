#pragma once
// Gives a canvas the main camera whenever it has none, so a camera canvas of a scene keeps
// drawing after the camera it was made with went with another scene.

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Canvas;
}

class CheckCameraCanvas : public engine::Behaviour {
public:
    /// Found at creation: the first canvas on this object or below, else the nearest above.
    engine::ObjRef<engine::Canvas> canvas;

protected:
    void Awake() override;
    void Update() override;
};
