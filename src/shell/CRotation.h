#pragma once
// The tween channel that turns an element, on its world Euler angles as the engine reports them
// (0 up to 360), each angle eased as a plain number with no wrap-around. RotationIn puts the
// element at `Rotation` at once and turns it back to where it was; RotationOut turns it by
// `Rotation` from where it is. Recorded once per play; a write to an element that is gone fails
// the play. No short form.

#include "platform/core/Vector.h"
#include "shell/Abs_Anim.h"

class CRotation : public Abs_Anim {
public:
    enum class RotationType : std::int32_t { RotationIn = 0, RotationOut = 1 };

    /// Degrees: RotationIn's absolute start angles, RotationOut's added angles.
    engine::Vec3 Rotation{0.0f, 0.0f, 180.0f};
    RotationType rotationType = RotationType::RotationIn;

    engine::Task Task_PlayAnim() override;
};
