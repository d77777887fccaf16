#pragma once
// The "ends in" texts of the event banners and the welcome-gift popup, from whole seconds
// left. Each unit term ("days", "hours", "minutes", "seconds") carries one bracketed number;
// every text starts with the term "End_in".

#include <cstdint>
#include <string>

namespace event_time_text {

/// A banner's text: whole days, and when a day or more is left with a remainder, ", " and the
/// largest unit of the remainder; below a day the largest unit alone.
std::string banner(std::int32_t seconds);

/// The welcome-gift popup's text: the largest unit alone, then " !".
std::string welcomeGift(std::int32_t seconds);

/// A unit term with its first bracketed number replaced by the count.
std::string unit(const char* term, std::int32_t count);

}  // namespace event_time_text
