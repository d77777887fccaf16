#pragma once
// Stretches a plane across the main camera's view: when created, its x scale becomes the
// camera's aspect ratio (view width over height); y stays, z becomes 1.

#include "platform/core/Behaviour.h"

class C_PlaneScale : public engine::Behaviour {
protected:
    void Awake() override;
};
