#pragma once
// Stretches a background to a reference rectangle once, at Start: horizontally by the
// rectangle's width over `w`, and with scaleH also vertically by its height over `h`.

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class RectTransform;
}

class scaleBG : public engine::Behaviour {
public:
    /// The reference rectangle (usually the canvas the background fills).
    engine::ObjRef<engine::RectTransform> BGcanvas;
    /// The size in pixels the background was drawn for; above 0.
    float w = 1920.0f;
    float h = 1080.0f;
    bool scaleW = true;
    bool scaleH = false;

protected:
    void Start() override;
};
