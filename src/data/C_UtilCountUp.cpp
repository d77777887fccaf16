#include <algorithm>
#include <cmath>
#include <limits>

#include "data/C_Util.h"
#include "platform/core/Routine.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

namespace {

/// Cut toward zero into the integer type, saturating where the value does not fit.
template <class Integer>
Integer cutToward0(double value) {
    constexpr auto lowest = static_cast<double>(std::numeric_limits<Integer>::lowest());
    constexpr auto highest = static_cast<double>(std::numeric_limits<Integer>::max());
    if (std::isnan(value)) return 0;
    if (value <= lowest) return std::numeric_limits<Integer>::lowest();
    if (value >= highest) return std::numeric_limits<Integer>::max();
    return static_cast<Integer>(value);
}

/// False when the text element is gone (logged in test builds).
bool writeAmount(const engine::ObjRef<engine::Text>& text, std::int64_t amount) {
    engine::Text* target = text.get();
    if (!target) {
        C_Util::DebugLog("count-up: its text element is gone", 2);
        return false;
    }
    target->setText(C_Util::formatMoneyByText(amount));
    return true;
}

// Frame time is summed in whole microseconds so the last step lands exactly on the duration.
engine::Routine countUp(engine::ObjRef<engine::Text> text, float start, float end, float duration,
                        engine::CancelToken token) {
    const auto durationMicros = static_cast<std::int64_t>(std::llround(double{duration} * 1e6));
    std::int64_t elapsedMicros = 0;
    while (elapsedMicros < durationMicros && !token.cancelled()) {
        const double factor = std::clamp(
            static_cast<double>(elapsedMicros) / static_cast<double>(durationMicros), 0.0, 1.0);
        const double value = double{start} + (double{end} - double{start}) * factor;
        if (!writeAmount(text, cutToward0<std::int32_t>(value))) co_return;
        co_await engine::NextFrame();
        elapsedMicros += engine::Time::deltaTimeMicros();
    }
    writeAmount(text, cutToward0<std::int64_t>(end));
}

}  // namespace

void C_Util::numTextEffect(engine::ObjRef<engine::Text> text, float start, float end,
                           float duration, engine::CancelToken token) {
    engine::scheduler().start(countUp(text, start, end, duration, std::move(token)));
}
