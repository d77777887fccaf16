#pragma once
// The one clock. Three timelines, each kept in integer microseconds so long sessions never
// drift and a fractional time scale accumulates exactly:
//   - game time (scaled): advances by the clamped frame delta times the time scale; a scale of
//     0 freezes it. Default for WaitForSeconds, the slow segment and delayed actions.
//   - unscaled time: advances by the clamped frame delta, whatever the scale.
//   - real time: advances by the true frame delta, never clamped. WaitForSecondsRealtime and
//     the millisecond tasks use it.
// The frame loop advances it once a frame (clock::beginFrame); tests drive it with a fixed
// step. Nothing else reads the wall clock. Main thread only.

#include <cstdint>

namespace engine {

class Time {
public:
    /// The largest frame delta the game sees (a hitch longer than this is cut): 1/3 s.
    static constexpr std::int64_t kMaximumDeltaMicros = 333'333;

    // Seconds, as the game reads them.
    static float deltaTime();             // scaled delta of this frame
    static float unscaledDeltaTime();     // clamped delta of this frame, ignoring the scale
    static float timeScale();             // default 1
    static float time();                  // game time since reset
    static float unscaledTime();          // unscaled time since reset
    static float realtimeSinceStartup();  // real time since reset
    static std::int64_t frameCount();     // frames begun since reset; 1 during the first frame

    /// Sets the scale applied from the next frame on. A negative or non-finite scale is
    /// refused (logged) and the old one kept.
    static void setTimeScale(float scale);

    // Microsecond forms.
    static std::int64_t deltaTimeMicros();
    static std::int64_t unscaledDeltaTimeMicros();
    static std::int64_t timeMicros();
    static std::int64_t unscaledTimeMicros();
    static std::int64_t realtimeMicros();
};

namespace clock {

/// Frame step 1: advances the clocks by the real time since the previous frame. Negative
/// deltas count as 0; the game-visible deltas are clamped to Time::kMaximumDeltaMicros.
void beginFrame(std::int64_t realDeltaMicros);

/// The app came back from the background: the next frame has a zero game and unscaled delta
/// (real time still advances), so nothing jumps by the time spent away.
void noteResumed();

/// Back to the start: all clocks 0, frame 0, scale 1.
void reset();

}  // namespace clock
}  // namespace engine
