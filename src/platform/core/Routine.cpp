#include "platform/core/Routine.h"

#include <cmath>

#include "platform/core/Assert.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace engine {
namespace detail {
namespace {

// Seconds to whole microseconds; a negative or non-finite wait counts as 0 (one pass).
std::int64_t waitMicros(float seconds) {
    DATA_FAIL_IF(!std::isfinite(seconds), 0, "routine wait of ", seconds, " s treated as 0");
    return seconds > 0.0f ? std::llround(static_cast<double>(seconds) * 1e6) : 0;
}

}  // namespace

Routine RoutinePromise::get_return_object() noexcept {
    return Routine(RoutineFrame::from_promise(*this));
}

void RoutinePromise::suspendOn(WaitKind kind) {
    wait.kind = kind;
    wait.frame = Time::frameCount();
    wait.condition = nullptr;
    wait.awaited.reset();
}

SuspendUnless RoutinePromise::await_transform(WaitForSeconds request) {
    suspendOn(WaitKind::GameTime);
    wait.deadlineMicros = Time::timeMicros() + waitMicros(request.seconds);
    return {false};
}

SuspendUnless RoutinePromise::await_transform(WaitForSecondsRealtime request) {
    suspendOn(WaitKind::RealTime);
    wait.deadlineMicros = Time::realtimeMicros() + waitMicros(request.seconds);
    return {false};
}

SuspendUnless RoutinePromise::await_transform(NextFrame) {
    suspendOn(WaitKind::NextFrame);
    return {false};
}

SuspendUnless RoutinePromise::await_transform(WaitForEndOfFrame) {
    suspendOn(WaitKind::EndOfFrame);
    return {false};
}

SuspendUnless RoutinePromise::await_transform(WaitUntil request) {
    ENGINE_ASSERT(request.condition, "WaitUntil without a condition");
    if (!request.condition || request.condition()) return {true};
    suspendOn(WaitKind::Condition);
    wait.until = true;
    wait.condition = std::move(request.condition);
    return {false};
}

SuspendUnless RoutinePromise::await_transform(WaitWhile request) {
    ENGINE_ASSERT(request.condition, "WaitWhile without a condition");
    if (!request.condition || !request.condition()) return {true};
    suspendOn(WaitKind::Condition);
    wait.until = false;
    wait.condition = std::move(request.condition);
    return {false};
}

ChildAwaiter RoutinePromise::await_transform(Routine child) {
    return ChildAwaiter{std::move(child)};
}

HandleAwaiter RoutinePromise::await_transform(RoutineHandle handle) {
    const bool self = handle.state_ && handle.state_.get() == state;
    ENGINE_ASSERT(!self, "a routine cannot wait for itself");
    if (self) return HandleAwaiter{};
    suspendOn(WaitKind::Routine);
    wait.awaited = handle.state_;
    return HandleAwaiter{std::move(handle.state_)};
}

std::coroutine_handle<> FinalAwaiter::await_suspend(RoutineFrame frame) const noexcept {
    RoutinePromise& promise = frame.promise();
    if (!promise.parent) return std::noop_coroutine();
    promise.state->leaf = promise.parent;
    return promise.parent;
}

std::coroutine_handle<> ChildAwaiter::await_suspend(RoutineFrame parent) noexcept {
    const RoutineFrame frame = childFrame();
    RoutinePromise& promise = frame.promise();
    promise.parent = parent;
    promise.state = parent.promise().state;
    promise.state->leaf = frame;
    return frame;
}

void ChildAwaiter::await_resume() {
    if (!child.valid()) return;
    if (const std::exception_ptr failure = childFrame().promise().failure)
        std::rethrow_exception(failure);
}

}  // namespace detail

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (frame_) frame_.destroy();
        frame_ = std::exchange(other.frame_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (frame_) frame_.destroy();
}

}  // namespace engine
