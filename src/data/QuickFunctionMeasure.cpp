#include "data/QuickFunction.h"

#include "data/TimeSpan.h"
#include "platform/core/Log.h"
#include "platform/core/WallClock.h"

void QuickFunction::MeasureTime(const std::function<void()>& action, std::string_view description) {
    const std::int64_t start = engine::WallClock::nowUtcMicros();
    if (action) action();
    const double elapsedSeconds =
        static_cast<double>(engine::WallClock::nowUtcMicros() - start) / 1e6;
    if (description.empty()) {
        ENGINE_LOG_DEV("Action Loss: ", elapsedSeconds, "s");
    } else {
        ENGINE_LOG_DEV(description, ": ", elapsedSeconds, "s");
    }
}
