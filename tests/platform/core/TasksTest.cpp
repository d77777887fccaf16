#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "FrameStepper.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Tasks.h"
#include "platform/core/Time.h"
#include "support/LogCapture.h"

namespace {

using engine::CancelSource;
using engine::CancelToken;
using engine::Task;
using engine::TaskHandle;
using engine::TaskResult;
using engine::Time;

class TasksTest : public frame_stepper::FrameTest {
protected:
    engine::TaskRunner& runner = engine::tasks();
    // Tasks in these tests belong to an owner that stays alive unless a test says otherwise.
    std::shared_ptr<bool> ownerAlive = std::make_shared<bool>(true);
    std::function<bool()> owner() const {
        return [alive = ownerAlive] { return *alive; };
    }
};

using Trace = std::vector<std::string>;

Task delayed(Trace* trace, std::string name, int milliseconds) {
    co_await engine::delay(milliseconds);
    trace->push_back(name + "@" + std::to_string(Time::realtimeMicros() / 1000));
}

TEST_F(TasksTest, TimersFireByDeadlineThenCreationOrderEvenAfterAHitch) {
    Trace trace;
    runner.run(delayed(&trace, "c", 300), owner());
    runner.run(delayed(&trace, "a", 100), owner());
    runner.run(delayed(&trace, "b1", 200), owner());
    runner.run(delayed(&trace, "b2", 200), owner());
    frame_stepper::step(150'000);
    EXPECT_EQ(trace, (Trace{"a@150"}));
    frame_stepper::step(500'000);  // one long frame: every due timer, in order
    EXPECT_EQ(trace, (Trace{"a@150", "b1@650", "b2@650", "c@650"}));
    EXPECT_EQ(runner.count(), 0u);
}

TEST_F(TasksTest, DelaysFollowRealTimeNotTheScaleOrThePause) {
    Trace trace;
    Time::setTimeScale(0.0f);
    engine::scheduler().pauseAll();
    runner.run(delayed(&trace, "t", 100), owner());
    frame_stepper::steps(4);
    EXPECT_TRUE(trace.empty());
    frame_stepper::step();
    EXPECT_EQ(trace, (Trace{"t@100"}));
}

Task steps(Trace* trace) {
    trace->push_back("start");
    co_await engine::delay(0);  // does not suspend
    trace->push_back("after zero delay");
    co_await engine::yieldFrame();
    trace->push_back("frame " + std::to_string(Time::frameCount()));
    co_await engine::yieldFrame();
    trace->push_back("frame " + std::to_string(Time::frameCount()));
}

TEST_F(TasksTest, FirstStepRunsInRunAndYieldWaitsForTheNextFrame) {
    Trace trace;
    engine::clock::beginFrame(frame_stepper::kStepMicros);  // as if started from an Update
    const TaskHandle handle = runner.run(steps(&trace), owner());
    EXPECT_EQ(trace, (Trace{"start", "after zero delay"}));
    runner.drain();  // this frame's drain: the yield is for the next one
    EXPECT_EQ(trace.size(), 2u);
    frame_stepper::steps(2);
    EXPECT_EQ(trace, (Trace{"start", "after zero delay", "frame 2", "frame 3"}));
    EXPECT_EQ(handle.result(), TaskResult::Finished);
}

Task cancellable(Trace* trace, CancelToken token, bool catches) {
    try {
        co_await engine::delay(10'000, token);
        trace->push_back("delay ended");
    } catch (const engine::TaskCancelled&) {
        trace->push_back("cancelled at frame " + std::to_string(Time::frameCount()));
        if (!catches) throw;
    }
}

TEST_F(TasksTest, CancellationFailsTheWaitAtTheNextDrainNotInsideCancel) {
    Trace trace;
    const CancelSource source;
    testing_support::ScopedLogCapture log;
    const TaskHandle caught = runner.run(cancellable(&trace, source.token(), true), owner());
    const TaskHandle uncaught = runner.run(cancellable(&trace, source.token(), false), owner());
    frame_stepper::step();
    source.cancel();
    EXPECT_TRUE(trace.empty());
    EXPECT_FALSE(caught.done());
    frame_stepper::step();
    EXPECT_EQ(trace, (Trace{"cancelled at frame 2", "cancelled at frame 2"}));
    EXPECT_EQ(caught.result(), TaskResult::Finished);
    EXPECT_EQ(uncaught.result(), TaskResult::Cancelled);
    EXPECT_EQ(log.errors(), 0);  // a cancellation is not an error

    // A token cancelled before the wait fails it at once, without suspending.
    trace.clear();
    const TaskHandle late = runner.run(cancellable(&trace, source.token(), false), owner());
    EXPECT_EQ(trace, (Trace{"cancelled at frame 2"}));
    EXPECT_EQ(late.result(), TaskResult::Cancelled);
}

struct Guard {
    int* destroyed;
    ~Guard() { ++*destroyed; }
};

Task guardedWait(int* destroyed, int milliseconds) {
    const Guard guard{destroyed};
    co_await engine::delay(milliseconds);
}

TEST_F(TasksTest, TaskDiesWithItsOwnerAtTheNextDrain) {
    int destroyed = 0;
    const TaskHandle waiting = runner.run(guardedWait(&destroyed, 60'000), owner());
    const TaskHandle ownerless = runner.run(guardedWait(&destroyed, 60'000), {});
    frame_stepper::step();
    *ownerAlive = false;
    EXPECT_EQ(destroyed, 0);
    frame_stepper::step();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(waiting.result(), TaskResult::Cancelled);
    EXPECT_FALSE(ownerless.done());

    // Owner already gone: the task never starts.
    Trace trace;
    const TaskHandle late = runner.run(steps(&trace), owner());
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(late.result(), TaskResult::Cancelled);

    // The ownerless task's guard points at this frame's counter: end it while that lives.
    runner.reset();
    EXPECT_EQ(destroyed, 2);
}

Task failsAfter(int milliseconds, std::string message) {
    co_await engine::delay(milliseconds);
    throw std::runtime_error(message);
}

Task joinAll(Trace* trace, std::vector<Task>* children) {
    try {
        co_await engine::whenAll(std::move(*children));
        trace->push_back("all done at " + std::to_string(Time::realtimeMicros() / 1000));
    } catch (const std::exception& e) {
        trace->push_back(std::string("failed: ") + e.what() + " at " +
                         std::to_string(Time::realtimeMicros() / 1000));
    }
}

TEST_F(TasksTest, WhenAllWaitsForEveryTaskAndRethrowsTheFirstFailure) {
    struct Case {
        const char* name;
        bool withFailures;
        Trace expected;
    };
    const Case cases[] = {
        {"all succeed", false, {"c1@100", "c2@300", "all done at 300"}},
        {"two fail", true, {"c1@100", "c2@300", "failed: first at 300"}},
        {"nothing to wait for", false, {"all done at 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::routines::reset();
        engine::clock::reset();
        Trace trace;
        std::vector<Task> children;
        if (std::string(c.name) != "nothing to wait for") {
            children.push_back(delayed(&trace, "c2", 300));
            children.push_back(delayed(&trace, "c1", 100));
        }
        if (c.withFailures) {
            children.push_back(failsAfter(200, "second"));
            children.push_back(failsAfter(150, "first"));
        }
        testing_support::ScopedLogCapture log;
        const TaskHandle handle = runner.run(joinAll(&trace, &children), owner());
        frame_stepper::runFor(0.4, 50'000);
        EXPECT_EQ(trace, c.expected);
        EXPECT_EQ(handle.result(), TaskResult::Finished);
        EXPECT_EQ(log.errors(), 0);  // the parent handled the failures
    }
}

TEST_F(TasksTest, UncaughtFailureEndsTheTaskAndIsLogged) {
    testing_support::ScopedLogCapture log;
    Trace trace;
    const TaskHandle failing = runner.run(failsAfter(40, "broken table"), owner());
    const TaskHandle other = runner.run(delayed(&trace, "other", 60), owner());
    frame_stepper::steps(3);
    EXPECT_EQ(failing.result(), TaskResult::Failed);
    EXPECT_TRUE(log.contains("broken table"));
    EXPECT_EQ(other.result(), TaskResult::Finished);
}

TEST_F(TasksTest, DelayedActionRunsAfterGameSecondsAndRespectsItsBinding) {
    int calls = 0;
    auto alive = std::make_shared<bool>(true);
    engine::callDelayed(0.1f, [&calls] { ++calls; });
    const engine::RoutineHandle bound = engine::callDelayed(
        0.1f, [&calls] { calls += 100; }, [alive] { return *alive; });
    Time::setTimeScale(0.5f);
    frame_stepper::steps(9);
    EXPECT_EQ(calls, 0);
    *alive = false;
    frame_stepper::step();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(bound.result(), engine::RoutineResult::Cancelled);

    engine::callDelayed(0.02f, [&calls] { ++calls; });
    engine::scheduler().pauseAll();
    frame_stepper::steps(3);
    EXPECT_EQ(calls, 1);
    engine::scheduler().resumeAll();
    frame_stepper::step();
    EXPECT_EQ(calls, 1);  // the paused frames did not count toward its 20 ms
    frame_stepper::step();
    EXPECT_EQ(calls, 2);
}

}  // namespace
