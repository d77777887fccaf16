#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "data/C_Util.h"
#include "data/QuickFunction.h"
#include "platform/core/WallClock.h"
#include "support/LogCapture.h"

namespace {

struct FixedNow {
    explicit FixedNow(std::int64_t utcSeconds, std::int64_t localOffsetSeconds = 0) {
        engine::WallClock::setOverride(utcSeconds * 1'000'000, localOffsetSeconds);
    }
    ~FixedNow() { engine::WallClock::clearOverride(); }
};

constexpr std::int64_t kNow = 1'800'000'000;
constexpr std::int64_t kDay = 86'400;

TEST(C_UtilFormat, MoneyTextTruncatesToHundredthsWithSuffix) {
    const struct {
        std::int64_t amount;
        const char* text;
    } cases[] = {
        {0, "0"},
        {999, "999"},
        {-1, "-1"},
        {-5000, "-5000"},
        {1000, "1K"},
        {1005, "1K"},
        {1009, "1K"},
        {1010, "1.01K"},
        {1050, "1.05K"},
        {1500, "1.50K"},
        {1999, "1.99K"},
        {12345, "12.34K"},
        {999999, "999.99K"},
        {1000000, "1M"},
        {1234567, "1.23M"},
        {999999999, "999.99M"},
        {1000000000, "1B"},
        {1000000000000, "1T"},
        {1000000000000000, "1Q"},
        {1000000000000000000, "1Q+"},
        {std::numeric_limits<std::int64_t>::max(), "9.22Q+"},
    };
    for (const auto& c : cases) EXPECT_EQ(C_Util::formatMoneyByText(c.amount), c.text) << c.amount;
}

TEST(C_UtilFormat, DotGroupingStartsAtTenThousandAndSkipsNegatives) {
    const struct {
        double number;
        const char* text;
    } cases[] = {
        {0, "0"},
        {-7, "-7"},
        {9999, "9999"},
        {10000, "10.000"},
        {12345, "12.345"},
        {123456, "123.456"},
        {1234567, "1.234.567"},
        {-12345, "-12345"},
        {1e12, "1.000.000.000.000"},
    };
    for (const auto& c : cases) EXPECT_EQ(C_Util::formatNumberDot(c.number), c.text) << c.number;

    EXPECT_EQ(C_Util::reverseNumberDot("1.234.567"), 1234567);
    EXPECT_EQ(C_Util::reverseNumberDot("12a"), std::nullopt);
}

TEST(C_UtilFormat, StatValuesRoundToTwoDecimalsAndPercentForPenetrationAndCrit) {
    const struct {
        int index;
        float value;
        const char* text;
    } cases[] = {
        {13, 5.0f, "5%"}, {10, 5.5f, "5.5%"},   {14, 5.256f, "5.26%"},  {12, 0.125f, "0.13%"},
        {9, 5.0f, "5"},   {15, 2.5f, "2.5"},    {0, 1234.5f, "1234.5"}, {0, 7.0f, "7"},
        {0, 0.001f, "0"}, {0, -1.25f, "-1.25"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuickFunction::checkAttribute(c.index, c.value), c.text)
            << c.index << " " << c.value;
}

TEST(C_UtilFormat, DurationTextShowsTheTwoLargestUnits) {
    const struct {
        TimeSpan duration;
        const char* shortText;
        const char* longText;
    } cases[] = {
        {TimeSpan::fromParts(1, 5, 0, 0), "1d 5h", "1Days 5Hours"},
        {TimeSpan::fromParts(2, 0, 0, 0), "2d ", "2Days "},
        {TimeSpan::fromParts(1, 0, 30, 0), "1d ", "1Days "},
        {TimeSpan::fromParts(0, 3, 20, 0), "3h 20m", "3Hours 20Minutes"},
        {TimeSpan::fromParts(0, 0, 45, 0), "45m ", "45Minutes "},
        {TimeSpan::fromParts(0, 0, 1, 1), "1m 1s", "1Minutes 1Seconds"},
        {TimeSpan::fromParts(0, 0, 0, 59), "59s", "59Seconds"},
        {TimeSpan{}, "0s", "0Seconds"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(C_Util::TextTime(c.duration, true), c.shortText);
        EXPECT_EQ(C_Util::TextTime(c.duration, false), c.longText);
    }
}

TEST(C_UtilFormat, ClockDropsDaysAndWritesNegativesAsZero) {
    const struct {
        TimeSpan duration;
        const char* text;
    } cases[] = {
        {TimeSpan::fromParts(0, 5, 7, 30), "05:07:30"},
        {TimeSpan::fromParts(1, 2, 0, 0), "02:00:00"},
        {TimeSpan::fromParts(0, 10, 10, 10), "10:10:10"},
        {TimeSpan{}, "00:00:00"},
        {TimeSpan::fromParts(0, 0, 0, -5), "00:00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(C_Util::ConvertTimeSpanToClock(c.duration), c.text);
}

TEST(C_UtilFormat, WaitingUnitByLargestComponent) {
    using W = C_Util::E_WaitTime;
    const struct {
        TimeSpan duration;
        W unit;
    } cases[] = {
        {TimeSpan::fromParts(7, 0, 0, 0), W::WEEK},
        {TimeSpan::fromParts(6, 23, 0, 0), W::DAY},
        {TimeSpan::fromParts(1, 0, 0, 0), W::DAY},
        {TimeSpan::fromParts(0, 23, 59, 0), W::HOUR},
        {TimeSpan::fromParts(0, 1, 0, 0), W::HOUR},
        {TimeSpan::fromParts(0, 0, 59, 59), W::MINUTE},
        {TimeSpan::fromParts(0, 0, 1, 0), W::MINUTE},
        {TimeSpan::fromParts(0, 0, 0, 59), W::SECOND},
        {TimeSpan{}, W::SECOND},
    };
    for (const auto& c : cases)
        EXPECT_EQ(C_Util::getWaitTime(c.duration), c.unit) << c.duration.ticks;
}

TEST(C_UtilFormat, DatesInUtcLocalTimeAndFromTheZeroDate) {
    FixedNow now(kNow, 7 * 3600);
    EXPECT_EQ(C_Util::TimeStampRange(3725, "HH:mm:ss"), "01:02:05");
    EXPECT_EQ(C_Util::TimeStampRange(90000, "HH:mm:ss"), "01:00:00");
    EXPECT_EQ(C_Util::TimeStampRange(0, "yyyy-MM-dd"), "0001-01-01");

    EXPECT_EQ(C_Util::ConvertFromTimestamp(1'700'000'000, "HH:mm:ss MM/dd/yyyy"),
              "22:13:20 11/14/2023");
    EXPECT_EQ(C_Util::ConvertFromTimestamp(1'700'000'000, "dd - MM"), "14 - 11");
    EXPECT_EQ(C_Util::ConvertFromTimestamp(951'782'400, "yyyy/MM/dd"), "2000/02/29");
    EXPECT_EQ(C_Util::ConvertFromTimestamp(1'699'920'000, "hh:mm tt"), "12:00 AM");
    // Seven hours east of UTC: the next morning.
    EXPECT_EQ(C_Util::ConvertFromTimestampLocal(1'700'000'000, "MM/dd/yyyy hh:mm tt"),
              "11/15/2023 05:13 AM");
    EXPECT_EQ(C_Util::ConvertFromTimestampLocal(1'699'920'000 + 5 * 3600, "hh:mm tt"), "12:00 PM");
}

TEST(C_UtilFormat, RelativeTimeBandsStartAtTheirLowerBound) {
    FixedNow now(kNow);
    const struct {
        std::int64_t secondsAgo;
        const char* text;
    } cases[] = {
        {0, "one second ago"},       {1, "one second ago"},       {2, "2 seconds ago"},
        {59, "59 seconds ago"},      {60, "a minute ago"},        {119, "a minute ago"},
        {120, "2 minutes ago"},      {2699, "44 minutes ago"},    {2700, "an hour ago"},
        {5399, "an hour ago"},       {5400, "1 hours ago"},       {86399, "23 hours ago"},
        {86400, "yesterday"},        {172799, "yesterday"},       {172800, "2 days ago"},
        {2591999, "29 days ago"},    {2592000, "one month ago"},  {45 * kDay, "one month ago"},
        {65 * kDay, "2 months ago"}, {31103999, "11 months ago"}, {31104000, "one year ago"},
        {800 * kDay, "2 years ago"}, {-30, "one second ago"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(C_Util::CaculateRelativeTime(static_cast<double>(kNow - c.secondsAgo)), c.text)
            << c.secondsAgo;
}

TEST(C_UtilFormat, StampsOutOfRangeSaturateInsteadOfOverflowing) {
    FixedNow now(kNow);
    EXPECT_EQ(C_Util::CaculateRelativeTime(-1e300), "28595 years ago");
    EXPECT_EQ(C_Util::CaculateRelativeTime(std::numeric_limits<double>::infinity()),
              "one year ago");
    testing_support::ScopedLogCapture log;
    EXPECT_EQ(C_Util::ConvertFromTimestamp(std::nan(""), "yyyy-MM-dd"), "1970-01-01");
    EXPECT_EQ(log.errors(), 1);
    EXPECT_EQ(C_Util::ConvertFromTimestamp(1e300, "yyyy").size(),
              5u);  // a five-digit year, not an overflow
}

TEST(C_UtilFormat, CountdownsFromTheFixedNow) {
    {
        FixedNow now(kNow);
        EXPECT_EQ(C_Util::ConvertTimeRemanning(static_cast<std::int32_t>(kNow + 90)),
                  TimeSpan::fromParts(0, 0, 1, 30));
        EXPECT_EQ(C_Util::ConvertTimeRemanning(static_cast<std::int32_t>(kNow - 10)),
                  TimeSpan::fromParts(0, 0, 0, -10));
        EXPECT_EQ(C_Util::getTimeSpanFrom1970(), TimeSpan::fromParts(0, 0, 0, kNow));
    }
    const std::int64_t midnight = kNow - kNow % kDay;
    engine::WallClock::setOverride(midnight * 1'000'000 + 3'600'500'000);
    EXPECT_DOUBLE_EQ(C_Util::getTimeNewDayUTC(), 82'799.5);
    engine::WallClock::setOverride(midnight * 1'000'000);
    EXPECT_DOUBLE_EQ(C_Util::getTimeNewDayUTC(), 86'400.0);
    engine::WallClock::clearOverride();
}

TEST(C_UtilFormat, TempPlaceholdersFillInOrderAndNeverRescanValues) {
    const struct {
        const char* text;
        std::vector<std::string> values;
        const char* filled;
    } cases[] = {
        {"[0] joined [1]", {"Ann", "Bo"}, "Ann joined Bo"},
        {"[1] before [0]", {"first", "second"}, "first before second"},
        {"[[0] and [.]", {"x", "y"}, "x and y"},
        {"[12] stays, [3] goes", {"v"}, "[12] stays, v goes"},
        {"[0] and [1]", {"only"}, "only and [1]"},
        {"[0] said [1]", {"[1]", "hi"}, "[1] said hi"},
        {"[0] twice [0]", {"a", "b"}, "a twice a"},
        {"no marks [", {"unused"}, "no marks ["},
    };
    for (const auto& c : cases)
        EXPECT_EQ(C_Util::ReplaceTempText(c.text, c.values), c.filled) << c.text;
}

}  // namespace

TEST(C_UtilNames, MoneyTypeNamesAreTermsAndUnknownTypesHaveNone) {
    // Without a localisation a term shows as itself, which exposes the name the type maps to.
    const struct {
        std::int32_t type;
        const char* name;
    } cases[] = {{0, "CRYSTAL"}, {1, "GOLD"}, {9, "FRIENDSHIP_BANNER"}, {10, ""}, {-1, ""}};
    for (const auto& c : cases) EXPECT_EQ(C_Util::GetNameMoneyByType(c.type), c.name) << c.type;
}
