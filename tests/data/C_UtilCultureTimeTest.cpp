#include <gtest/gtest.h>

#include "data/C_Util.h"
#include "platform/core/DateTime.h"
#include "platform/core/WallClock.h"
#include "platform/l10n/Culture.h"
#include "support/LogCapture.h"

namespace {

using engine::DateTime;

struct FixedClockAndLanguage {
    FixedClockAndLanguage(std::int64_t offsetSeconds, std::string language) {
        engine::WallClock::setOverride(1'700'000'000'000'000, offsetSeconds);
        engine::culture::setSystemLanguageOverride(std::move(language));
    }
    ~FixedClockAndLanguage() {
        engine::WallClock::clearOverride();
        engine::culture::clearSystemLanguageOverride();
    }
};

TEST(C_UtilUnixTimestamp, TheDurationSince1970IsOfTheUtcForm) {
    const struct {
        std::int64_t offsetSeconds;
        DateTime moment;
        std::int64_t seconds;
    } cases[] = {
        {0, {1970, 1, 1, 0, 0, 0, 0, DateTime::Kind::Utc}, 0},
        {3600, {1970, 1, 1, 0, 0, 0, 0, DateTime::Kind::Utc}, 0},
        {3600, {1970, 1, 1, 1, 0, 0, 0, DateTime::Kind::Local}, 0},
        {-5 * 3600, {2023, 11, 14, 17, 13, 20, 0, DateTime::Kind::Unspecified}, 1'700'000'000},
        {7 * 3600, {2023, 11, 15, 5, 13, 20, 0, DateTime::Kind::Local}, 1'700'000'000},
    };
    for (const auto& c : cases) {
        FixedClockAndLanguage fixed(c.offsetSeconds, "English");
        const TimeSpan since = C_Util::ConvertToUnixTimestamp(c.moment);
        EXPECT_EQ(since, TimeSpan::fromParts(0, 0, 0, c.seconds))
            << c.seconds << " at " << c.offsetSeconds;
    }
    FixedClockAndLanguage fixed(7 * 3600, "English");
    EXPECT_EQ(C_Util::ConvertToUnixTimestamp(DateTime::now()), C_Util::getTimeSpanFrom1970());
}

TEST(C_UtilCulture, TheSystemLanguageGivesItsSpecificCulture) {
    const struct {
        std::string language;
        std::string culture;
        int errors;
    } cases[] = {{"English", "en-US", 0}, {"Vietnamese", "vi-VN", 0}, {"Unknown", "", 1}};
    for (const auto& c : cases) {
        FixedClockAndLanguage fixed(0, c.language);
        testing_support::ScopedLogCapture log;
        EXPECT_EQ(C_Util::GetCurrentCultureInfo().name, c.culture) << c.language;
        EXPECT_EQ(log.errors(), c.errors) << c.language;
    }
}

}  // namespace
