#pragma once
// The base of the tween channels: one property of one screen element (opacity, colour,
// position, scale or rotation) animated through passes of
//   start wait, start sound, in phase, [out wait, turn-back phase], end sound, end wait,
// repeated `numberLoop` more times (the count is spent: it is never restored) or without end
// with `Loop`. Each channel supplies a Track: what it records at the start of a play, what it
// writes each frame and where it snaps at the end of each phase.
//
// Two forms of play:
//   - the task form (PlayAnimation / Task_PlayAnim): a millisecond task; its waits are
//     wall-clock milliseconds (seconds x 1000, truncated), untouched by the scheduler's
//     pauseAll and the time scale; phase progress follows the scaled frame time;
//   - the short form (Mec_PlayAnimShortVer of the fade, move and scale channels): a routine
//     on the game scheduler, waits in game seconds, no sounds, no out wait.
// A pass that would repeat without waiting a frame yields one first, and an in phase of
// duration 0 writes its end value, so no setting can spin the main thread.
//
// Channels are shared: a play keeps its channel alive until it ends, whoever dropped it.
// Main thread only.

#include <cstdint>
#include <memory>

#include "platform/anim/Easing.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Routine.h"
#include "platform/core/Tasks.h"
#include "platform/core/Vector.h"
#include "shell/cSound.h"

namespace engine {
class Transform;
}

class Abs_Anim : public std::enable_shared_from_this<Abs_Anim> {
public:
    Abs_Anim() = default;
    virtual ~Abs_Anim() = default;
    Abs_Anim(const Abs_Anim&) = delete;
    Abs_Anim& operator=(const Abs_Anim&) = delete;

    std::int8_t priority = 0;  // the sequencer's order key (smallest first)
    bool enable = false;       // takes part in ordinary (non-event) plays
    bool Loop = false;
    std::int32_t numberLoop = 0;  // further passes after the first; spent by the plays
    bool turnBack = false;
    engine::EaseType EaseType = engine::EaseType::Linear;
    float Duration_AnimationIn = 0.5f;   // seconds, >= 0
    float Duration_AnimationOut = 0.5f;  // seconds, >= 0
    float delay_animation_in = 0.0f;     // seconds, at the start of every pass
    float delay_animation_out = 0.0f;    // seconds, between the in and turn-back phases
    float delay_animation_done = 0.0f;   // seconds, at the end of every pass
    float Delay_AnimationIn = 0.0f;      // milliseconds, refreshed at every play
    float Delay_AnimationOut = 0.0f;
    float Delay_AnimationDone = 0.0f;
    bool IsAnimRunning = false;  // a play is under way: ordinary plays are ignored
    engine::ObjRef<engine::Transform> _transform;  // the element of move, scale and rotation
    cSound Sounds;

    /// With eventAnim, or when enabled and not running: refreshes the millisecond delays and
    /// gives the channel's play (its first step runs when the task is run or awaited).
    /// Otherwise a task that completes at once and changes nothing.
    engine::Task PlayAnimation(bool eventAnim);
    /// The millisecond delays from the second delays.
    void changeDurationValue();

    /// The channel owns no resources: nothing changes and it stays playable.
    virtual void Dispose() {}
    /// The play in task form; the base waits 1 ms and ends.
    virtual engine::Task Task_PlayAnim();
    /// Binds the channel to its element.
    virtual void setTransform(engine::Transform* transform);

    /// One play's record and writes; p is the phase progress, 0 to 1. Each play owns its own.
    class Track {
    public:
        virtual ~Track() = default;
        /// Reads the start values (and puts the targets at the start for the in kinds).
        /// Throws when the channel has nothing to record.
        virtual void record() = 0;
        virtual void writeIn(float p) = 0;
        virtual void endIn() = 0;
        virtual void writeBack(float p) = 0;
        virtual void endBack() = 0;
    };

    struct CycleRules {
        bool inPhaseIncludesEnd = true;  // the in phase runs while elapsed <= duration
        bool recordEveryPass = false;    // every repeated pass records again
        bool shortFormTurnsBack = true;  // the short form plays the turn-back phase
    };

    /// The eased value from `from` to `to` at progress p.
    float curve(float from, float to, float p) const { return engine::ease(EaseType, from, to, p); }
    /// Each axis eased on its own with the same curve and progress.
    engine::Vec2 curve(engine::Vec2 from, engine::Vec2 to, float p) const {
        return {curve(from.x, to.x, p), curve(from.y, to.y, p)};
    }
    engine::Vec3 curve(engine::Vec3 from, engine::Vec3 to, float p) const {
        return {curve(from.x, to.x, p), curve(from.y, to.y, p), curve(from.z, to.z, p)};
    }

    /// The element, or a thrown error that fails the play when it was destroyed.
    engine::Transform& requireTransform() const;

protected:
    static engine::Task taskCycle(std::shared_ptr<Abs_Anim> self, std::unique_ptr<Track> track,
                                  CycleRules rules);
    static engine::Routine shortCycle(std::shared_ptr<Abs_Anim> self, std::unique_ptr<Track> track,
                                      CycleRules rules);

private:
    /// Decrements numberLoop and says whether another pass follows.
    bool nextPass();
};
