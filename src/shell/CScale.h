#pragma once
// The tween channel that scales an element's local scale in x and y (z is always written as 1).
// ScaleIn puts the element at `TargetScale` at once and eases it back to the scale it had;
// ScaleOut eases it from its scale to `TargetScale`. Unlike the other channels its in phase runs
// only while elapsed is below the duration, and every pass records again from the current
// scale. A write to an element that is gone fails the play.

#include "platform/core/Vector.h"
#include "shell/Abs_Anim.h"

class CScale : public Abs_Anim {
public:
    enum class Scaletype : std::int32_t { ScaleIn = 0, ScaleOut = 1 };

    engine::Vec2 TargetScale{0.5f, 0.5f};
    Scaletype scaletype = Scaletype::ScaleIn;

    engine::Task Task_PlayAnim() override;
    engine::Routine Mec_PlayAnimShortVer();

private:
    std::unique_ptr<Track> makeTrack();
};
