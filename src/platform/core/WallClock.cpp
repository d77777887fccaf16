#include "platform/core/WallClock.h"

#include <atomic>
#include <chrono>
#include <ctime>

namespace engine {
namespace {

// Read from any thread (replay writers stamp files), set only by tests.
std::atomic<bool> overridden{false};
std::atomic<std::int64_t> overrideUtcMicros{0};
std::atomic<std::int64_t> overrideOffsetSeconds{0};

}  // namespace

std::int64_t WallClock::nowUtcMicros() {
    if (overridden.load()) return overrideUtcMicros.load();
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

double WallClock::nowUtcSeconds() {
    return static_cast<double>(nowUtcMicros()) / 1e6;
}

std::int64_t WallClock::localOffsetSecondsAt(std::int64_t utcSeconds) {
    if (overridden.load()) return overrideOffsetSeconds.load();
    const std::time_t moment = static_cast<std::time_t>(utcSeconds);
    std::tm local{};
    if (!::localtime_r(&moment, &local)) return 0;
    return local.tm_gmtoff;
}

void WallClock::setOverride(std::int64_t utcMicros, std::int64_t localOffsetSeconds) {
    overrideUtcMicros.store(utcMicros);
    overrideOffsetSeconds.store(localOffsetSeconds);
    overridden.store(true);
}

void WallClock::advanceOverride(std::int64_t micros) {
    overrideUtcMicros.fetch_add(micros);
}

void WallClock::clearOverride() {
    overridden.store(false);
}

}  // namespace engine
