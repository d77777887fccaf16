#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "Probe.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/MainThread.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "support/AllocationCounter.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"

using engine::Engine;
using engine::FramePhase;
using engine::GameObject;
using probe::makeProbe;
using probe::Probe;
using Lines = std::vector<std::string>;

namespace {

class FrameOrder : public testing_support::EngineTest {
protected:
    testing_support::TraceRecorder trace;

    void addRecordingService(FramePhase phase, const std::string& name) {
        Engine::addService(phase, name, [this, name] { trace.add("service " + name); });
    }
};

engine::Routine recordResumes(testing_support::TraceRecorder* trace) {
    trace->add("routine first step");
    co_await engine::NextFrame{};
    trace->add("routine next frame");
    co_await engine::WaitForEndOfFrame{};
    trace->add("routine end of frame");
}

TEST_F(FrameOrder, OneFrameRunsEveryStepInContractOrder) {
    addRecordingService(FramePhase::DrainInbound, "socket");
    addRecordingService(FramePhase::DrainInbound, "http");
    addRecordingService(FramePhase::Animation, "animation");
    addRecordingService(FramePhase::Audio, "audio");
    addRecordingService(FramePhase::LayoutAndDraw, "draw");
    engine::SceneManager::registerScene("Extra", [] { makeProbe("D"); });

    Probe* a = makeProbe("A");
    Probe* c = makeProbe("C");
    a->onStart = [this](Probe& self) { self.StartCoroutine(recordResumes(&trace)); };
    a->onUpdate = [c](Probe& self) {
        if (self.updates != 1) return;
        makeProbe("B");
        engine::Destroy(c->gameObject());
        engine::SceneManager::loadScene("Extra", engine::LoadSceneMode::Additive);
    };
    engine::MainThread::post([this] { trace.add("posted"); });
    trace.clear();

    engine.step(2);
    // One line per step, as the contract reads.
    // clang-format off
    EXPECT_EQ(trace.lines(), (Lines{
                                 // frame 1
                                 "#1", "#2", "service socket", "service http", "posted",
                                 "#3", "3 Start A", "routine first step", "3 Start C",
                                 "#4", "4 Update A", "4 Awake B", "4 OnEnable B",
                                 "#5",
                                 "#6", "service animation",
                                 "#7", "7 LateUpdate A", "7 Start B",
                                 "#8",
                                 "#9", "service audio",
                                 "#10", "10 OnDisable C", "10 OnDestroy C",
                                 "#11", "11 Awake D", "11 OnEnable D",
                                 "#12", "service draw",
                                 // frame 2
                                 "#1", "#2", "service socket", "service http",
                                 "#3", "3 Start D",
                                 "#4", "4 Update A", "4 Update B", "4 Update D",
                                 "#5", "routine next frame",
                                 "#6", "service animation",
                                 "#7", "7 LateUpdate A", "7 LateUpdate B", "7 LateUpdate D",
                                 "#8",
                                 "#9", "service audio",
                                 "#10", "routine end of frame",
                                 "#11",
                                 "#12", "service draw",
                             }));
    // clang-format on
    EXPECT_EQ(Engine::currentPhase(), FramePhase::None);
}

TEST_F(FrameOrder, ServicesRunInRegistrationOrderAndSurviveOneThrowing) {
    testing_support::ScopedLogCapture log;
    Engine::addService(FramePhase::Audio, "first", [this] { trace.add("first"); });
    const auto broken = Engine::addService(FramePhase::Audio, "broken",
                                           [] { throw std::runtime_error("no device"); });
    Engine::addService(FramePhase::Audio, "last", [this] {
        trace.add("last");
        Engine::addService(FramePhase::Audio, "late",
                           [this] { trace.add("late"); });  // from the next frame
    });
    engine.step();
    EXPECT_TRUE(log.contains("exception in service 'broken': no device"));
    Engine::removeService(broken);
    trace.clear();
    engine.step();
    EXPECT_EQ(trace.lines(), (Lines{"#1", "#2", "#3", "#4", "#5", "#6", "#7", "#8", "#9", "first",
                                    "last", "late", "#10", "#11", "#12"}));

    testing_support::ScopedAssertCapture asserts;
    EXPECT_EQ(Engine::addService(FramePhase::Update, "misplaced", [] {}), 0u);
    EXPECT_EQ(asserts.count(), 1);
}

TEST_F(FrameOrder, PostedWorkFromAnotherThreadRunsOnTheNextFrameAndItsOwnPostsWaitOneMore) {
    std::vector<std::string> ran;
    std::thread worker([&ran] {
        for (int i = 0; i < 3; ++i) {
            engine::MainThread::post([&ran, i] {
                ran.push_back("work " + std::to_string(i));
                if (i == 2) engine::MainThread::post([&ran] { ran.push_back("follow-up"); });
            });
        }
    });
    worker.join();
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(engine::MainThread::pendingCount(), 3u);
    engine.step();
    EXPECT_EQ(ran, (std::vector<std::string>{"work 0", "work 1", "work 2"}));
    engine.step();
    EXPECT_EQ(ran.back(), "follow-up");
    EXPECT_EQ(engine::MainThread::pendingCount(), 0u);
}

TEST_F(FrameOrder, HarnessStepsWholeFixedFramesThroughTheClock) {
    engine.step(2);
    EXPECT_EQ(engine::Time::frameCount(), 2);
    engine.runFor(0.05);  // 20 ms frames: three more reach 50 ms
    EXPECT_EQ(engine::Time::frameCount(), 5);
    EXPECT_EQ(engine::Time::timeMicros(), 5 * testing_support::EngineHarness::kFrameMicros);
}

TEST_F(FrameOrder, AFrameInWhichNothingChangedAllocatesNothing) {
    Engine::addService(FramePhase::LayoutAndDraw, "draw", [] {});
    for (int i = 0; i < 20; ++i) makeProbe("Idle");
    Probe* parent = makeProbe("Parent");
    makeProbe("Child")->transform()->setParent(parent->transform());
    Engine::setTraceSink(nullptr);
    engine.step(3);  // starts, queue capacities settle

    {
        const testing_support::AllocationScope check;
        delete new std::vector<int>(8);
        ASSERT_EQ(check.count(), 2) << "the allocation counter is not linked in";
    }
    const testing_support::AllocationScope allocations;
    engine.step(10);
    EXPECT_EQ(allocations.count(), 0);
}

}  // namespace
