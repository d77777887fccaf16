#pragma once
// Millisecond tasks: C++20 coroutines on the main thread that wait on real-time millisecond
// timers or for one frame, drained once a frame in the update phase. Unlike routines they are
// not paused by Scheduler::pauseAll and do not follow the time scale.
//
//   engine::Task fadeIn(engine::ObjRef<Image> image, engine::CancelToken cancel) {
//       co_await engine::delay(250, cancel);   // throws TaskCancelled if cancelled
//       co_await engine::yieldFrame();
//   }
//   engine::tasks().run(fadeIn(ref, source.token()), [ref] { return ref.alive(); });
//
//   - A task runs its first step inside run() (or inside the co_await of a parent task).
//   - Timers are ordered by (deadline, creation order); a drain resumes every timer that is
//     due, however late the frame.
//   - Cancelling a token fails the waits that use it at the next drain, never inside
//     cancel(): the wait throws TaskCancelled.
//   - Every top-level task names its owner's liveness; when it reports the owner gone, the
//     task's frame is destroyed at the next drain (its locals' destructors run).
//   - The same coroutine rules as routines: parameters by value, no capturing lambdas.
//   - An uncaught exception ends the task; one other than TaskCancelled is logged.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/Routine.h"

namespace engine {

class Task;
class TaskRunner;

/// What a cancelled wait throws inside the task.
struct TaskCancelled : std::exception {
    const char* what() const noexcept override { return "task cancelled"; }
};

class CancelToken {
public:
    CancelToken() = default;  // never cancelled
    bool cancelled() const { return flag_ && *flag_; }

private:
    friend class CancelSource;
    explicit CancelToken(std::shared_ptr<const bool> flag) : flag_(std::move(flag)) {}
    std::shared_ptr<const bool> flag_;
};

class CancelSource {
public:
    CancelSource() : flag_(std::make_shared<bool>(false)) {}
    /// Waits using this source's tokens fail at the next drain.
    void cancel() const { *flag_ = true; }
    bool cancelled() const { return *flag_; }
    CancelToken token() const { return CancelToken(flag_); }

private:
    std::shared_ptr<bool> flag_;
};

enum class TaskResult : std::uint8_t { Finished, Cancelled, Failed };

struct TaskDelay {
    int milliseconds;
    CancelToken token;
};
struct TaskYield {
    CancelToken token;
};
struct TaskWhenAll {
    std::vector<Task> tasks;
};

/// Waits `milliseconds` of real time (0 or less does not suspend).
inline TaskDelay delay(int milliseconds, CancelToken token = {}) {
    return {milliseconds, std::move(token)};
}
/// Waits until the next frame's drain.
inline TaskYield yieldFrame(CancelToken token = {}) {
    return {std::move(token)};
}
/// Starts every task now and waits until all have ended; then rethrows the first failure.
TaskWhenAll whenAll(std::vector<Task> tasks);

namespace detail {

struct TaskPromise;
using TaskFrame = std::coroutine_handle<TaskPromise>;
struct TaskState;

/// The children of one whenAll and the parent waiting for them.
struct TaskJoin {
    std::size_t remaining = 0;
    std::exception_ptr firstFailure;
    std::weak_ptr<TaskState> parent;
    bool parentWaiting = false;
};

enum class TaskWaitKind : std::uint8_t { None, Delay, Yield, Join };

struct TaskWait {
    TaskWaitKind kind = TaskWaitKind::None;
    std::int64_t frame = 0;  // the frame in which the task suspended
    CancelToken token;
    bool cancelled = false;  // set by the drain; the wait then throws
};

struct TaskState : std::enable_shared_from_this<TaskState> {
    TaskFrame root;
    TaskFrame leaf;
    std::function<bool()> ownerAlive;
    TaskRunner* runner = nullptr;
    std::shared_ptr<TaskJoin> join;  // set for a child of whenAll
    std::uint64_t waitId = 0;        // bumped at every suspension; older timers are stale
    TaskResult result = TaskResult::Finished;
    bool ended = false;
};

struct TaskFinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(TaskFrame frame) const noexcept;
    void await_resume() const noexcept {}
};

struct TaskWaitAwaiter {
    TaskPromise* promise;
    std::int64_t delayMicros;  // Delay only
    bool await_ready() const;
    void await_suspend(TaskFrame frame) const;
    void await_resume() const;
};

struct TaskChildAwaiter;
struct TaskJoinAwaiter;

struct TaskPromise {
    TaskState* state = nullptr;
    TaskFrame parent;
    TaskWait wait;
    std::exception_ptr failure;

