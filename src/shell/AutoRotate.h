#pragma once
// Spins its object: each frame it turns by `speed` degrees a second on each axis, in its own
// space, on game time.

#include "platform/core/Behaviour.h"
#include "platform/core/Vector.h"

class AutoRotate : public engine::Behaviour {
public:
    engine::Vec3 speed{};

protected:
    void Update() override;
};
