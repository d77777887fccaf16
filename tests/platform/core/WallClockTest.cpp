#include "platform/core/WallClock.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

struct OverrideGuard {
    ~OverrideGuard() { engine::WallClock::clearOverride(); }
};

TEST(WallClock, OverrideFixesNowAndOffsetUntilCleared) {
    OverrideGuard guard;
    engine::WallClock::setOverride(1'700'000'000'250'000, 3600);
    EXPECT_EQ(engine::WallClock::nowUtcMicros(), 1'700'000'000'250'000);
    EXPECT_DOUBLE_EQ(engine::WallClock::nowUtcSeconds(), 1'700'000'000.25);
    EXPECT_EQ(engine::WallClock::localOffsetSecondsAt(0), 3600);

    engine::WallClock::advanceOverride(750'000);
    EXPECT_EQ(engine::WallClock::nowUtcMicros(), 1'700'000'001'000'000);

    engine::WallClock::clearOverride();
    const auto system = std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    // Back on the system clock: within a minute of it, not the fixed 2023 moment.
    EXPECT_LT(std::llabs(engine::WallClock::nowUtcMicros() - system), 60'000'000);
}

TEST(WallClock, LocalOffsetIsWithinTheWorldsZones) {
    const std::int64_t offset = engine::WallClock::localOffsetSecondsAt(1'700'000'000);
    EXPECT_GE(offset, -12 * 3600);
    EXPECT_LE(offset, 14 * 3600);
}

}  // namespace
