#include "platform/core/RoutinePhases.h"

#include <cstdint>

#include "platform/core/CoroutineHost.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Tasks.h"
#include "platform/core/Time.h"

namespace engine::routines {
namespace {

std::int64_t slowAccumulatorMicros = 0;

}  // namespace

void runUpdatePhase() {
    scheduler().runSegment(Segment::Update);
    tasks().drain();
    detail::engineRoutines().runSegment(Segment::Update);
}

void runSlowPhase() {
    constexpr std::int64_t interval = Scheduler::kSlowUpdateIntervalMicros;
    slowAccumulatorMicros += Time::deltaTimeMicros();
    if (slowAccumulatorMicros < interval) return;
    // One tick a frame: after a hitch the ticks it spanned are dropped, not replayed.
    slowAccumulatorMicros = (slowAccumulatorMicros - interval) % interval;
    scheduler().runSegment(Segment::SlowUpdate);
}

void runEndOfFramePhase() {
    scheduler().runEndOfFrame();
    detail::engineRoutines().runEndOfFrame();
}

void reset() {
    scheduler().reset();
    tasks().reset();
    detail::engineRoutines().reset();
    slowAccumulatorMicros = 0;
}

}  // namespace engine::routines
