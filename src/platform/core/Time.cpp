/*
 * Holds the single clock state that the Time getters read. beginFrame() moves all timelines at
 * once, so every reading within a frame agrees; setTimeScale() and noteResumed() only leave values
 * for the next beginFrame() to use.
 */
#include "platform/core/Time.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace engine {
namespace {

struct ClockState {
    std::int64_t scaledDelta = 0;
    std::int64_t unscaledDelta = 0;
    std::int64_t scaled = 0;
    std::int64_t unscaled = 0;
    std::int64_t real = 0;
    std::int64_t frames = 0;
    float scale = 1.0f;
    // The fraction of a microsecond of game time not yet handed out, so that a scale such as
    // 0.3 sums to exactly 0.3 of the unscaled time instead of losing a rounding every frame.
    double scaledCarry = 0.0;
    bool resumed = false;
};

ClockState state;

// Divides as a double and narrows last, so a large count loses precision only in the final float.
float seconds(std::int64_t micros) {
    return static_cast<float>(static_cast<double>(micros) / 1e6);
}

}  // namespace

float Time::deltaTime() {
    return seconds(state.scaledDelta);
}
float Time::unscaledDeltaTime() {
    return seconds(state.unscaledDelta);
}
float Time::timeScale() {
    return state.scale;
}
float Time::time() {
    return seconds(state.scaled);
}
float Time::unscaledTime() {
    return seconds(state.unscaled);
}
float Time::realtimeSinceStartup() {
    return seconds(state.real);
}
std::int64_t Time::frameCount() {
    return state.frames;
}

std::int64_t Time::deltaTimeMicros() {
    return state.scaledDelta;
}
std::int64_t Time::unscaledDeltaTimeMicros() {
    return state.unscaledDelta;
}
std::int64_t Time::timeMicros() {
    return state.scaled;
}
std::int64_t Time::unscaledTimeMicros() {
    return state.unscaled;
}
std::int64_t Time::realtimeMicros() {
    return state.real;
}

void Time::setTimeScale(float scale) {
    // The finite test is needed for NaN, which would pass the comparison with zero.
    DATA_FAIL_IF_VOID(!std::isfinite(scale) || scale < 0.0f, "time scale ", scale,
                      " refused; keeping ", state.scale);
    state.scale = scale;
}

namespace clock {

void beginFrame(std::int64_t realDeltaMicros) {
    const std::int64_t real = std::max<std::int64_t>(realDeltaMicros, 0);
    // A 2 s hitch adds 2,000,000 us of real time but only 333,333 us to the other timelines.
    const std::int64_t visible = state.resumed ? 0 : std::min(real, Time::kMaximumDeltaMicros);
    state.resumed = false;

    // At scale 0.3 a frame of 16,667 us is worth about 5000.1 us: 5000 are handed out and 0.1 is
    // carried, so about every tenth frame gives one more. The carry stays in [0, 1).
    const double exact =
        static_cast<double>(visible) * static_cast<double>(state.scale) + state.scaledCarry;
    const double whole = std::floor(exact);
    state.scaledCarry = exact - whole;

    state.real += real;
    state.unscaledDelta = visible;
    state.unscaled += visible;
    state.scaledDelta = static_cast<std::int64_t>(whole);
    state.scaled += state.scaledDelta;
    ++state.frames;
}

void noteResumed() {
    state.resumed = true;
}

void reset() {
    state = ClockState{};
}

}  // namespace clock
}  // namespace engine
