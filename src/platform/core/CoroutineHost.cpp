#include "platform/core/CoroutineHost.h"

#include <algorithm>
#include <utility>

#include "platform/core/Scheduler.h"

namespace engine {

CoroutineHost::~CoroutineHost() {
    stopAll();
}

RoutineHandle CoroutineHost::start(Routine routine, ObjectId owner) {
    std::erase_if(handles_, [](const RoutineHandle& handle) { return !handle.isRunning(); });
    Scheduler& routines = detail::engineRoutines();
    // Kept before the first step, which may already stop this host's routines.
    RoutineHandle handle = routines.enlist(std::move(routine), Segment::Update, {}, owner);
    if (handle.isRunning()) handles_.push_back(handle);
    routines.runFirstStep(handle);
    return handle;
}

void CoroutineHost::stop(const RoutineHandle& handle) {
    const auto found = std::find(handles_.begin(), handles_.end(), handle);
    if (found == handles_.end()) return;
    const RoutineHandle mine = *found;
    handles_.erase(found);
    mine.kill();
}

void CoroutineHost::stopAll() {
    // Taken out first: a frame's destructors may start or stop routines on this host.
    const std::vector<RoutineHandle> stopping = std::exchange(handles_, {});
    for (const RoutineHandle& handle : stopping) handle.kill();
}

std::size_t CoroutineHost::running() const {
    return static_cast<std::size_t>(
        std::count_if(handles_.begin(), handles_.end(),
                      [](const RoutineHandle& handle) { return handle.isRunning(); }));
}

namespace detail {

Scheduler& engineRoutines() {
    static Scheduler instance;
    return instance;
}

}  // namespace detail
}  // namespace engine
