#pragma once
// The frame rate the game asks of the front end. The front end's frame pacer sleeps until
// each frame is due at this rate; nothing in the engine waits on it, so tests, which step
// frames themselves, are not slowed. Main thread only.

#include <cstdint>

namespace engine {

class FrameRate {
public:
    /// The front end's own rate.
    static constexpr int kFrontEndRate = -1;

    /// Frames a second the front end paces to; 0 or below leaves the front end's own rate.
    /// Default kFrontEndRate.
    static int target();
    static void setTarget(int framesPerSecond);

    /// Display refreshes to wait per frame; 0 draws at once. Default 0. The front end draws
    /// without waiting for the display whatever this says; it is kept as the game sets it.
    /// A negative count is refused (logged).
    static int vSyncCount();
    static void setVSyncCount(int count);

    /// Microseconds between frames: 1 s / target rounded to the nearest microsecond when a
    /// target is set, else `frontEndPeriodMicros`.
    static std::int64_t periodMicros(std::int64_t frontEndPeriodMicros);

    /// Back to the defaults (tests).
    static void reset();
};

}  // namespace engine
