#pragma once
// The tween channel that slides one element by `Distance`. Unlike the other channels it takes
// its reference when it is bound (setTransform): binding a MoveIn channel sets the target to the
// element's place and moves the element away by `Distance` at once, and the play brings it
// back; binding a MoveOut channel sets the target to the place plus `Distance`. Binding is gated
// by `enable`. Positions are local or world by `localPosition`; writes to an element that is
// gone are skipped and the play goes on. The start is recorded once per play.

#include "platform/core/Vector.h"
#include "shell/Abs_Anim.h"

class CMove : public Abs_Anim {
public:
    enum class Movetype : std::int32_t { MoveIn = 0, MoveOut = 1 };

    bool localPosition = false;  // read and write the local position instead of the world one
    engine::Vec3 Distance{0.0f, 300.0f, 0.0f};
    Movetype movetype = Movetype::MoveIn;
    engine::Vec3 targetPosition{};  // where the in phase ends; set by binding

    /// Stores the element, then ReplaceTransform with it.
    void setTransform(engine::Transform* transform) override;
    /// Takes the reference from `transform` (nothing when the channel is not enabled).
    void ReplaceTransform(engine::Transform* transform);

    engine::Task Task_PlayAnim() override;
    engine::Routine Mec_PlayAnimShortVer();

    /// The element's position in the space `localPosition` selects.
    engine::Vec3 positionOf(const engine::Transform& transform) const;
    /// Moves the element, when it still exists.
    void place(engine::Vec3 position) const;

private:
    std::unique_ptr<Track> makeTrack();
};
