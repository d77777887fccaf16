#include "platform/core/Scheduler.h"

#include "platform/core/GameObject.h"

#include <algorithm>
#include <exception>

#include "platform/core/Assert.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace engine {

using detail::RoutineState;
using detail::RoutineWait;
using detail::WaitKind;

namespace {

std::string describe(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace

Scheduler::Scheduler() {
    for (SegmentList& list : segments_) {
        list.lastPassGameMicros = Time::timeMicros();
        list.lastPassRealMicros = Time::realtimeMicros();
    }
}

Scheduler::~Scheduler() {
    killAll();
    for (SegmentList& list : segments_)
        for (const StatePtr& state : list.states) state->owner = nullptr;
    for (const StatePtr& state : pending_) state->owner = nullptr;
}

RoutineHandle Scheduler::start(Routine routine, Segment segment, std::function<bool()> alive) {
    RoutineHandle handle = enlist(std::move(routine), segment, std::move(alive));
    runFirstStep(handle);
    return handle;
}

RoutineHandle Scheduler::enlist(Routine routine, Segment segment, std::function<bool()> alive,
                                ObjectId guarded) {
    ENGINE_ASSERT(routine.valid(), "starting an empty routine");
    if (!routine.valid()) return {};

    auto state = std::make_shared<RoutineState>();
    state->root = state->leaf = routine.release();
    state->root.promise().state = state.get();
    state->alive = std::move(alive);
    state->guarded = guarded;
    state->owner = this;
    state->sequence = nextSequence_++;
    state->segment = static_cast<std::uint8_t>(segment);
    if (state->alive && !state->alive()) {
        end(*state, RoutineResult::Cancelled);
        return RoutineHandle(std::move(state));
    }
    (passDepth_ > 0 ? pending_ : segments_[state->segment].states).push_back(state);
    return RoutineHandle(std::move(state));
}

void Scheduler::runFirstStep(const RoutineHandle& handle) {
    RoutineState* const state = handle.state_.get();
    if (!state || state->ended) return;
    ENGINE_ASSERT(state->owner == this && !state->started,
                  "runFirstStep on a routine of another scheduler or one already stepped");
    if (state->owner != this || state->started) return;
    state->started = true;
    resumeNow(*state);
}

void Scheduler::pauseAll() {
    allPaused_ = true;
    pauseAllBefore_ = nextSequence_;
}

void Scheduler::resumeAll() {
    allPaused_ = false;
}

void Scheduler::killAll() {
    for (SegmentList& list : segments_)
        for (std::size_t i = 0; i < list.states.size(); ++i) kill(*list.states[i]);
    for (std::size_t i = 0; i < pending_.size(); ++i) kill(*pending_[i]);
}

void Scheduler::reset() {
    ENGINE_ASSERT(passDepth_ == 0, "scheduler reset during a pass");
    if (passDepth_ != 0) return;  // compacting would pull the list from under the pass
    killAll();
    allPaused_ = false;
    compact();
}

void Scheduler::runSegment(Segment segment) {
    ENGINE_ASSERT(passDepth_ == 0, "scheduler pass started inside a pass");
    if (passDepth_ != 0) return;
    SegmentList& list = segments_[static_cast<std::size_t>(segment)];
    list.passGameDelta = std::max<std::int64_t>(Time::timeMicros() - list.lastPassGameMicros, 0);
    list.passRealDelta =
        std::max<std::int64_t>(Time::realtimeMicros() - list.lastPassRealMicros, 0);
    list.lastPassGameMicros = Time::timeMicros();
    list.lastPassRealMicros = Time::realtimeMicros();

    ++passDepth_;
    // Additions go to pending_ during the pass, so the list neither grows nor moves here.
    for (std::size_t i = 0, n = list.states.size(); i < n; ++i) {
        RoutineState& state = *list.states[i];
        if (!state.ended) step(state, Pass::Segment);
    }
    endPass();
}

void Scheduler::runEndOfFrame() {
    ENGINE_ASSERT(passDepth_ == 0, "end-of-frame pass started inside a pass");
    if (passDepth_ != 0) return;
    ++passDepth_;
    for (SegmentList& list : segments_) {
        for (std::size_t i = 0, n = list.states.size(); i < n; ++i) {
            RoutineState& state = *list.states[i];
            if (state.ended || state.leaf.promise().wait.kind != WaitKind::EndOfFrame) continue;
            step(state, Pass::EndOfFrame);
            // Waiting for the end of a frame again from inside this pass means the next frame's.
            if (!state.ended && state.leaf.promise().wait.kind == WaitKind::EndOfFrame)
                state.leaf.promise().wait.frame = Time::frameCount() + 1;
        }
    }
    endPass();
}

std::size_t Scheduler::count() const {
    const auto live = [](const StatePtr& state) { return !state->ended; };
    std::size_t total =
        static_cast<std::size_t>(std::count_if(pending_.begin(), pending_.end(), live));
    for (const SegmentList& list : segments_)
        total +=
            static_cast<std::size_t>(std::count_if(list.states.begin(), list.states.end(), live));
    return total;
}

void Scheduler::kill(RoutineState& state) {
    if (state.ended) return;
    // The running routine's frame cannot be destroyed under it: it goes at its next suspension.
    if (state.running) {
        state.killRequested = true;
        return;
    }
    end(state, RoutineResult::Cancelled);
}

void Scheduler::step(RoutineState& state, Pass pass) {
    if (state.alive) {
        const std::optional<bool> alive = runCheck(state, state.alive);
        if (!alive || !*alive) {
            end(state, RoutineResult::Cancelled);
            return;
        }
    }
    if (held(state)) {
        if (pass == Pass::Segment)
            holdTimeWait(state.leaf.promise().wait, static_cast<Segment>(state.segment));
        return;
    }
    if (state.started && waitIsOver(state, pass)) resumeNow(state);
}

void Scheduler::resumeNow(RoutineState& state) {
    state.running = true;
    {
        const CallbackScope inCallback(state.guarded);
        state.leaf.resume();
    }
    state.running = false;
    if (!state.root.done()) {
        if (state.killRequested) end(state, RoutineResult::Cancelled);
        return;
    }
    if (const std::exception_ptr failure = state.root.promise().failure) {
        log::error("routine ", state.sequence, " ended by an exception: ", describe(failure));
        end(state, RoutineResult::Failed);
        return;
    }
    end(state, state.killRequested ? RoutineResult::Cancelled : RoutineResult::Finished);
}

void Scheduler::end(RoutineState& state, RoutineResult result) {
    if (state.ended) return;
    // Marked first: destructors of the frame's locals may call back into the scheduler.
    state.ended = true;
    state.result = result;
    state.leaf = {};
    state.alive = nullptr;
    compactDue_ = true;
    if (const detail::RoutineFrame root = std::exchange(state.root, {})) root.destroy();
}

std::optional<bool> Scheduler::runCheck(RoutineState& state, const std::function<bool()>& check) {
    struct Running {
        RoutineState& state;
        explicit Running(RoutineState& s) : state(s) { state.running = true; }
        ~Running() { state.running = false; }
    };
    bool answer = false;
    {
        const Running running(state);
        const CallbackScope inCallback(state.guarded);
        answer = check();
    }
    if (state.killRequested) end(state, RoutineResult::Cancelled);
    if (state.ended) return std::nullopt;
    return answer;
}

bool Scheduler::held(const RoutineState& state) const {
    return state.paused || (allPaused_ && state.sequence < pauseAllBefore_);
}

bool Scheduler::waitIsOver(RoutineState& state, Pass pass) {
    RoutineWait& wait = state.leaf.promise().wait;
    // Nothing resumes in the frame in which it suspended, except for the end of that frame.
    const bool laterFrame = Time::frameCount() > wait.frame;
    switch (wait.kind) {
        case WaitKind::EndOfFrame:
            return pass == Pass::EndOfFrame && wait.frame <= Time::frameCount();
        case WaitKind::NextFrame:
            return laterFrame;
        case WaitKind::GameTime:
            return laterFrame && Time::timeMicros() >= wait.deadlineMicros;
        case WaitKind::RealTime:
            return laterFrame && Time::realtimeMicros() >= wait.deadlineMicros;
        case WaitKind::Routine:
            return wait.awaited->ended;
        case WaitKind::Condition:
            if (!laterFrame) return false;
            try {
                const std::optional<bool> holds = runCheck(state, wait.condition);
                return holds && *holds == wait.until;  // `wait` is gone once the routine ended
            } catch (...) {
                log::error("routine ", state.sequence,
                           " wait condition threw: ", describe(std::current_exception()));
                end(state, RoutineResult::Failed);
                return false;
            }
    }
    return false;
}

void Scheduler::holdTimeWait(RoutineWait& wait, Segment segment) const {
    const SegmentList& list = segments_[static_cast<std::size_t>(segment)];
    if (wait.kind == WaitKind::GameTime) wait.deadlineMicros += list.passGameDelta;
    if (wait.kind == WaitKind::RealTime) wait.deadlineMicros += list.passRealDelta;
}

void Scheduler::endPass() {
    if (--passDepth_ == 0) compact();
}

void Scheduler::compact() {
    const auto ended = [](const StatePtr& state) { return state->ended; };
    if (compactDue_) {
        for (SegmentList& list : segments_) std::erase_if(list.states, ended);
        compactDue_ = false;
    }
    for (StatePtr& state : pending_)
        if (!state->ended) segments_[state->segment].states.push_back(std::move(state));
    pending_.clear();
}

Scheduler& scheduler() {
    static Scheduler instance;
    return instance;
}

void RoutineHandle::kill() const {
    if (state_ && state_->owner) state_->owner->kill(*state_);
}

void RoutineHandle::pause() const {
    if (state_) state_->paused = true;
}

void RoutineHandle::resume() const {
    if (state_) state_->paused = false;
}

std::optional<RoutineResult> RoutineHandle::result() const {
    if (!state_ || !state_->ended) return std::nullopt;
    return state_->result;
}

}  // namespace engine
