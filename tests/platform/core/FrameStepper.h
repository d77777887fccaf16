#pragma once
// Drives the clock and the routine phases with a fixed step, as the frame loop would, for the
// time and routine tests. Each test starts from a reset clock and empty schedulers.

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/core/RoutinePhases.h"
#include "platform/core/Time.h"

namespace frame_stepper {

inline constexpr std::int64_t kStepMicros = 20'000;  // 50 frames a second, exact in microseconds

/// One whole frame: clock, update phase, slow phase, end of frame.
inline void step(std::int64_t realDeltaMicros = kStepMicros) {
    engine::clock::beginFrame(realDeltaMicros);
    engine::routines::runUpdatePhase();
    engine::routines::runSlowPhase();
    engine::routines::runEndOfFramePhase();
}

inline void steps(int count, std::int64_t realDeltaMicros = kStepMicros) {
    for (int i = 0; i < count; ++i) step(realDeltaMicros);
}

/// Steps until `seconds` of real time have passed (whole frames).
inline void runFor(double seconds, std::int64_t realDeltaMicros = kStepMicros) {
    const std::int64_t until =
        engine::Time::realtimeMicros() + static_cast<std::int64_t>(seconds * 1e6);
    while (engine::Time::realtimeMicros() < until) step(realDeltaMicros);
}

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override { resetAll(); }
    void TearDown() override { resetAll(); }

private:
    static void resetAll() {
        engine::routines::reset();
        engine::clock::reset();
    }
};

}  // namespace frame_stepper
