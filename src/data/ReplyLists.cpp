#include "data/ReplyLists.h"

#include <algorithm>

#include "platform/config/BuildConfig.h"
#include "platform/core/Log.h"

namespace reply_lists {

namespace {
constexpr int kDefaultCap = 200;
}

std::size_t cap() {
    const int setting = engine::config::integer("build", "reply_list_cap", kDefaultCap);
    return static_cast<std::size_t>(std::max(setting, 1));
}

std::size_t readCount(std::size_t size, std::string_view what) {
    const std::size_t most = cap();
    if (size <= most) return size;
    engine::log::warn(what, ": ", size, " entries in the reply, the first ", most, " shown");
    return most;
}

}  // namespace reply_lists
