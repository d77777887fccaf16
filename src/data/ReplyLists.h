#pragma once
// How much of a server's list a screen reads. A list screen shows at most the build setting
// "reply_list_cap" entries of one reply (config/build.json), so an oversized reply costs a
// bounded time and memory; what is left out is logged once per reply as a warning.

#include <cstddef>
#include <string_view>

namespace reply_lists {

/// The setting, at least 1.
std::size_t cap();

/// How many of the `size` entries of the list `what` to read: all up to the cap, else the cap
/// and a warning.
std::size_t readCount(std::size_t size, std::string_view what);

}  // namespace reply_lists
