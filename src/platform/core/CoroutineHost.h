#pragma once
// The engine routines of one component (a Behaviour holds one and forwards StartCoroutine,
// StopCoroutine and StopAllCoroutines to it). They run on the engine's own scheduler, in the
// update phase after the game scheduler and the millisecond tasks, and are not affected by
// Scheduler::pauseAll. The owner calls stopAll() when the component is disabled or flagged
// for destruction; destroying the host destroys the frames it still holds, synchronously.

#include <cstddef>
#include <vector>

#include "platform/core/Routine.h"

namespace engine {

class Scheduler;

class CoroutineHost {
public:
    CoroutineHost() = default;
    ~CoroutineHost();
    CoroutineHost(const CoroutineHost&) = delete;
    CoroutineHost& operator=(const CoroutineHost&) = delete;

    /// Runs the routine's first step now; later steps run once a frame in the update phase.
    /// `owner` (the component's object) outlives every step: see Scheduler::enlist.
    RoutineHandle start(Routine routine, ObjectId owner = {});
    /// Kills the routine if this host started it; a handle of another host is ignored.
    void stop(const RoutineHandle& handle);
    void stopAll();

    /// Routines of this host that have not ended.
    std::size_t running() const;

private:
    std::vector<RoutineHandle> handles_;
};

namespace detail {
/// The scheduler of component routines.
Scheduler& engineRoutines();
}  // namespace detail

}  // namespace engine
