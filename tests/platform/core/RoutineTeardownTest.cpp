#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "Probe.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/core/RoutinePhases.h"
#include "platform/core/Scheduler.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"

namespace {

using engine::Routine;
using engine::RoutineHandle;
using engine::RoutineResult;
using probe::makeProbe;
using probe::Probe;

using RoutineTeardown = testing_support::EngineTest;

// What a suspended routine holds, and what shows how its frame went.
struct Watch {
    std::shared_ptr<int> token = std::make_shared<int>(0);
    int checks = 0;      // predicate calls
    int framesGone = 0;  // frame-local destructors run (a child's frame counts too)
};

struct FrameGuard {
    Watch* watch;
    ~FrameGuard() { ++watch->framesGone; }
};

// The predicates are named before the co_await: see the compiler note in Routine.h.
Routine untilNever(std::shared_ptr<int> token, Watch* watch) {
    const FrameGuard guard{watch};
    const auto never = [token, watch] {
        ++watch->checks;
        return *token < 0;
    };
    co_await engine::WaitUntil(never);
}
Routine whileForever(std::shared_ptr<int> token, Watch* watch) {
    const FrameGuard guard{watch};
    const auto forever = [token, watch] {
        ++watch->checks;
        return *token >= 0;
    };
    co_await engine::WaitWhile(forever);
}
Routine longSeconds(std::shared_ptr<int> token, Watch* watch) {
    const FrameGuard guard{watch};
    co_await engine::WaitForSeconds(600.0f);
    ++*token;
}
Routine longRealtime(std::shared_ptr<int> token, Watch* watch) {
    const FrameGuard guard{watch};
    co_await engine::WaitForSecondsRealtime(600.0f);
    ++*token;
}
Routine everyFrame(std::shared_ptr<int> token, Watch* watch) {
    const FrameGuard guard{watch};
    const std::shared_ptr<int> held = std::move(token);
    for (;;) co_await engine::NextFrame();
}
Routine everyFrameEnd(std::shared_ptr<int> token, Watch* watch) {
    const FrameGuard guard{watch};
    const std::shared_ptr<int> held = std::move(token);
    for (;;) co_await engine::WaitForEndOfFrame();
}
// A wait made by another function, as an HTTP request's is.
engine::WaitUntil untilTokenNegative(std::shared_ptr<int> token, Watch* watch) {
    return engine::WaitUntil([token = std::move(token), watch] {
        ++watch->checks;
        return *token < 0;
    });
}
Routine madeWait(std::shared_ptr<int> token, Watch* watch) {
    const FrameGuard guard{watch};
    co_await untilTokenNegative(token, watch);
}
Routine nestedUntil(std::shared_ptr<int> token, Watch* watch) {
    const FrameGuard guard{watch};
    co_await untilNever(token, watch);
}
Routine idle() {
    for (;;) co_await engine::NextFrame();
}
Routine awaitsHandle(std::shared_ptr<int> token, Watch* watch) {
    const FrameGuard guard{watch};
    const std::shared_ptr<int> held = std::move(token);
    // The awaited routine is the scheduler's and outlives this one.
    const RoutineHandle forever = engine::scheduler().start(idle());
    co_await forever;
}

struct WaitCase {
    const char* name;
    Routine (*make)(std::shared_ptr<int>, Watch*);
    int frames;  // frame guards in the routine itself
};
const WaitCase kWaits[] = {
    {"wait until", untilNever, 1},
    {"wait while", whileForever, 1},
    {"seconds", longSeconds, 1},
    {"realtime seconds", longRealtime, 1},
    {"next frame", everyFrame, 1},
    {"end of frame", everyFrameEnd, 1},
    {"a wait made elsewhere", madeWait, 1},
    {"a child in a wait until", nestedUntil, 2},
    {"a handle", awaitsHandle, 1},
};

// Each way a suspended routine can lose its owner: start it, then end it.
struct Ending {
    const char* name;
    RoutineHandle (*start)(Routine);
    void (*end)(const RoutineHandle&);
};

Probe* owner() {
    return engine::GameObject::find("Owner")->getComponent<Probe>();
}

RoutineHandle onScheduler(Routine routine) {
    return engine::scheduler().start(std::move(routine));
}
RoutineHandle onBehaviour(Routine routine) {
    return makeProbe("Owner")->StartCoroutine(std::move(routine));
}
RoutineHandle boundToObject(Routine routine) {
    const engine::ObjRef<engine::GameObject> object = engine::GameObject::create("Owner");
    return engine::scheduler().start(std::move(routine), engine::Segment::Update,
                                     [object] { return object.alive(); });
}

const Ending kEndings[] = {
    {"killed", onScheduler, [](const RoutineHandle& handle) { handle.kill(); }},
    {"all killed", onScheduler, [](const RoutineHandle&) { engine::scheduler().killAll(); }},
    {"stopped by its behaviour", onBehaviour,
     [](const RoutineHandle& handle) { owner()->StopCoroutine(handle); }},
    {"its behaviour disabled", onBehaviour,
     [](const RoutineHandle&) { owner()->setEnabled(false); }},
    {"its object flagged", onBehaviour,
     [](const RoutineHandle&) { engine::Destroy(owner()->gameObject()); }},
    {"its object freed at once", onBehaviour,
     [](const RoutineHandle&) { engine::DestroyImmediate(owner()->gameObject()); }},
    {"its behaviour freed at once", onBehaviour,
     [](const RoutineHandle&) { engine::DestroyImmediate(owner()); }},
    {"engine reset with its behaviour", onBehaviour,
     [](const RoutineHandle&) { engine::Engine::reset(); }},
    {"engine reset on the scheduler", onScheduler,
     [](const RoutineHandle&) { engine::Engine::reset(); }},
    {"its bound object freed", boundToObject,
     [](const RoutineHandle&) {
         engine::DestroyImmediate(engine::GameObject::find("Owner"));
         // A bound routine learns of it at its next check.
         engine::routines::runUpdatePhase();
     }},
};

TEST_F(RoutineTeardown, SuspendedFrameGoesWithEverythingItHoldsAndIsNeverCheckedAgain) {
    for (const Ending& ending : kEndings) {
        for (const WaitCase& wait : kWaits) {
            SCOPED_TRACE(std::string(ending.name) + ", waiting on " + wait.name);
            Watch watch;
            const RoutineHandle handle = ending.start(wait.make(watch.token, &watch));
            engine.step(2);
            ASSERT_TRUE(handle.isRunning());
            ASSERT_GT(watch.token.use_count(), 1);
            ending.end(handle);
            EXPECT_EQ(watch.framesGone, wait.frames);  // synchronously, locals included
            EXPECT_EQ(handle.result(), RoutineResult::Cancelled);
            engine::scheduler().killAll();  // the awaited routine of the handle case
            EXPECT_EQ(watch.token.use_count(), 1);
            const int checks = watch.checks;
            engine.step(3);
            EXPECT_EQ(watch.checks, checks);
            EXPECT_EQ(*watch.token, 0);
            engine::Engine::reset();
        }
    }
}

TEST_F(RoutineTeardown, DestroyedSchedulerTakesItsSuspendedFramesAndLeavesHandlesHarmless) {
    for (const WaitCase& wait : kWaits) {
        SCOPED_TRACE(wait.name);
        Watch watch;
        RoutineHandle handle;
        {
            engine::Scheduler own;
            handle = own.start(wait.make(watch.token, &watch));
            own.runSegment(engine::Segment::Update);
        }
        EXPECT_EQ(watch.framesGone, wait.frames);
        EXPECT_EQ(handle.result(), RoutineResult::Cancelled);
        handle.kill();  // its scheduler is gone: nothing to do
        engine::scheduler().killAll();
        EXPECT_EQ(watch.token.use_count(), 1);
        engine::Engine::reset();
    }
}

Routine waitsForFlag(std::shared_ptr<bool> flag, Watch* watch) {
    const FrameGuard guard{watch};
    const auto raised = [flag] { return *flag; };
    co_await engine::WaitUntil(raised);
    co_await engine::NextFrame();
}

TEST_F(RoutineTeardown, PredicateIsReleasedWhenItsRoutineGoesOnAndEnds) {
    Watch watch;
    const auto flag = std::make_shared<bool>(false);
    const RoutineHandle handle = onBehaviour(waitsForFlag(flag, &watch));
    engine.step();
    *flag = true;
    engine.step(3);
    EXPECT_EQ(handle.result(), RoutineResult::Finished);
    EXPECT_EQ(watch.framesGone, 1);
    EXPECT_EQ(flag.use_count(), 1);
}

// A check with a side effect that ends its own routine: flags its owner, stops it, kills it.
Routine untilOwnerGone(std::shared_ptr<int> token, Watch* watch, void (*endSelf)(Probe&)) {
    const FrameGuard guard{watch};
    const engine::ObjRef<Probe> self = owner();
    const auto ownerGone = [token, watch, self, endSelf] {
        if (++watch->checks == 2) endSelf(*self.get());
        return *token != 0;
    };
    co_await engine::WaitUntil(ownerGone);
    ++*token;
}

TEST_F(RoutineTeardown, PredicateThatEndsItsOwnRoutineFinishesItsCheckFirst) {
    struct Case {
        const char* name;
        void (*endSelf)(Probe&);
        bool satisfied;  // what the check answers after ending its routine
    };
    const Case cases[] = {
        {"flags its object", [](Probe& p) { engine::Destroy(p.gameObject()); }, false},
        {"frees its object", [](Probe& p) { engine::DestroyImmediate(p.gameObject()); }, false},
        {"stops its routines", [](Probe& p) { p.StopAllCoroutines(); }, false},
        {"stops its routines and answers true", [](Probe& p) { p.StopAllCoroutines(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const testing_support::ScopedLogCapture log;  // freeing an object from its own routine
        Watch watch;
        makeProbe("Owner");
        const RoutineHandle handle =
            owner()->StartCoroutine(untilOwnerGone(watch.token, &watch, c.endSelf));
        ASSERT_EQ(watch.checks, 1);
        if (c.satisfied) *watch.token = 5;
        engine.step();
        EXPECT_EQ(watch.checks, 2);
        EXPECT_EQ(watch.framesGone, 1);
        EXPECT_EQ(handle.result(), RoutineResult::Cancelled);
        EXPECT_EQ(*watch.token, c.satisfied ? 5 : 0);  // never resumed past the wait
        EXPECT_EQ(watch.token.use_count(), 1);
        engine.step(2);
        EXPECT_EQ(watch.checks, 2);
        EXPECT_EQ(log.errors(), 0);
        engine::Engine::reset();
    }
}

// The same for a bound routine's liveness check, which the scheduler holds.
TEST_F(RoutineTeardown, LivenessCheckThatKillsItsRoutineFinishesItsCheckFirst) {
    Watch watch;
    const auto alive = [token = watch.token, watch = &watch] {
        if (++watch->checks == 2) engine::scheduler().killAll();
        return *token == 0;
    };
    const RoutineHandle handle =
        engine::scheduler().start(everyFrame(watch.token, &watch), engine::Segment::Update, alive);
    engine.step(2);
    EXPECT_EQ(watch.checks, 2);
    EXPECT_EQ(watch.framesGone, 1);
    EXPECT_EQ(handle.result(), RoutineResult::Cancelled);
    EXPECT_EQ(watch.token.use_count(), 2);  // the test's and the copy in `alive`
}

}  // namespace
