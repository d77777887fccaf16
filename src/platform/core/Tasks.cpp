/*
 * Drives coroutine tasks from their first step to their end. run() wraps a coroutine in a shared
 * state and resumes it; each co_await passes through await_transform, and a wait for time or a
 * frame is recorded in the promise, a delay also pushing a timer on a heap. drain() scans the
 * tasks for dead owners, cancelled tokens and finished one-frame waits, then resumes the due
 * timers. The state owns the root frame and tracks the leaf, the innermost frame, which is the one
 * to resume. end() destroys the root frame and wakes a whenAll parent once its last child is done.
 */
#include "platform/core/Tasks.h"

#include <algorithm>

#include "platform/core/Assert.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Time.h"

namespace engine {

using detail::TaskJoin;
using detail::TaskState;
using detail::TaskWait;
using detail::TaskWaitKind;

namespace {

// The type behind an exception_ptr is found by rethrowing it. The pointer must not be null, which
// resumeNow checks before calling.
bool isCancellation(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const TaskCancelled&) {
        return true;
    } catch (...) {
        return false;
    }
}

std::string describe(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

// Both parameters are values, so they live in the coroutine frame across the wait; a reference
// could outlive what the caller passed.
Routine delayedCall(float seconds, std::function<void()> action) {
    co_await WaitForSeconds(seconds);
    if (action) action();
}

}  // namespace

// Nothing starts here: the children run their first steps when the parent co_awaits the result, in
// TaskJoinAwaiter::await_suspend.
TaskWhenAll whenAll(std::vector<Task> tasks) {
    return {std::move(tasks)};
}

namespace detail {

Task TaskPromise::get_return_object() noexcept {
    return Task(TaskFrame::from_promise(*this));
}

// The wait is stored before the awaiter exists because await_ready reads it from the promise. The
// product is 64-bit: 3,000,000 ms gives 3,000,000,000 us, too large for a 32-bit int, and -5 ms
// gives 0.
TaskWaitAwaiter TaskPromise::await_transform(TaskDelay request) {
    wait = TaskWait{TaskWaitKind::Delay, Time::frameCount(), std::move(request.token), false};
    return {this, std::max(request.milliseconds, 0) * std::int64_t{1000}};
}

TaskWaitAwaiter TaskPromise::await_transform(TaskYield request) {
    wait = TaskWait{TaskWaitKind::Yield, Time::frameCount(), std::move(request.token), false};
    return {this, 0};
}

TaskJoinAwaiter TaskPromise::await_transform(TaskWhenAll request) {
    return {this, std::move(request.tasks), {}};
}

TaskChildAwaiter TaskPromise::await_transform(Task child) {
    return {std::move(child)};
}

bool TaskWaitAwaiter::await_ready() const {
    TaskWait& wait = promise->wait;
    // A token cancelled before the wait fails it without suspending.
    if (wait.token.cancelled()) wait.cancelled = true;
    return wait.cancelled || (wait.kind == TaskWaitKind::Delay && delayMicros == 0);
}

// The id is raised before the timer copies it, so timers of earlier waits no longer match. The
// deadline counts from the frame's clock reading: 250 ms begun at 1,000,000 us falls due at
// 1,250,000. A yield gets no timer; scan() finds it by frame number.
void TaskWaitAwaiter::await_suspend(TaskFrame) const {
    TaskState& state = *promise->state;
    ++state.waitId;
    if (promise->wait.kind == TaskWaitKind::Delay)
        state.runner->addTimer(state, Time::realtimeMicros() + delayMicros);
}

void TaskWaitAwaiter::await_resume() const {
    TaskWait& wait = promise->wait;
    // The flag is read before the wait is cleared, and the wait is cleared before the throw, so a
    // task that catches TaskCancelled carries on without the old wait.
    const bool cancelled = wait.cancelled;
    wait = TaskWait{};
    if (cancelled) throw TaskCancelled{};
}

std::coroutine_handle<> TaskFinalAwaiter::await_suspend(TaskFrame frame) const noexcept {
    TaskPromise& promise = frame.promise();
    // A root has no parent to continue, so control returns to resumeNow, which finds the frame
    // suspended at its end and can still read its failure. Otherwise the parent becomes the leaf
    // again and is resumed directly by the returned handle.
    if (!promise.parent) return std::noop_coroutine();
    promise.state->leaf = promise.parent;
    return promise.parent;
}

// The child joins its parent's state instead of getting its own, so one owner check and one wait
// id cover the whole chain. This awaiter sits in the parent's frame and keeps owning the child, so
// destroying the root frees every nested frame.
std::coroutine_handle<> TaskChildAwaiter::await_suspend(TaskFrame parent) noexcept {
    const TaskFrame frame = child.frame();
    TaskPromise& promise = frame.promise();
    promise.parent = parent;
    promise.state = parent.promise().state;
    promise.state->leaf = frame;
    return frame;
}

void TaskChildAwaiter::await_resume() {
    if (!child.valid()) return;
    if (const std::exception_ptr failure = child.frame().promise().failure)
        std::rethrow_exception(failure);
}

bool TaskJoinAwaiter::await_suspend(TaskFrame) {
    TaskState& state = *promise->state;
    TaskRunner& runner = *state.runner;
    join = std::make_shared<TaskJoin>();
    join->parent = state.weak_from_this();
    // Counted before any child runs, since a child that finishes in its first step already lowers
    // it in end(). With three children, one of them empty, it starts at 2; if both real ones
    // finish at once it reaches 0 and the parent goes on without suspending.
    join->remaining = static_cast<std::size_t>(std::count_if(
        children.begin(), children.end(), [](const Task& task) { return task.valid(); }));
    promise->wait = TaskWait{TaskWaitKind::Join, Time::frameCount(), {}, false};
    for (Task& child : children) {
        if (!child.valid()) continue;
        const auto childState = runner.enlist(std::move(child), state.ownerAlive, join);
        runner.resumeNow(*childState);
    }
    children.clear();
    if (join->remaining == 0) return false;
    // Set only after all children have started: until then end() must not queue the parent, which
    // has not yet decided to suspend.
    join->parentWaiting = true;
    ++state.waitId;
    return true;
}

// The join is null when there were no children, as await_suspend was then skipped. The failure
// kept is the first in order of ending, not of position in the list.
void TaskJoinAwaiter::await_resume() {
    promise->wait = TaskWait{};
    if (join && join->firstFailure) std::rethrow_exception(join->firstFailure);
}

}  // namespace detail

Task& Task::operator=(Task&& other) noexcept {
    if (this != &other) {
        if (frame_) frame_.destroy();
        frame_ = std::exchange(other.frame_, {});
    }
    return *this;
}

Task::~Task() {
    if (frame_) frame_.destroy();
}

// An empty handle has no result, although done() is true for it.
std::optional<TaskResult> TaskHandle::result() const {
    if (!state_ || !state_->ended) return std::nullopt;
    return state_->result;
}

TaskRunner::~TaskRunner() {
    reset();
}

TaskHandle TaskRunner::run(Task task, std::function<bool()> ownerAlive) {
    ENGINE_ASSERT(task.valid(), "running an empty task");
    if (!task.valid()) return {};
    const StatePtr state = enlist(std::move(task), std::move(ownerAlive), nullptr);
    // Checked after enlisting, so that a task whose owner is already gone runs no step but still
    // gives a handle that reports Cancelled.
    if (state->ownerAlive && !state->ownerAlive())
        end(*state, TaskResult::Cancelled, nullptr);
    else
        resumeNow(*state);
    return TaskHandle(state);
}

void TaskRunner::drain() {
    ENGINE_ASSERT(drainDepth_ == 0, "task drain inside a drain");
    if (drainDepth_ != 0) return;
    ++drainDepth_;
    // Additions go to pending_ during the drain, so this list neither grows nor moves here.
    for (std::size_t i = 0, n = tasks_.size(); i < n; ++i) {
        // The reference stays good while the task runs, even if it ends: ended states are only
        // marked here and leave the list in compact().
        TaskState& state = *tasks_[i];
        if (!state.ended) scan(state);
    }
    // Read once. A positive delay started in this loop is due at least 1000 us later, so it cannot
    // keep the loop going, while a whenAll parent queued at this very time is still picked up.
    const std::int64_t now = Time::realtimeMicros();
    while (!timers_.empty() && timers_.front().deadlineMicros <= now) {
        std::pop_heap(timers_.begin(), timers_.end(), Later{});
        // Taken off the heap before the resume, which may push timers and move the storage. The
        // copy also keeps the state alive.
        const Timer timer = std::move(timers_.back());
        timers_.pop_back();
        TaskState& state = *timer.state;
        if (state.ended || state.waitId != timer.waitId) continue;  // cancelled or superseded
        // Asked again because a task resumed earlier in this drain may have destroyed the owner
        // after the scan.
        if (state.ownerAlive && !state.ownerAlive())
            end(state, TaskResult::Cancelled, nullptr);
        else
            resumeNow(state);
    }
    --drainDepth_;
    compact();
}

void TaskRunner::reset() {
    ENGINE_ASSERT(drainDepth_ == 0, "task reset during a drain");
    if (drainDepth_ != 0) return;  // the drain still walks these lists
    // Repeated: the destructors of a frame's locals may start tasks of their own.
    while (!tasks_.empty() || !pending_.empty()) {
        std::vector<StatePtr> ending = std::exchange(tasks_, {});
        ending.insert(ending.end(), pending_.begin(), pending_.end());
        pending_.clear();
        for (const StatePtr& state : ending) end(*state, TaskResult::Cancelled, nullptr);
    }
    // Cleared last, since ending a child can queue a timer for its parent.
    timers_.clear();
    compactDue_ = false;
}

// Ended states stay in the lists until the next compact(), so they have to be filtered out.
std::size_t TaskRunner::count() const {
    const auto live = [](const StatePtr& state) { return !state->ended; };
    return static_cast<std::size_t>(std::count_if(tasks_.begin(), tasks_.end(), live) +
                                    std::count_if(pending_.begin(), pending_.end(), live));
}

TaskRunner::StatePtr TaskRunner::enlist(Task task, std::function<bool()> ownerAlive,
                                        std::shared_ptr<TaskJoin> join) {
    auto state = std::make_shared<TaskState>();
    // Ownership of the frame passes from the Task to the state, and end() gives it up.
    state->root = state->leaf = task.release();
    state->root.promise().state = state.get();
    state->ownerAlive = std::move(ownerAlive);
    state->runner = this;
    state->join = std::move(join);
    (drainDepth_ > 0 ? pending_ : tasks_).push_back(state);
    return state;
}

void TaskRunner::addTimer(TaskState& state, std::int64_t deadlineMicros) {
    timers_.push_back(
        Timer{deadlineMicros, nextTimerSequence_++, state.waitId, state.shared_from_this()});
    std::push_heap(timers_.begin(), timers_.end(), Later{});
}

void TaskRunner::scan(TaskState& state) {
    if (state.ownerAlive && !state.ownerAlive()) {
        end(state, TaskResult::Cancelled, nullptr);
        return;
    }
    TaskWait& wait = state.leaf.promise().wait;
    // A delay that is not cancelled is left to its timer, and a join to the end of its last child.
    const bool timed = wait.kind == TaskWaitKind::Delay || wait.kind == TaskWaitKind::Yield;
    if (timed && wait.token.cancelled()) {
        wait.cancelled = true;
        resumeNow(state);
    } else if (wait.kind == TaskWaitKind::Yield && Time::frameCount() > wait.frame) {
        // A task that yielded in frame 7 is passed over by a scan in frame 7 and resumed in frame
        // 8.
        resumeNow(state);
    }
}

void TaskRunner::resumeNow(TaskState& state) {
    state.leaf.resume();
    // The root is tested, not the leaf, because one resume can run through several nested frames.
    // The failure is copied out next, as end() destroys the promise that holds it.
    if (!state.root.done()) return;
    const std::exception_ptr failure = state.root.promise().failure;
    const TaskResult result = !failure                  ? TaskResult::Finished
                              : isCancellation(failure) ? TaskResult::Cancelled
                                                        : TaskResult::Failed;
    end(state, result, failure);
}

void TaskRunner::end(TaskState& state, TaskResult result, std::exception_ptr failure) {
    if (state.ended) return;
    // Marked first: destructors of the frame's locals may call back into the runner.
    state.ended = true;
    state.result = result;
    state.leaf = {};
    state.ownerAlive = nullptr;
    compactDue_ = true;
    const std::shared_ptr<TaskJoin> join = std::move(state.join);
    if (const detail::TaskFrame root = std::exchange(state.root, {})) root.destroy();

    if (!join) {
        if (result == TaskResult::Failed)
            log::error("task ended by an exception: ", describe(failure));
        return;
    }
    // A child of whenAll: its failure (or its cancellation) is the parent's to handle.
    if (!join->firstFailure && result != TaskResult::Finished)
        join->firstFailure = failure ? failure : std::make_exception_ptr(TaskCancelled{});
    // The last child queues its parent as a timer rather than resuming it from inside this call.
    // The weak pointer covers a parent that ended before its children.
    if (--join->remaining != 0 || !join->parentWaiting) return;
    if (const StatePtr parent = join->parent.lock(); parent && !parent->ended)
        addTimer(*parent, Time::realtimeMicros());  // resumed within this drain
}

void TaskRunner::compact() {
    if (compactDue_) {
        std::erase_if(tasks_, [](const StatePtr& state) { return state->ended; });
        compactDue_ = false;
    }
    // Appended after the older tasks, which keeps the scan in start order.
    for (StatePtr& state : pending_)
        if (!state->ended) tasks_.push_back(std::move(state));
    pending_.clear();
}

TaskRunner& tasks() {
    static TaskRunner instance;
    return instance;
}

RoutineHandle callDelayed(float seconds, std::function<void()> action,
                          std::function<bool()> alive) {
    return scheduler().start(delayedCall(seconds, std::move(action)), Segment::Update,
                             std::move(alive));
}

}  // namespace engine
