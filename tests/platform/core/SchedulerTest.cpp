#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FrameStepper.h"
#include "platform/core/CoroutineHost.h"
#include "platform/core/RoutinePhases.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Time.h"

namespace {

using engine::Routine;
using engine::RoutineHandle;
using engine::RoutineResult;
using engine::Segment;
using engine::Time;

class SchedulerTest : public frame_stepper::FrameTest {
protected:
    engine::Scheduler& scheduler = engine::scheduler();
};

// Counts destructions, to show a frame's locals were destroyed.
struct Guard {
    int* destroyed;
    ~Guard() { ++*destroyed; }
};

Routine counts(int* steps) {
    while (true) {
        ++*steps;
        co_await engine::NextFrame();
    }
}

Routine guardedForever(int* destroyed) {
    const Guard guard{destroyed};
    co_await engine::WaitUntil([] { return false; });
}

Routine guardedChild(int* destroyed) {
    const Guard guard{destroyed};
    co_await engine::WaitForSeconds(100.0f);
}

Routine guardedParent(int* destroyed) {
    const Guard guard{destroyed};
    co_await guardedChild(destroyed);
}

TEST_F(SchedulerTest, KillDestroysASuspendedFrameAtOnceWithNestedChildren) {
    int destroyed = 0;
    const RoutineHandle single = scheduler.start(guardedForever(&destroyed));
    const RoutineHandle nested = scheduler.start(guardedParent(&destroyed));
    frame_stepper::steps(2);
    EXPECT_EQ(destroyed, 0);
    single.kill();
    EXPECT_EQ(destroyed, 1);
    nested.kill();
    EXPECT_EQ(destroyed, 3);  // parent and the child it was waiting on
    EXPECT_FALSE(single.isRunning());
    EXPECT_EQ(nested.result(), RoutineResult::Cancelled);
    EXPECT_EQ(scheduler.count(), 0u);
    single.kill();  // again: harmless
    frame_stepper::step();
}

Routine killsItself(std::shared_ptr<RoutineHandle> self, std::vector<std::string>* trace,
                    int* destroyed) {
    const Guard guard{destroyed};
    co_await engine::NextFrame();
    self->kill();
    trace->push_back("after kill");  // still runs: the frame goes at the next suspension
    co_await engine::NextFrame();
    trace->push_back("never");
}

TEST_F(SchedulerTest, RoutineThatKillsItselfStopsAtItsNextSuspension) {
    auto self = std::make_shared<RoutineHandle>();
    std::vector<std::string> trace;
    int destroyed = 0;
    *self = scheduler.start(killsItself(self, &trace, &destroyed));
    frame_stepper::step();
    EXPECT_EQ(trace, (std::vector<std::string>{"after kill"}));
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(self->result(), RoutineResult::Cancelled);
    frame_stepper::steps(2);
    EXPECT_EQ(trace.size(), 1u);
}

Routine waitsSeconds(float seconds, std::optional<std::int64_t>* resumedAt) {
    co_await engine::WaitForSeconds(seconds);
    *resumedAt = Time::frameCount();
}

TEST_F(SchedulerTest, PausedRoutineIsNotResumedAndItsWaitStandsStill) {
    std::optional<std::int64_t> resumedAt;
    const RoutineHandle handle = scheduler.start(waitsSeconds(0.1f, &resumedAt));  // five frames
    frame_stepper::steps(2);
    handle.pause();
    EXPECT_TRUE(handle.isPaused());
    frame_stepper::steps(10);
    EXPECT_FALSE(resumedAt);
    EXPECT_TRUE(handle.isRunning());
    handle.resume();
    frame_stepper::steps(2);
    EXPECT_FALSE(resumedAt);  // three frames of the wait were left
    frame_stepper::step();
    EXPECT_EQ(resumedAt, 15);
}

TEST_F(SchedulerTest, PauseAllIsItsOwnFlag) {
    int before = 0, ownPause = 0, duringPause = 0;
    const RoutineHandle a = scheduler.start(counts(&before));
    const RoutineHandle c = scheduler.start(counts(&ownPause));
    c.pause();
    frame_stepper::step();
    EXPECT_EQ(before, 2);

    scheduler.pauseAll();
    const RoutineHandle d = scheduler.start(counts(&duringPause));
    frame_stepper::steps(3);
    EXPECT_EQ(before, 2);       // held
    EXPECT_EQ(duringPause, 4);  // started while all were paused: runs

    scheduler.resumeAll();
    frame_stepper::steps(2);
    EXPECT_EQ(before, 4);
    EXPECT_EQ(ownPause, 1);  // paused on its own: still paused
    EXPECT_EQ(duringPause, 6);

    scheduler.pauseAll();  // a second pause-all covers everything started before it
    frame_stepper::step();
    EXPECT_EQ(before, 4);
    EXPECT_EQ(duringPause, 6);
    scheduler.resumeAll();
    c.resume();
    frame_stepper::step();
    EXPECT_EQ(before, 5);
    EXPECT_EQ(ownPause, 2);
    EXPECT_EQ(duringPause, 7);
}

Routine waitResult(RoutineHandle awaited, std::optional<RoutineResult>* result) {
    *result = co_await awaited;
}

TEST_F(SchedulerTest, BoundRoutineEndsOnceItsObjectIsGone) {
    auto objectAlive = std::make_shared<bool>(true);
    const auto alive = [objectAlive] { return *objectAlive; };
    int steps = 0, destroyed = 0;
    const RoutineHandle bound = scheduler.start(counts(&steps), Segment::Update, alive);
    const RoutineHandle guarded =
        scheduler.start(guardedChild(&destroyed), Segment::Update, alive);  // waits on time
    std::optional<RoutineResult> waiterSaw;
    scheduler.start(waitResult(bound, &waiterSaw));
    frame_stepper::steps(2);
    EXPECT_EQ(steps, 3);

    *objectAlive = false;
    frame_stepper::step();
    EXPECT_EQ(steps, 3);  // checked before the resume, not after
    EXPECT_EQ(bound.result(), RoutineResult::Cancelled);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(guarded.result(), RoutineResult::Cancelled);
    EXPECT_EQ(waiterSaw, RoutineResult::Cancelled);

    // Bound to an object already gone: the first step never runs.
    int never = 0;
    const RoutineHandle late = scheduler.start(counts(&never), Segment::Update, alive);
    EXPECT_EQ(never, 0);
    EXPECT_EQ(late.result(), RoutineResult::Cancelled);
}

Routine traced(std::vector<std::string>* trace, std::string name) {
    while (true) {
        trace->push_back(name);
        co_await engine::NextFrame();
    }
}

Routine startsAnother(std::vector<std::string>* trace) {
    trace->push_back("starter");
    co_await engine::NextFrame();
    trace->push_back("starter");
    engine::scheduler().start(traced(trace, "started"));
    trace->push_back("starter after start");
    co_await engine::NextFrame();
}

TEST_F(SchedulerTest, RoutinesResumeInStartOrderAndOneStartedInAPassWaitsForTheNext) {
    std::vector<std::string> trace;
    scheduler.start(traced(&trace, "a"));
    scheduler.start(startsAnother(&trace));
    scheduler.start(traced(&trace, "b"));
    trace.clear();
    frame_stepper::step();
    EXPECT_EQ(trace,
              (std::vector<std::string>{"a", "starter", "started", "starter after start", "b"}));
    trace.clear();
    frame_stepper::step();
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "b", "started"}));
}

