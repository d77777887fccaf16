#pragma once
// Paces the main loop on the steady clock (the one place the client reads the wall clock) at
// the game's target frame rate (engine::FrameRate), or at the given period while the game sets
// none, and measures the real time between frames for the engine's clock, which clamps it.
// It sleeps between frames: the main thread never spins waiting.

#include <chrono>
#include <cstdint>

class FramePacer {
public:
    /// `framePeriod`: the front end's own period, used while the game sets no target rate.
    explicit FramePacer(std::chrono::microseconds framePeriod);

    /// Sleeps until the next frame is due, then returns the real microseconds since the
    /// previous call (since construction for the first). A loop that fell behind does not
    /// try to catch up: the schedule restarts from now.
    std::int64_t nextFrame();
    /// The real microseconds the last frame's work took: from the previous frame's start to
    /// the call of nextFrame that ended it, before any sleep (0 before the second call).
    std::int64_t lastWorkMicros() const { return work_; }

private:
    using Clock = std::chrono::steady_clock;
    std::chrono::microseconds period_;
    Clock::time_point due_;
    Clock::time_point last_;
    std::int64_t work_ = 0;
};
