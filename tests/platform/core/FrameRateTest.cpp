// The target frame rate the front end paces to.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/core/FrameRate.h"
#include "support/LogCapture.h"

namespace {

class FrameRateTest : public ::testing::Test {
protected:
    // The target and the vertical sync count are static state shared by every test in the process,
    // so the defaults go back after each test, even one that failed half way.
    void TearDown() override { engine::FrameRate::reset(); }
};

TEST_F(FrameRateTest, PeriodFollowsTheTargetAndFallsBackToTheFrontEndsOwn) {
    constexpr std::int64_t kFrontEnd = 20'000;
    EXPECT_EQ(engine::FrameRate::target(), engine::FrameRate::kFrontEndRate);
    EXPECT_EQ(engine::FrameRate::periodMicros(kFrontEnd), kFrontEnd);
    struct Case {
        int target;
        std::int64_t period;
    };
    // A positive target gives one million microseconds over the target, rounded to the nearest:
    // 1,000,000 / 60 = 16,666.7 becomes 16,667, and 1,000,000 / 144 = 6,944.4 becomes 6,944. Zero
    // and negative targets hand back the caller's own period.
    const Case cases[] = {{60, 16'667},   {30, 33'333},    {1, 1'000'000},  {144, 6'944},
                          {0, kFrontEnd}, {-1, kFrontEnd}, {-30, kFrontEnd}};
    for (const Case& c : cases) {
        engine::FrameRate::setTarget(c.target);
        // The setter keeps even -30 as given; the fallback is decided in periodMicros.
        EXPECT_EQ(engine::FrameRate::target(), c.target);
        EXPECT_EQ(engine::FrameRate::periodMicros(kFrontEnd), c.period) << c.target;
    }
}

TEST_F(FrameRateTest, VerticalSyncCountRefusesNegativesAndResetRestoresDefaults) {
    testing_support::ScopedLogCapture logs;
    engine::FrameRate::setVSyncCount(2);
    engine::FrameRate::setVSyncCount(-1);
    EXPECT_EQ(engine::FrameRate::vSyncCount(), 2);
    EXPECT_EQ(logs.errors(), 1);

    engine::FrameRate::setTarget(60);
    engine::FrameRate::reset();
    EXPECT_EQ(engine::FrameRate::vSyncCount(), 0);
    EXPECT_EQ(engine::FrameRate::target(), engine::FrameRate::kFrontEndRate);
}

}  // namespace
