#pragma once
// Paces the main loop at a fixed frame rate on the steady clock (the one place the client
// reads the wall clock) and measures the real time between frames for the engine's clock,
// which clamps it.

#include <chrono>
#include <cstdint>

class FramePacer {
public:
    explicit FramePacer(std::chrono::microseconds framePeriod);

    /// Sleeps until the next frame is due, then returns the real microseconds since the
    /// previous call (since construction for the first). A loop that fell behind does not
    /// try to catch up: the schedule restarts from now.
    std::int64_t nextFrame();

private:
    using Clock = std::chrono::steady_clock;
    std::chrono::microseconds period_;
    Clock::time_point due_;
    Clock::time_point last_;
};
