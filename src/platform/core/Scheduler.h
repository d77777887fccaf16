#pragma once
// The routine scheduler: owns the frames of the routines started on it and resumes them in
// segment passes, on the main thread.
//   - Update runs once a frame (frame step 5); SlowUpdate once every 1/7 s of game time
//     (frame step 8). A routine stays in the segment it was started in.
//   - Routines resume in start order; one started during a pass runs its first step at once
//     and joins the list after the pass.
//   - pauseAll() holds every routine started before it, without touching their own pause
//     flags: resumeAll() frees them, and a routine paused on its own stays paused. Routines
//     started while all are paused run.
//   - A routine started with a liveness predicate is checked before every resume and ends
//     (Cancelled) when the predicate says its object is gone.
// Cost per pass: one check per routine, no allocation.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Routine.h"

namespace engine {

enum class Segment : std::uint8_t { Update, SlowUpdate };

class Scheduler {
public:
    static constexpr std::int64_t kSlowUpdateIntervalMicros = 1'000'000 / 7;

    Scheduler();
    ~Scheduler();  // destroys every frame still held
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Takes the routine, runs its first step now and returns its handle. `alive`, when set,
    /// is checked before the first step and before every later resume.
    RoutineHandle start(Routine routine, Segment segment = Segment::Update,
                        std::function<bool()> alive = {});

    /// start() in two halves, for owners that track their routines: the routine is listed
    /// (and can be killed) before its first step, which runFirstStep must then run at once.
    /// `guarded` names an object that must outlive each step (the component's own object):
    /// DestroyImmediate of it during a step waits for the end of the frame.
    RoutineHandle enlist(Routine routine, Segment segment = Segment::Update,
                         std::function<bool()> alive = {}, ObjectId guarded = {});
    void runFirstStep(const RoutineHandle& handle);

    void pauseAll();
    void resumeAll();
    bool allPaused() const { return allPaused_; }

    /// Kills every routine (suspended frames are destroyed now).
    void killAll();
    /// killAll(), and pause-all cleared (tests, shutdown). Not during a pass.
    void reset();

    /// One pass over a segment: resumes each routine whose wait is over.
    void runSegment(Segment segment);
    /// Resumes the routines waiting for the end of this frame.
    void runEndOfFrame();

    /// Routines started and not yet ended.
    std::size_t count() const;

private:
    friend class RoutineHandle;
    using StatePtr = std::shared_ptr<detail::RoutineState>;
    enum class Pass : std::uint8_t { Segment, EndOfFrame };

    void kill(detail::RoutineState& state);
    void step(detail::RoutineState& state, Pass pass);
    void resumeNow(detail::RoutineState& state);
    /// Runs a check of the routine (its liveness, its wait's condition) as a step runs: the
    /// frame holds the check, so a kill from inside it waits until it returns. Empty when the
    /// routine has ended.
    std::optional<bool> runCheck(detail::RoutineState& state, const std::function<bool()>& check);
    void end(detail::RoutineState& state, RoutineResult result);
    bool held(const detail::RoutineState& state) const;
    bool waitIsOver(detail::RoutineState& state, Pass pass);
    void holdTimeWait(detail::RoutineWait& wait, Segment segment) const;
    void endPass();
    void compact();

    struct SegmentList {
        std::vector<StatePtr> states;
        std::int64_t lastPassGameMicros = 0;
        std::int64_t lastPassRealMicros = 0;
        std::int64_t passGameDelta = 0;
        std::int64_t passRealDelta = 0;
    };
    static constexpr std::size_t kSegments = 2;
    SegmentList segments_[kSegments];
    std::vector<StatePtr> pending_;  // started during a pass
    std::uint64_t nextSequence_ = 1;
    std::uint64_t pauseAllBefore_ = 0;  // routines with a lower sequence are held while allPaused_
    int passDepth_ = 0;
    bool allPaused_ = false;
    bool compactDue_ = false;
};

/// The game's scheduler (the engine routines of components run on a separate one, untouched
/// by pauseAll).
Scheduler& scheduler();

}  // namespace engine