TEST_F(SchedulerTest, SlowSegmentTicksEverySeventhOfAGameSecondAtMostOnceAFrame) {
    struct Case {
        const char* name;
        float scale;
        std::int64_t stepMicros;
        int frames;
        int thenShortFrames;  // of 20 ms
        int expectedTicks;
    };
    const Case cases[] = {
        {"one second", 1.0f, 20'000, 50, 0, 7},
        {"half scale", 0.5f, 20'000, 50, 0, 3},
        {"frozen", 0.0f, 20'000, 50, 0, 0},
        {"one long hitch", 1.0f, 500'000, 1, 0, 1},
        {"many hitches", 1.0f, 500'000, 4, 0, 4},
        {"missed ticks are not replayed", 1.0f, 500'000, 1, 7, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::routines::reset();
        engine::clock::reset();
        Time::setTimeScale(c.scale);
        int steps = 0, updateSteps = 0;
        scheduler.start(counts(&steps), Segment::SlowUpdate);
        scheduler.start(counts(&updateSteps));
        frame_stepper::steps(c.frames, c.stepMicros);
        frame_stepper::steps(c.thenShortFrames);
        EXPECT_EQ(steps - 1, c.expectedTicks);
        EXPECT_EQ(updateSteps - 1, c.frames + c.thenShortFrames);
    }
}

Routine waitsRealtime(float seconds, std::optional<std::int64_t>* resumedAt) {
    co_await engine::WaitForSecondsRealtime(seconds);
    *resumedAt = Time::frameCount();
}

TEST_F(SchedulerTest, HalfSecondHitchAdvancesRealWaitsFullyAndGameWaitsByTheClamp) {
    std::optional<std::int64_t> game, real;
    scheduler.start(waitsSeconds(0.4f, &game));
    scheduler.start(waitsRealtime(0.4f, &real));
    frame_stepper::step(500'000);
    EXPECT_EQ(real, 1);
    EXPECT_FALSE(game);
    frame_stepper::steps(4);  // 333 ms of game time plus four 20 ms frames passes 0.4 s
    EXPECT_EQ(game, 5);
}

class CoroutineHostTest : public frame_stepper::FrameTest {};

Routine stopsItsHost(engine::CoroutineHost* host, int* steps) {
    ++*steps;
    host->stopAll();  // as a component disabling itself in its routine's first step
    co_await engine::NextFrame();
    ++*steps;
}

TEST_F(CoroutineHostTest, StopsOnlyItsOwnRoutinesAndDestroysFramesWithTheHost) {
    int destroyed = 0, steps = 0, hostSteps = 0;
    const RoutineHandle foreign = engine::scheduler().start(counts(&steps));
    {
        engine::CoroutineHost host;
        const RoutineHandle first = host.start(guardedForever(&destroyed));
        host.start(guardedForever(&destroyed));
        host.start(counts(&hostSteps));
        EXPECT_EQ(host.running(), 3u);
        host.stop(foreign);
        EXPECT_TRUE(foreign.isRunning());
        host.stop(first);
        EXPECT_EQ(destroyed, 1);
        EXPECT_EQ(host.running(), 2u);

        engine::scheduler().pauseAll();  // the game's pause does not hold engine routines
        frame_stepper::steps(2);
        EXPECT_EQ(hostSteps, 3);
        engine::scheduler().resumeAll();
    }
    EXPECT_EQ(destroyed, 2);  // the host's destructor destroyed the remaining frames
    frame_stepper::step();
    EXPECT_EQ(hostSteps, 3);
    EXPECT_TRUE(foreign.isRunning());
}

TEST_F(CoroutineHostTest, StopAllDuringTheFirstStepStopsTheNewRoutine) {
    engine::CoroutineHost host;
    int steps = 0;
    const RoutineHandle handle = host.start(stopsItsHost(&host, &steps));
    EXPECT_EQ(handle.result(), RoutineResult::Cancelled);
    frame_stepper::steps(2);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(host.running(), 0u);
}

TEST_F(CoroutineHostTest, StopAllEndsEveryRoutineAndTheHostCanStartAgain) {
    engine::CoroutineHost host;
    int a = 0, b = 0;
    host.start(counts(&a));
    host.start(counts(&b));
    frame_stepper::step();
    host.stopAll();
    frame_stepper::steps(3);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(host.running(), 0u);
    host.start(counts(&a));
    frame_stepper::step();
    EXPECT_EQ(a, 4);
}

}  // namespace
