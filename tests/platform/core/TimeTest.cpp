#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "FrameStepper.h"
#include "platform/core/Time.h"
#include "support/LogCapture.h"

namespace {

using engine::Time;

class TimeTest : public frame_stepper::FrameTest {};

TEST_F(TimeTest, FixedStepsAccumulateExactlyUnderEveryScale) {
    struct Case {
        float scale;
        std::int64_t stepMicros;
        int frames;
        std::int64_t expectedGameMicros;
    };
    const Case cases[] = {
        {1.0f, 20'000, 50, 1'000'000},    {0.0f, 20'000, 50, 0},
        {0.5f, 16'667, 3, 25'000},  // 8333.5 a frame: the halves add up instead of being lost
        {0.3f, 10'000, 1'000, 3'000'000}, {1.75f, 16'667, 60, 1'750'035},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << " step " << c.stepMicros);
        engine::clock::reset();
        Time::setTimeScale(c.scale);
        frame_stepper::steps(c.frames, c.stepMicros);
        EXPECT_EQ(Time::timeMicros(), c.expectedGameMicros);
        EXPECT_EQ(Time::unscaledTimeMicros(), c.stepMicros * c.frames);
        EXPECT_EQ(Time::realtimeMicros(), c.stepMicros * c.frames);
        EXPECT_EQ(Time::frameCount(), c.frames);
        EXPECT_EQ(Time::unscaledDeltaTimeMicros(), c.stepMicros);
        EXPECT_NEAR(Time::deltaTime(), static_cast<double>(c.stepMicros) * c.scale / 1e6, 1e-6);
        EXPECT_NEAR(Time::time(), static_cast<double>(c.expectedGameMicros) / 1e6, 1e-5);
        EXPECT_NEAR(Time::realtimeSinceStartup(),
                    static_cast<double>(c.stepMicros * c.frames) / 1e6, 1e-5);
    }
}

TEST_F(TimeTest, HitchIsClampedForTheGameButNotForRealTime) {
    Time::setTimeScale(2.0f);
    engine::clock::beginFrame(500'000);
    EXPECT_EQ(Time::unscaledDeltaTimeMicros(), Time::kMaximumDeltaMicros);
    EXPECT_EQ(Time::deltaTimeMicros(), 2 * Time::kMaximumDeltaMicros);
    EXPECT_EQ(Time::realtimeMicros(), 500'000);

    engine::clock::beginFrame(-40'000);  // a clock that went backwards counts as no time
    EXPECT_EQ(Time::unscaledDeltaTimeMicros(), 0);
    EXPECT_EQ(Time::realtimeMicros(), 500'000);
    EXPECT_EQ(Time::frameCount(), 2);
}

TEST_F(TimeTest, FrameAfterResumeHasZeroDelta) {
    frame_stepper::step();
    engine::clock::noteResumed();
    engine::clock::beginFrame(90'000'000);  // ninety seconds in the background
    EXPECT_EQ(Time::deltaTimeMicros(), 0);
    EXPECT_EQ(Time::unscaledDeltaTimeMicros(), 0);
    EXPECT_EQ(Time::timeMicros(), frame_stepper::kStepMicros);
    EXPECT_EQ(Time::realtimeMicros(), frame_stepper::kStepMicros + 90'000'000);
    engine::clock::beginFrame(frame_stepper::kStepMicros);
    EXPECT_EQ(Time::deltaTimeMicros(), frame_stepper::kStepMicros);
}

TEST_F(TimeTest, BadTimeScaleIsRefusedAndLogged) {
    Time::setTimeScale(1.5f);
    for (const float bad :
         {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        testing_support::ScopedLogCapture log;
        Time::setTimeScale(bad);
        EXPECT_EQ(log.errors(), 1) << bad;
        EXPECT_EQ(Time::timeScale(), 1.5f);
    }
}

TEST_F(TimeTest, ResetRestartsEveryClock) {
    Time::setTimeScale(0.25f);
    frame_stepper::runFor(1.0);
    EXPECT_EQ(Time::frameCount(), 50);
    EXPECT_EQ(Time::timeMicros(), 250'000);
    engine::clock::reset();
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::timeMicros(), 0);
    EXPECT_EQ(Time::unscaledTimeMicros(), 0);
    EXPECT_EQ(Time::realtimeMicros(), 0);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
