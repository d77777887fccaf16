#include "platform/core/DateTime.h"

#include <gtest/gtest.h>

#include "platform/core/WallClock.h"
#include "support/LogCapture.h"

namespace {

using engine::DateTime;

struct FixedNow {
    FixedNow(std::int64_t utcMicros, std::int64_t offsetSeconds) {
        engine::WallClock::setOverride(utcMicros, offsetSeconds);
    }
    ~FixedNow() { engine::WallClock::clearOverride(); }
};

DateTime utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return {y, mo, d, h, mi, s, 0, DateTime::Kind::Utc};
}

TEST(DateTime, UtcFieldsAndUnixMicrosConvertBothWays) {
    const struct {
        DateTime moment;
        std::int64_t seconds;
    } cases[] = {
        {utc(1970, 1, 1), 0},
        {utc(1969, 12, 31, 23, 59, 59), -1},
        {utc(2000, 2, 29, 12), 951'825'600},
        {utc(2023, 11, 14, 22, 13, 20), 1'700'000'000},
        {utc(1, 1, 1), -62'135'596'800},
        {utc(9999, 12, 31, 23, 59, 59), 253'402'300'799},
    };
    FixedNow now(0, 7 * 3600);  // an offset must not touch UTC fields
    for (const auto& c : cases) {
        EXPECT_EQ(c.moment.toUnixMicros(), c.seconds * 1'000'000) << c.seconds;
        EXPECT_EQ(DateTime::fromUnixMicros(c.seconds * 1'000'000), c.moment) << c.seconds;
    }
}

TEST(DateTime, LocalAndUnspecifiedFieldsAreTakenBackByTheOffset) {
    FixedNow now(1'700'000'000'250'000, 7 * 3600);
    DateTime local = DateTime::now();
    EXPECT_EQ(local, (DateTime{2023, 11, 15, 5, 13, 20, 250'000, DateTime::Kind::Local}));
    EXPECT_EQ(local.toUnixMicros(), 1'700'000'000'250'000);
    local.kind = DateTime::Kind::Unspecified;
    EXPECT_EQ(local.toUnixMicros(), 1'700'000'000'250'000);
    EXPECT_EQ(DateTime::utcNow(),
              (DateTime{2023, 11, 14, 22, 13, 20, 250'000, DateTime::Kind::Utc}));
}

TEST(DateTime, FieldsOutOfRangeAreRefused) {
    const DateTime bad[] = {utc(2023, 2, 29),      utc(1900, 2, 29), utc(2023, 13, 1),
                            utc(0, 1, 1),          utc(2023, 4, 31), utc(2023, 1, 1, 24),
                            utc(2023, 1, 1, 0, 60)};
    for (const DateTime& moment : bad) {
        EXPECT_FALSE(moment.valid()) << moment.year << "-" << moment.month << "-" << moment.day;
        testing_support::ScopedAssertCapture asserts;
        EXPECT_EQ(moment.toUnixMicros(), 0);
        EXPECT_EQ(asserts.count(), 1);
    }
    EXPECT_TRUE(utc(2024, 2, 29).valid());
}

}  // namespace
