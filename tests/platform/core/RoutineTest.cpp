#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "FrameStepper.h"
#include "platform/core/RoutinePhases.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Time.h"
#include "support/LogCapture.h"

namespace {

using engine::Routine;
using engine::RoutineHandle;
using engine::RoutineResult;
using engine::Time;

class RoutineTest : public frame_stepper::FrameTest {};

// Where a routine got to: the frame of each resume.
struct Probe {
    std::vector<std::int64_t> frames;
    std::int64_t startFrame = 0;
    void mark() { frames.push_back(Time::frameCount()); }
};

Routine waitSeconds(Probe* probe, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    probe->mark();
}
Routine waitRealtime(Probe* probe, float seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    probe->mark();
}
Routine waitNextFrame(Probe* probe) {
    co_await engine::NextFrame();
    probe->mark();
}
Routine waitUntilThirdFrame(Probe* probe) {
    co_await engine::WaitUntil([probe] { return Time::frameCount() >= probe->startFrame + 3; });
    probe->mark();
}
Routine waitWhileBeforeFourthFrame(Probe* probe) {
    co_await engine::WaitWhile([probe] { return Time::frameCount() < probe->startFrame + 4; });
    probe->mark();
}

struct WaitCase {
    const char* name;
    Routine (*make)(Probe*);
    float timeScale;
    std::int64_t framesUntilResume;  // -1: still waiting after 60 frames
};

TEST_F(RoutineTest, EachWaitResumesOnItsFrame) {
    // 20 ms frames: 0.1 s is five frames of game time at scale 1, ten at 0.5.
    const WaitCase cases[] = {
        {"seconds", [](Probe* p) { return waitSeconds(p, 0.1f); }, 1.0f, 5},
        {"seconds at half scale", [](Probe* p) { return waitSeconds(p, 0.1f); }, 0.5f, 10},
        {"seconds frozen at scale 0", [](Probe* p) { return waitSeconds(p, 0.1f); }, 0.0f, -1},
        {"zero seconds waits a frame", [](Probe* p) { return waitSeconds(p, 0.0f); }, 1.0f, 1},
        {"negative seconds waits a frame", [](Probe* p) { return waitSeconds(p, -3.0f); }, 1.0f, 1},
        {"realtime ignores scale 0", [](Probe* p) { return waitRealtime(p, 0.1f); }, 0.0f, 5},
        {"realtime ignores a fast scale", [](Probe* p) { return waitRealtime(p, 0.1f); }, 4.0f, 5},
        {"next frame", waitNextFrame, 0.0f, 1},
        {"wait until", waitUntilThirdFrame, 1.0f, 3},
        {"wait while", waitWhileBeforeFourthFrame, 1.0f, 4},
    };
    for (const WaitCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::routines::reset();
        engine::clock::reset();
        Time::setTimeScale(c.timeScale);
        frame_stepper::step();
        Probe probe;
        probe.startFrame = Time::frameCount();
        engine::scheduler().start(c.make(&probe));
        for (int i = 0; i < 60 && probe.frames.empty(); ++i) frame_stepper::step();
        if (c.framesUntilResume < 0) {
            EXPECT_TRUE(probe.frames.empty());
        } else {
            ASSERT_EQ(probe.frames.size(), 1u);
            EXPECT_EQ(probe.frames[0] - probe.startFrame, c.framesUntilResume);
        }
    }
}

TEST_F(RoutineTest, ScaleZeroFreezesGameWaitsUntilTheScaleReturns) {
    Probe game, real;
    engine::scheduler().start(waitSeconds(&game, 0.1f));
    engine::scheduler().start(waitRealtime(&real, 0.1f));
    Time::setTimeScale(0.0f);
    frame_stepper::runFor(1.0);
    EXPECT_TRUE(game.frames.empty());
    EXPECT_EQ(real.frames.size(), 1u);
    Time::setTimeScale(1.0f);
    frame_stepper::steps(5);
    EXPECT_EQ(game.frames.size(), 1u);
}

Routine twoSteps(std::vector<std::string>* trace) {
    trace->push_back("first");
    co_await engine::NextFrame();
    trace->push_back("second");
}

TEST_F(RoutineTest, FirstStepRunsInsideStartAndTheNextOnALaterFrame) {
    std::vector<std::string> trace;
    // Started inside a frame, before the update phase (as from a component's Update): the
    // second step must wait for the next frame, not run in this frame's pass.
    engine::clock::beginFrame(frame_stepper::kStepMicros);
    engine::scheduler().start(twoSteps(&trace));
    EXPECT_EQ(trace, (std::vector<std::string>{"first"}));
    engine::routines::runUpdatePhase();
    EXPECT_EQ(trace.size(), 1u);
    frame_stepper::step();
    EXPECT_EQ(trace, (std::vector<std::string>{"first", "second"}));
}

Routine endOfFrame(std::vector<std::string>* trace) {
    co_await engine::WaitForEndOfFrame();
    trace->push_back("end of frame " + std::to_string(Time::frameCount()));
    co_await engine::WaitForEndOfFrame();
    trace->push_back("end of frame " + std::to_string(Time::frameCount()));
}

TEST_F(RoutineTest, EndOfFrameWaitResumesInTheEndPhaseOfThatFrame) {
    std::vector<std::string> trace;
    engine::clock::beginFrame(frame_stepper::kStepMicros);
    engine::scheduler().start(endOfFrame(&trace));
    engine::routines::runUpdatePhase();
    engine::routines::runSlowPhase();
    EXPECT_TRUE(trace.empty());
    engine::routines::runEndOfFramePhase();
    EXPECT_EQ(trace, (std::vector<std::string>{"end of frame 1"}));
    // The second wait began in an end phase: it is the next frame's end it waits for.
    engine::routines::runEndOfFramePhase();
    EXPECT_EQ(trace.size(), 1u);
    frame_stepper::step();
    EXPECT_EQ(trace, (std::vector<std::string>{"end of frame 1", "end of frame 2"}));
}

Routine child(std::vector<std::string>* trace, bool fail) {
    trace->push_back("child start");
    co_await engine::NextFrame();
    if (fail) throw std::runtime_error("child broke");
    trace->push_back("child end");
}

Routine parent(std::vector<std::string>* trace, bool childFails) {
    trace->push_back("parent start");
    try {
        co_await child(trace, childFails);
        trace->push_back("parent after child");
    } catch (const std::runtime_error& e) {
        trace->push_back(std::string("parent caught ") + e.what());
    }
    co_await engine::NextFrame();
    trace->push_back("parent end");
}

TEST_F(RoutineTest, NestedChildRunsInlineAndPassesItsFailureUp) {
    struct Case {
        bool childFails;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {false, {"parent start", "child start", "child end", "parent after child", "parent end"}},
        {true, {"parent start", "child start", "parent caught child broke", "parent end"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> trace;
        testing_support::ScopedLogCapture log;
        const RoutineHandle handle = engine::scheduler().start(parent(&trace, c.childFails));
        EXPECT_EQ(trace.size(), 2u);  // both first steps ran inside start()
        frame_stepper::steps(3);
        EXPECT_EQ(trace, c.expected);
        EXPECT_EQ(handle.result(), RoutineResult::Finished);
        EXPECT_EQ(log.errors(), 0);
    }
}

Routine throwsOnSecondStep(int* steps) {
    ++*steps;
    co_await engine::NextFrame();
    ++*steps;
    throw std::runtime_error("bad reply");
}

Routine counts(int* steps) {
    while (true) {
        ++*steps;
        co_await engine::NextFrame();
    }
}

TEST_F(RoutineTest, ThrowingRoutineEndsAloneAndIsLogged) {
    testing_support::ScopedLogCapture log;
    int thrower = 0, other = 0;
    const RoutineHandle bad = engine::scheduler().start(throwsOnSecondStep(&thrower));
    const RoutineHandle good = engine::scheduler().start(counts(&other));
    frame_stepper::steps(4);
    EXPECT_EQ(thrower, 2);
    EXPECT_EQ(bad.result(), RoutineResult::Failed);
    EXPECT_TRUE(log.contains("bad reply"));
    EXPECT_EQ(other, 5);
    EXPECT_TRUE(good.isRunning());
}

Routine waitFor(RoutineHandle awaited, std::vector<RoutineResult>* results) {
    results->push_back(co_await awaited);
}

TEST_F(RoutineTest, AwaitingAHandleGivesHowItEnded) {
    Probe probe;
    std::vector<RoutineResult> results;
    const RoutineHandle finishing = engine::scheduler().start(waitSeconds(&probe, 0.05f));
    int steps = 0;
    const RoutineHandle killed = engine::scheduler().start(counts(&steps));
    engine::scheduler().start(waitFor(finishing, &results));
    engine::scheduler().start(waitFor(killed, &results));
    engine::scheduler().start(waitFor(RoutineHandle{}, &results));  // empty: at once
    EXPECT_EQ(results, (std::vector<RoutineResult>{RoutineResult::Cancelled}));
    killed.kill();
    frame_stepper::step();
    EXPECT_EQ(results,
              (std::vector<RoutineResult>{RoutineResult::Cancelled, RoutineResult::Cancelled}));
    frame_stepper::steps(3);
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[2], RoutineResult::Finished);
    // Already ended: no suspension at all.
    engine::scheduler().start(waitFor(finishing, &results));
    EXPECT_EQ(results.size(), 4u);
    EXPECT_EQ(results[3], RoutineResult::Finished);
}

}  // namespace