    Task get_return_object() noexcept;
    std::suspend_always initial_suspend() const noexcept { return {}; }
    TaskFinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept { failure = std::current_exception(); }

    TaskWaitAwaiter await_transform(TaskDelay request);
    TaskWaitAwaiter await_transform(TaskYield request);
    TaskJoinAwaiter await_transform(TaskWhenAll request);
    TaskChildAwaiter await_transform(Task child);
};

}  // namespace detail

/// A task not yet started; move-only, owns its frame until run() or a parent's co_await.
class Task {
public:
    using promise_type = detail::TaskPromise;

    Task() = default;
    explicit Task(detail::TaskFrame frame) : frame_(frame) {}
    Task(Task&& other) noexcept : frame_(std::exchange(other.frame_, {})) {}
    Task& operator=(Task&& other) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task();

    bool valid() const { return static_cast<bool>(frame_); }
    detail::TaskFrame frame() const { return frame_; }
    detail::TaskFrame release() { return std::exchange(frame_, {}); }

private:
    detail::TaskFrame frame_;
};

/// Reads the outcome of a top-level task.
class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(std::shared_ptr<const detail::TaskState> state)
        : state_(std::move(state)) {}
    bool done() const { return !state_ || state_->ended; }
    std::optional<TaskResult> result() const;

private:
    std::shared_ptr<const detail::TaskState> state_;
};

class TaskRunner {
public:
    TaskRunner() = default;
    ~TaskRunner();  // destroys every frame still held
    TaskRunner(const TaskRunner&) = delete;
    TaskRunner& operator=(const TaskRunner&) = delete;

    /// Runs the task's first step now. `ownerAlive` is the owner's liveness (pass an empty
    /// function only for a task that truly belongs to nobody).
    TaskHandle run(Task task, std::function<bool()> ownerAlive);

    /// Once a frame: owner deaths and cancellations, then one-frame yields, in start order;
    /// then due timers by (deadline, creation order).
    void drain();

    /// Ends every task (frames destroyed now).
    void reset();

    /// Tasks started and not yet ended (children of whenAll included).
    std::size_t count() const;

private:
    friend struct detail::TaskWaitAwaiter;
    friend struct detail::TaskJoinAwaiter;
    using StatePtr = std::shared_ptr<detail::TaskState>;

    struct Timer {
        std::int64_t deadlineMicros;
        std::uint64_t sequence;
        std::uint64_t waitId;
        StatePtr state;
    };
    struct Later {
        bool operator()(const Timer& a, const Timer& b) const {
            return a.deadlineMicros != b.deadlineMicros ? a.deadlineMicros > b.deadlineMicros
                                                        : a.sequence > b.sequence;
        }
    };

    StatePtr enlist(Task task, std::function<bool()> ownerAlive,
                    std::shared_ptr<detail::TaskJoin> join);
    void addTimer(detail::TaskState& state, std::int64_t deadlineMicros);
    void scan(detail::TaskState& state);
    void resumeNow(detail::TaskState& state);
    void end(detail::TaskState& state, TaskResult result, std::exception_ptr failure);
    void compact();

    std::vector<StatePtr> tasks_;
    std::vector<StatePtr> pending_;  // started during a drain
    std::vector<Timer> timers_;      // a min-heap under Later
    std::uint64_t nextTimerSequence_ = 0;
    int drainDepth_ = 0;
    bool compactDue_ = false;
};

/// The runner the frame loop drains.
TaskRunner& tasks();

/// Runs `action` after `seconds` of game time, as a routine on the game scheduler (so pauseAll
/// holds it); `alive`, when set, cancels it once its object is gone.
RoutineHandle callDelayed(float seconds, std::function<void()> action,
                          std::function<bool()> alive = {});

namespace detail {

struct TaskChildAwaiter {
    Task child;
    bool await_ready() const noexcept { return !child.valid(); }
    std::coroutine_handle<> await_suspend(TaskFrame parent) noexcept;
    void await_resume();
};

struct TaskJoinAwaiter {
    TaskPromise* promise;
    std::vector<Task> children;
    std::shared_ptr<TaskJoin> join;
    bool await_ready() const noexcept { return children.empty(); }
    bool await_suspend(TaskFrame frame);
    void await_resume();
};

}  // namespace detail
}  // namespace engine
