#pragma once
// Routines: C++20 coroutines that a Scheduler resumes on the main thread.
//
//   engine::Routine blink(engine::ObjRef<Image> image, float period) {
//       while (true) {
//           co_await engine::WaitForSeconds(period);
//           ...
//       }
//   }
//   handle = engine::scheduler().start(blink(ref, 0.5f));
//
// Rules for writing one:
//   - Take parameters by value and never write a capturing coroutine lambda: references and
//     captures dangle after the first suspension.
//   - Name a lambda or braced temporary that owns something before the co_await that uses it
//     (`const auto ready = [state] {...}; co_await WaitUntil(ready);`): GCC 12 destroys such a
//     temporary of a co_await expression twice, the second time as it was before being moved
//     from, so a captured shared_ptr loses a reference it never had.
//   - Starting a routine runs its first step at once, inside the caller; later steps run in
//     the scheduler's passes, never in the frame in which the routine suspended (end-of-frame
//     waits excepted).
//   - An exception ends the routine that threw it (a parent awaiting it as a child gets it
//     rethrown); an uncaught one is logged by the scheduler.
//
// Waits, and the clock each one reads:
//   co_await WaitForSeconds(s)          game time (scaled; frozen at time scale 0)
//   co_await WaitForSecondsRealtime(s)  real time
//   co_await NextFrame()                the next pass of the routine's segment
//   co_await WaitForEndOfFrame()        the end-of-frame pass of this frame
//   co_await WaitUntil(pred)            until pred() is true, checked once a pass
//   co_await WaitWhile(pred)            while pred() is true, checked once a pass
//                                       (neither suspends when its end already holds; a
//                                       check that ends its own routine finishes first)
//   co_await handle                     until that routine ends; gives its RoutineResult
//                                       (Cancelled for a killed routine or an empty handle)
//   co_await childRoutine()             runs the child inside this routine (its waits are
//                                       this routine's) and goes on when it ends
// Time spent paused does not count toward a time wait.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "platform/core/Object.h"

namespace engine {

class Scheduler;
class Routine;
class RoutineHandle;

enum class RoutineResult : std::uint8_t { Finished, Cancelled, Failed };

struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
};
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
};
struct NextFrame {};
struct WaitForEndOfFrame {};
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> pred) : condition(std::move(pred)) {}
    std::function<bool()> condition;
};
struct WaitWhile {
    explicit WaitWhile(std::function<bool()> pred) : condition(std::move(pred)) {}
    std::function<bool()> condition;
};

namespace detail {

struct RoutinePromise;
using RoutineFrame = std::coroutine_handle<RoutinePromise>;

enum class WaitKind : std::uint8_t {
    NextFrame,
    GameTime,
    RealTime,
    EndOfFrame,
    Condition,
    Routine
};

struct RoutineState;

/// What a suspended routine waits for. Lives in the promise of the innermost frame.
struct RoutineWait {
    WaitKind kind = WaitKind::NextFrame;
    std::int64_t deadlineMicros = 0;  // GameTime and RealTime, in that clock
    std::int64_t frame =
        0;              // the frame it suspended in (EndOfFrame: the frame whose end it waits for)
    bool until = true;  // Condition: resume when condition() == until
    std::function<bool()> condition;
    std::shared_ptr<RoutineState> awaited;  // Routine
};

/// The record of one started routine (its root frame and any nested children). The frame
/// belongs to the scheduler's list; handles share this record only to read its outcome.
struct RoutineState {
    RoutineFrame root;
    RoutineFrame leaf;  // the innermost frame, the one to resume
    std::function<bool()> alive;
    ObjectId guarded;  // an object whose destruction waits while this routine runs
    Scheduler* owner = nullptr;
    std::uint64_t sequence = 0;
    RoutineResult result = RoutineResult::Finished;
    std::uint8_t segment = 0;
    bool started = false;  // its first step has run
    bool paused = false;
    bool killRequested = false;
    bool running = false;
    bool ended = false;
};

struct SuspendUnless {
    bool ready;
    bool await_ready() const noexcept { return ready; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
};

struct ChildAwaiter;
struct HandleAwaiter;

struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(RoutineFrame frame) const noexcept;
    void await_resume() const noexcept {}
};

struct RoutinePromise {
    RoutineState* state = nullptr;
    RoutineFrame parent;
    RoutineWait wait;
    std::exception_ptr failure;

    Routine get_return_object() noexcept;
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept { failure = std::current_exception(); }

    SuspendUnless await_transform(WaitForSeconds wait);
    SuspendUnless await_transform(WaitForSecondsRealtime wait);
    SuspendUnless await_transform(NextFrame wait);
    SuspendUnless await_transform(WaitForEndOfFrame wait);
    SuspendUnless await_transform(WaitUntil wait);
    SuspendUnless await_transform(WaitWhile wait);
    ChildAwaiter await_transform(Routine child);
    HandleAwaiter await_transform(RoutineHandle handle);

private:
    void suspendOn(WaitKind kind);
};

}  // namespace detail

/// A routine not yet started: move-only, owns its frame until a scheduler (or a parent
/// routine's co_await) takes it. Destroying an unstarted routine destroys its frame.
class Routine {
public:
    using promise_type = detail::RoutinePromise;

    Routine() = default;
    explicit Routine(detail::RoutineFrame frame) : frame_(frame) {}
    Routine(Routine&& other) noexcept : frame_(std::exchange(other.frame_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(frame_); }
    detail::RoutineFrame frame() const { return frame_; }
    /// Hands the frame over; the caller now destroys it.
    detail::RoutineFrame release() { return std::exchange(frame_, {}); }

private:
    detail::RoutineFrame frame_;
};

/// A weak view of a started routine. Copyable; an empty handle is harmless to use.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<detail::RoutineState> state)
        : state_(std::move(state)) {}

    /// Ends the routine: a suspended one's frame is destroyed now (its locals' destructors run);
    /// the routine that is running stops at its next suspension. Its waiters get Cancelled.
    void kill() const;
    /// A paused routine is not resumed and its time waits stand still; resume() undoes it.
    void pause() const;
    void resume() const;

    /// Started and not ended (a paused routine is running).
    bool isRunning() const { return state_ && !state_->ended; }
    bool isPaused() const { return state_ && !state_->ended && state_->paused; }
    /// How it ended, once it has.
    std::optional<RoutineResult> result() const;

    bool empty() const { return !state_; }
    bool operator==(const RoutineHandle& other) const { return state_ == other.state_; }

private:
    friend struct detail::RoutinePromise;
    friend class Scheduler;
    std::shared_ptr<detail::RoutineState> state_;
};

namespace detail {

struct ChildAwaiter {
    Routine child;
    bool await_ready() const noexcept { return !child.valid(); }
    std::coroutine_handle<> await_suspend(RoutineFrame parent) noexcept;
    void await_resume();
    RoutineFrame childFrame() const { return child.frame(); }
};

struct HandleAwaiter {
    std::shared_ptr<RoutineState> awaited;
    bool await_ready() const noexcept { return !awaited || awaited->ended; }
    void await_suspend(RoutineFrame) const noexcept {}
    RoutineResult await_resume() const noexcept {
        return awaited && awaited->ended ? awaited->result : RoutineResult::Cancelled;
    }
};

}  // namespace detail
}  // namespace engine
