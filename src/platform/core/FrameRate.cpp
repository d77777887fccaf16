#include "platform/core/FrameRate.h"

#include "platform/core/Log.h"

namespace engine {

namespace {

struct Settings {
    int target = FrameRate::kFrontEndRate;
    int vSyncCount = 0;
};

Settings& settings() {
    static Settings values;
    return values;
}

}  // namespace

int FrameRate::target() {
    return settings().target;
}

void FrameRate::setTarget(int framesPerSecond) {
    settings().target = framesPerSecond;
}

int FrameRate::vSyncCount() {
    return settings().vSyncCount;
}

void FrameRate::setVSyncCount(int count) {
    if (count < 0) {
        log::error("vertical sync count ", count, " refused; keeping ", settings().vSyncCount);
        return;
    }
    settings().vSyncCount = count;
}

std::int64_t FrameRate::periodMicros(std::int64_t frontEndPeriodMicros) {
    const std::int64_t rate = settings().target;
    if (rate <= 0) return frontEndPeriodMicros;
    return (1'000'000 + rate / 2) / rate;
}

void FrameRate::reset() {
    settings() = Settings{};
}

}  // namespace engine
