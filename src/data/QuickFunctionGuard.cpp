#include <map>

#include "data/DataHooks.h"
#include "data/QuickFunction.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace {

// Last accepted call per key, on the real-time clock (the guard ignores the time scale).
// Entries stay for the whole run, one per distinct guarded callback.
std::map<QuickFunction::CallKey, std::int64_t>& acceptedAt() {
    static std::map<QuickFunction::CallKey, std::int64_t> table;
    return table;
}

}  // namespace

void QuickFunction::checkCall(const CallKey& key, const std::function<void()>& callback) {
    const std::int64_t now = engine::Time::realtimeMicros();
    auto& table = acceptedAt();
    if (const auto found = table.find(key);
        found != table.end() && now - found->second < kGuardIntervalMicros) {
        engine::log::info("time to call ", (now - found->second) / 50'000);
        DataHooks::showNoti("C1002", false);
        return;
    }
    table[key] = now;
    if (callback) callback();
}

void QuickFunction::resetGuard() {
    acceptedAt().clear();
}
