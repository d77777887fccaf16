#pragma once
// Reading helpers of the bag's replies.

#include <cstdint>
#include <functional>
#include <limits>

#include "platform/core/Log.h"
#include "platform/net/ParamArray.h"
#include "platform/net/ParamObject.h"

namespace bag_reply {

/// Runs `read` on every object of the array `key` (an absent array is none); an entry that
/// throws a read error is logged as a `what` and skipped.
inline void forEachEntry(const engine::ParamObject& params, const char* key, const char* what,
                         const std::function<void(const engine::ParamObject&)>& read) {
    const engine::ParamArray* list = params.tryGetArray(key);
    if (!list) return;
    for (std::size_t i = 0; i < list->size(); ++i) {
        try {
            read(list->getObject(i));
        } catch (const engine::ParamReadError& error) {
            engine::log::error("bag reply: ", what, " entry ", i, " left out: ", error.what());
        }
    }
}

/// A 64-bit amount for an Int consumer, clamped to its range.
inline std::int32_t clampToInt(std::int64_t value) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value > kMax ? kMax : value < kMin ? kMin : value);
}

}  // namespace bag_reply
