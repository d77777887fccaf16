/*
 * Pins down the order in which the engine calls a behaviour's hooks and the frame phase in which
 * each runs. Table cases run a script against the harness and compare the recorded trace; the
 * tests after them mostly use probe callbacks to create, enable, throw or destroy in the middle of
 * a pass. A trace line reads phase, hook, object name: 0 is between frames, 3 the start pass, 4
 * Update, 7 LateUpdate and late starts, 10 the flush that tears down flagged objects.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Probe.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"

using engine::Destroy;
using engine::GameObject;
using probe::makeProbe;
using probe::Probe;
using Lines = std::vector<std::string>;

namespace {

class Lifecycle : public testing_support::EngineTest {
protected:
    // As a fixture member it is in place before the test body runs, so hooks that fire during
    // creation are recorded too.
    testing_support::TraceRecorder trace;
};

// Each case builds objects between frames (phase 0), steps, changes state and steps again;
// the trace names the phase in which each hook ran.
struct LifecycleCase {
    // Also becomes part of the GoogleTest name, which must be unique in the table and may hold
    // only letters, digits and underscores.
    const char* name;
    std::function<void(testing_support::EngineHarness&)> script;
    // The whole trace in order, so an extra hook fails the case just as a missing one does.
    Lines expected;
};

// GoogleTest finds this by argument-dependent lookup. Without it a failing case would be printed
// as the raw bytes of the struct.
void PrintTo(const LifecycleCase& c, std::ostream* out) {
    *out << c.name;
}

class LifecycleOrder : public Lifecycle, public ::testing::WithParamInterface<LifecycleCase> {};

TEST_P(LifecycleOrder, HooksRunInEngineOrder) {
    GetParam().script(engine);
    EXPECT_EQ(trace.hooks(), GetParam().expected);
}

const LifecycleCase kCases[] = {
    {"ActiveObjectAwakesAtCreationAndStartsBeforeFirstUpdate",
     [](auto& e) {
         makeProbe("A");
         // The second frame adds Update and LateUpdate but no second Start.
         e.step(2);
     },
     {"0 Awake A", "0 OnEnable A", "3 Start A", "4 Update A", "7 LateUpdate A", "4 Update A",
      "7 LateUpdate A"}},
    {"InactiveObjectWakesWhenActivated",
     [](auto& e) {
         GameObject* object = GameObject::create("A");
         // Switched off before the probe is added; otherwise Awake and OnEnable would run inside
         // addComponent.
         object->setActive(false);
         object->addComponent<Probe>();
         e.step();
         object->setActive(true);
         e.step();
     },
     {"0 Awake A", "0 OnEnable A", "3 Start A", "4 Update A", "7 LateUpdate A"}},
    {"DisabledBehaviourAwakesButStartsOnlyOnceEnabled",
     [](auto& e) {
         GameObject* object = GameObject::create("A");
         auto* disabled = object->addComponent<Probe>();
         // Too late to hold back Awake and OnEnable, which ran when the component was added, so
         // this gives an OnDisable. Start is still owed and waits for the first frame in which the
         // probe is enabled.
         disabled->setEnabled(false);
         e.step();
         disabled->setEnabled(true);
         e.step();
     },
     {"0 Awake A", "0 OnEnable A", "0 OnDisable A", "0 OnEnable A", "3 Start A", "4 Update A",
      "7 LateUpdate A"}},
    {"OffAndOnAgainBetweenFramesStartsOnce",
     [](auto& e) {
         Probe* a = makeProbe("A");
         a->gameObject()->setActive(false);
         a->gameObject()->setActive(true);
         a->gameObject()->setActive(true);  // no change, no hook
         e.step();
         // The second round repeats OnDisable and OnEnable, but Start has been used up and does
         // not return.
         a->gameObject()->setActive(false);
         a->gameObject()->setActive(true);
         e.step();
     },
     {"0 Awake A", "0 OnEnable A", "0 OnDisable A", "0 OnEnable A", "3 Start A", "4 Update A",
      "7 LateUpdate A", "0 OnDisable A", "0 OnEnable A", "4 Update A", "7 LateUpdate A"}},
    {"ParentDeactivationReachesChildrenParentFirst",
     [](auto& e) {
         Probe* parent = makeProbe("P");
         Probe* child = makeProbe("C");
         child->transform()->setParent(parent->transform());
         e.step();
         parent->gameObject()->setActive(false);
         e.step();
         // The child is already inactive through its parent, so this gives no hook. It does clear
         // the child's own setting, which is why the parent's return brings OnEnable for P alone.
         child->gameObject()->setActive(false);  // stays off when the parent returns
         parent->gameObject()->setActive(true);
     },
     {"0 Awake P", "0 OnEnable P", "0 Awake C", "0 OnEnable C", "3 Start P", "3 Start C",
      "4 Update P", "4 Update C", "7 LateUpdate P", "7 LateUpdate C", "0 OnDisable P",
      "0 OnDisable C", "0 OnEnable P"}},
    {"DestroyedObjectGetsNoMoreUpdatesAndTearsDownAtTheFlush",
     [](auto& e) {
         Probe* a = makeProbe("A");
         e.step();
         Destroy(a->gameObject());
         // The first frame skips Update and LateUpdate and flushes in phase 10; the second shows
         // that nothing more follows.
         e.step(2);
     },
     {"0 Awake A", "0 OnEnable A", "3 Start A", "4 Update A", "7 LateUpdate A", "10 OnDisable A",
      "10 OnDestroy A"}},
    {"DestroyedInAwakeGetsNeitherOnEnableNorStart",
     [](auto& e) {
         makeProbe("A");
         auto* copy = GameObject::create("B");
         copy->setActive(false);
         // The callback has to be set while the object is inactive, as Awake has not run yet.
         // Because OnEnable is then skipped, the flush gives OnDestroy without an OnDisable to
         // match.
         copy->addComponent<Probe>()->onAwake = [](Probe& self) { Destroy(self.gameObject()); };
         copy->setActive(true);
         e.step();
     },
     {"0 Awake A", "0 OnEnable A", "0 Awake B", "3 Start A", "4 Update A", "7 LateUpdate A",
      "10 OnDestroy B"}},
    {"NeverAwokenBehaviourGetsNoOnDestroy",
     [](auto& e) {
         GameObject* object = GameObject::create("A");
         object->setActive(false);
         object->addComponent<Probe>();
         // OnDestroy answers an earlier Awake; this probe never had one, so the expected trace is
         // empty.
         Destroy(object);
         e.step();
     },
     {}},
};

INSTANTIATE_TEST_SUITE_P(Table, LifecycleOrder, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Lifecycle, ObjectCreatedDuringUpdateStartsBeforeItsFirstUpdate) {
    Probe* spawner = makeProbe("Spawner");
    spawner->onUpdate = [](Probe& self) {
        // The count is already 1 inside the first Update, so exactly one object is spawned. It
        // awakes at once in phase 4, starts in phase 7 of the same frame, and gets its first
        // Update and LateUpdate in the next.
        if (self.updates == 1) makeProbe("New");
    };
    engine.step(2);
    EXPECT_EQ(trace.hooks(), (Lines{"0 Awake Spawner", "0 OnEnable Spawner", "3 Start Spawner",
                                    "4 Update Spawner", "4 Awake New", "4 OnEnable New",
                                    "7 LateUpdate Spawner", "7 Start New", "4 Update Spawner",
                                    "4 Update New", "7 LateUpdate Spawner", "7 LateUpdate New"}));
}

TEST_F(Lifecycle, BehaviourEnabledMidPassStartsInLateStepNotUpdate) {
    Probe* later = makeProbe("Later");
    later->setEnabled(false);
    Probe* enabler = makeProbe("Enabler");
    // By the time this runs the start pass of phase 3 is over, so Later must wait for the late
    // starts in phase 7 and has no Update in this frame.
    enabler->onUpdate = [later](Probe&) { later->setEnabled(true); };
    engine.step();
    EXPECT_EQ(later->updates, 0);
    const Lines hooks = trace.hooks();
    EXPECT_NE(std::find(hooks.begin(), hooks.end(), "7 Start Later"), hooks.end());
    engine.step();
    EXPECT_EQ(later->updates, 1);
}

TEST_F(Lifecycle, ThrowingHookIsLoggedAndTheOthersRun) {
    testing_support::ScopedLogCapture log;
    Probe* thrower = makeProbe("Thrower");
    thrower->onUpdate = [](Probe&) { throw std::runtime_error("boom"); };
    // The failed Start is not held against the probe: it still gets an Update in both frames.
    thrower->onStart = [](Probe&) { throw std::runtime_error("bad start"); };
    Probe* after = makeProbe("After");
    engine.step(2);
    EXPECT_EQ(after->updates, 2);
    EXPECT_EQ(thrower->updates, 2);  // Start failed, but it counts as run
    EXPECT_TRUE(log.contains("exception in Update of 'Thrower': boom"));
    EXPECT_TRUE(log.contains("exception in Start of 'Thrower': bad start"));
}

TEST_F(Lifecycle, ComponentDestroyingItselfAndALaterSiblingMidPassIsSafe) {
    makeProbe("First");
    GameObject* shared = GameObject::create("Shared");
    Probe* self = shared->addComponent<Probe>();
    Probe* sibling = shared->addComponent<Probe>();
    makeProbe("Last");
    engine.step();
    // Set after the first step, so both components have started and have a place in the running
    // pass when they are flagged.
    self->onUpdate = [sibling](Probe& me) {
        Destroy(sibling);
        Destroy(&me);
        EXPECT_EQ(me.gameObject()->getComponent<Probe>(), nullptr);  // flagged ones are not found
    };
    // Handles are taken before the step because the flush frees both components and leaves the raw
    // pointers dangling.
    const engine::ObjRef<Probe> selfRef(self), siblingRef(sibling);
    trace.clear();
    engine.step();
    // One Update line for Shared, not two: the sibling is flagged before its turn comes. Neither
    // component reaches LateUpdate, and each then gives its own pair of teardown lines.
    EXPECT_EQ(trace.hooks(),
              (Lines{"4 Update First", "4 Update Shared", "4 Update Last", "7 LateUpdate First",
                     "7 LateUpdate Last", "10 OnDisable Shared", "10 OnDestroy Shared",
                     "10 OnDisable Shared", "10 OnDestroy Shared"}));
    EXPECT_FALSE(selfRef.valid());
    EXPECT_FALSE(siblingRef.valid());
    EXPECT_EQ(shared->components().size(), 1u);  // the transform stays
}

TEST_F(Lifecycle, ImmediateDestroyOfAnotherObjectMidPassSkipsItAndKeepsThePass) {
    Probe* killer = makeProbe("Killer");
    Probe* victim = makeProbe("Victim");
    makeProbe("Last");
    engine.step();
    // Victim comes right after Killer in the pass and is freed while the pass is still walking its
    // list.
    killer->onUpdate = [victim](Probe&) { engine::DestroyImmediate(victim->gameObject()); };
    trace.clear();
    engine.step();
    // The teardown lines carry phase 4, so they ran inside Killer's Update and not at the flush.
    // Last still gets exactly one Update, so removing an entry neither skips nor repeats its
    // neighbours.
    EXPECT_EQ(trace.hooks(), (Lines{"4 Update Killer", "4 OnDisable Victim", "4 OnDestroy Victim",
                                    "4 Update Last", "7 LateUpdate Killer", "7 LateUpdate Last"}));
}

TEST_F(Lifecycle, ImmediateDestroyOfItselfInsideAHookWaitsForTheFlush) {
    testing_support::ScopedLogCapture log;
    Probe* self = makeProbe("Self");
    self->onUpdate = [](Probe& me) {
        engine::DestroyImmediate(me.gameObject());
        // Still reads the probe after the call, which works because an object whose own hook is
        // running is just flagged and logged; freeing it here would pull it away from under the
        // hook.
        EXPECT_TRUE(me.isDestroyFlagged());
    };
    const engine::ObjRef<Probe> ref(self);
    engine.step();
    EXPECT_FALSE(ref.valid());
    EXPECT_TRUE(log.contains("while its hooks run"));
    EXPECT_EQ(trace.hooks().back(), "10 OnDestroy Self");
}

}  // namespace

namespace {

// Types that do and do not declare the per-frame hooks, in the ways a class can.
class Plain : public engine::Behaviour {};
class UpdatesInPublic : public engine::Behaviour {
public:
    void Update() override {}
};
class LateUpdatesProtected : public engine::Behaviour {
protected:
    void LateUpdate() override {}
};
// The override is private because that is the default access of a class; the pass still has to
// find and call it.
class UpdatesPrivately : public engine::Behaviour {
    void Update() override {}
};
// Declares no hook itself; the one it inherits counts.
class InheritsAnUpdate : public UpdatesInPublic {};
// Calls up to a base that has no Update of its own, which lands in the engine's default one and
// must not be traced as a second call.
class CallsItsBasesUpdate : public Plain {
protected:
    void Update() override { Plain::Update(); }
};

}  // namespace

// The hook bodies are empty and record nothing, so the trace lines show the calls made by the
// passes themselves. Plain has no line at all, and UpdatesInPublic has none for LateUpdate.
TEST_F(Lifecycle, FramePassesCallOnlyTheHooksATypeDeclares) {
    GameObject::create("Plain")->addComponent<Plain>();
    GameObject::create("UpdatesInPublic")->addComponent<UpdatesInPublic>();
    GameObject::create("LateUpdatesProtected")->addComponent<LateUpdatesProtected>();
    GameObject::create("UpdatesPrivately")->addComponent<UpdatesPrivately>();
    GameObject::create("InheritsAnUpdate")->addComponent<InheritsAnUpdate>();
    GameObject::create("CallsItsBasesUpdate")->addComponent<CallsItsBasesUpdate>();
    engine.step();
    const Lines hooks = trace.hooks();
    Lines perFrame;
    // Keeps phases 4 and 7. No Start line slips in, because objects created between frames start
    // in phase 3.
    std::copy_if(
        hooks.begin(), hooks.end(), std::back_inserter(perFrame),
        [](const std::string& line) { return line.starts_with("4 ") || line.starts_with("7 "); });
    EXPECT_EQ(perFrame, (Lines{"4 Update UpdatesInPublic", "4 Update UpdatesPrivately",
                               "4 Update InheritsAnUpdate", "4 Update CallsItsBasesUpdate",
                               "7 LateUpdate LateUpdatesProtected"}));
}
