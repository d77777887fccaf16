/*
 * Picks a unit by threshold and whole division, then puts the count into the translated term, for
 * a banner or for the welcome gift.
 */
#include "shop/EventTimeText.h"

#include "data/Extensions.h"
#include "shell/GameManager.h"

namespace event_time_text {

namespace {

constexpr std::int32_t kDay = 86400;
constexpr std::int32_t kHour = 3600;
constexpr std::int32_t kMinute = 60;

/// The largest whole unit of the time.
std::string largestUnit(std::int32_t seconds) {
    // The tests must run from the largest unit down. Division drops the remainder: 7199 seconds
    // give 1 hour.
    if (seconds >= kDay) return unit("days", seconds / kDay);
    if (seconds >= kHour) return unit("hours", seconds / kHour);
    if (seconds >= kMinute) return unit("minutes", seconds / kMinute);
    return unit("seconds", seconds);
}

}  // namespace

std::string unit(const char* term, std::int32_t count) {
    return Extensions::ReplaceRegexPattern(GameManager::Translate(term), {std::to_string(count)});
}

std::string banner(std::int32_t seconds) {
    std::string text = GameManager::Translate("End_in");
    if (seconds < kDay) return text + largestUnit(seconds);
    text += unit("days", seconds / kDay);
    // 90000 seconds give 1 day and a rest of 3600, shown as 1 hour; 172800 leave no rest, so no
    // comma follows.
    const std::int32_t rest = seconds % kDay;
    if (rest != 0) text += ", " + largestUnit(rest);
    return text;
}

std::string welcomeGift(std::int32_t seconds) {
    return GameManager::Translate("End_in") + largestUnit(seconds) + " !";
}

}  // namespace event_time_text
