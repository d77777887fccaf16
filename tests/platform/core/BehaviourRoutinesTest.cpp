#include <gtest/gtest.h>

#include "Probe.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneManager.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"

using engine::GameObject;
using probe::makeProbe;
using probe::Probe;

namespace {

using BehaviourRoutines = testing_support::EngineTest;

struct Counter {
    int resumes = 0;
    bool frameDestroyed = false;
};

// Counts a resume each frame; the guard shows when the frame itself goes.
engine::Routine countFrames(Counter* counter) {
    struct Guard {
        Counter* counter;
        ~Guard() { counter->frameDestroyed = true; }
    } guard{counter};
    for (;;) {
        co_await engine::NextFrame{};
        ++counter->resumes;
    }
}

TEST_F(BehaviourRoutines, StoppedWithTheirFramesWhenTheBehaviourIsDisabledOrFlagged) {
    struct Case {
        const char* name;
        void (*end)(Probe&);
    };
    const Case cases[] = {
        {"disabled", [](Probe& p) { p.setEnabled(false); }},
        {"deactivated parent",
         [](Probe& p) {
             GameObject* parent = GameObject::create("Parent");
             p.transform()->setParent(parent->transform());
             parent->setActive(false);
         }},
        {"flagged", [](Probe& p) { engine::Destroy(p.gameObject()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Counter counter;
        Probe* probe = makeProbe("Owner");
        probe->StartCoroutine(countFrames(&counter));
        engine.step(2);
        ASSERT_EQ(counter.resumes, 2);
        c.end(*probe);
        EXPECT_TRUE(counter.frameDestroyed);  // at once, not at the end of the frame
        engine.step(2);
        EXPECT_EQ(counter.resumes, 2);
        engine::Engine::reset();
    }
}

TEST_F(BehaviourRoutines, RefusedOnAnInactiveBehaviour) {
    testing_support::ScopedLogCapture log;
    GameObject* hidden = GameObject::create("Hidden");
    hidden->setActive(false);
    Probe* probe = hidden->addComponent<Probe>();
    Counter counter;
    const engine::RoutineHandle handle = probe->StartCoroutine(countFrames(&counter));
    EXPECT_TRUE(handle.empty());
    engine.step(2);
    EXPECT_EQ(counter.resumes, 0);
    EXPECT_TRUE(log.contains("routine not started: 'Hidden'"));
}

TEST_F(BehaviourRoutines, PersistentOwnerKeepsItsRoutineAcrossASingleLoad) {
    engine::SceneManager::registerScene("Next", [] { GameObject::create("Fresh"); });
    Probe* keeper = makeProbe("Keeper");
    engine::DontDestroyOnLoad(keeper->gameObject());
    Counter counter;
    keeper->StartCoroutine(countFrames(&counter));
    engine.step();
    engine::SceneManager::loadScene("Next");
    engine.step(3);
    EXPECT_EQ(counter.resumes, 4);
    EXPECT_FALSE(counter.frameDestroyed);
}

}  // namespace

namespace {

// The routine keeps running after it asks for its own object to go: its frame must outlive
// the request, which therefore waits for the end of the frame.
engine::Routine destroyOwnObjectThenContinue(Probe* probe, Counter* counter) {
    co_await engine::NextFrame{};
    const engine::ObjRef<GameObject> self(probe->gameObject());
    engine::DestroyImmediate(probe->gameObject());
    counter->frameDestroyed = !self.valid();
    ++counter->resumes;
}

TEST_F(BehaviourRoutines, DestroyImmediateFromOwnRoutineWaitsForTheFrameEnd) {
    Probe* probe = makeProbe("Self");
    Counter counter;
    const engine::ObjRef<GameObject> self(probe->gameObject());
    probe->StartCoroutine(destroyOwnObjectThenContinue(probe, &counter));
    engine.step(2);
    EXPECT_EQ(counter.resumes, 1);
    EXPECT_FALSE(counter.frameDestroyed) << "freed while its routine was running";
    EXPECT_FALSE(self.valid());
}

}  // namespace
