#pragma once
// Paces the main loop on the steady clock (the one place the client reads the wall clock) at
// the game's target frame rate (engine::FrameRate), or at the given period while the game sets
// none, and measures the real time between frames for the engine's clock, which clamps it.
// It sleeps between frames: the main thread never spins waiting. In the fixed step a scripted
// run uses, the engine's clock moves by one frame period a frame whatever the wall clock did,
// so a script's frame counts mean the same game time on a loaded machine.

#include <chrono>
#include <cstdint>

class FramePacer {
public:
    enum class Step : bool { Measured, Fixed };

    /// `framePeriod`: the front end's own period, used while the game sets no target rate.
    explicit FramePacer(std::chrono::microseconds framePeriod, Step step = Step::Measured);

    /// Sleeps until the next frame is due, then returns the real microseconds since the
    /// previous call (since construction for the first), or the frame period in the fixed
    /// step. A loop that fell behind does not try to catch up: the schedule restarts from now.
    std::int64_t nextFrame();
    /// The real microseconds the last frame's work took: from the previous frame's start to
    /// the call of nextFrame that ended it, before any sleep (0 before the second call).
    std::int64_t lastWorkMicros() const { return work_; }

private:
    using Clock = std::chrono::steady_clock;
    std::chrono::microseconds period_;
    Step step_;
    Clock::time_point due_;
    Clock::time_point last_;
    std::int64_t work_ = 0;
};
