#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationLibrary.h"
#include "platform/anim/AnimationMethods.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"

namespace {

using engine::AnimationEventKey;
using engine::Animator;
using engine::GameObject;
using testing_support::EngineHarness;

// Frames of 20 ms: a key at 0.5 s lies exactly on frame 25 at scale 1.
constexpr const char* kData = R"({
  "clips": [
    {"name": "idle", "length": 1.0, "loop": true, "events": [{"time": 0.5, "function": "OnBreathe"}]},
    {"name": "attack", "length": 0.4,
     "events": [{"time": 0.2, "function": "OnHit", "string": "front", "float": 1.5, "int": 2}]},
    {"name": "target", "length": 1.0}
  ],
  "controllers": [
    {"name": "Kinds", "defaultState": "Idle",
     "parameters": [{"name": "go", "type": "trigger"}, {"name": "flag", "type": "bool"},
                    {"name": "count", "type": "int", "default": 3}, {"name": "hp", "type": "float", "default": 1}],
     "states": [{"name": "Idle", "clip": "idle"}, {"name": "Target", "clip": "target"}],
     "transitions": [
       {"from": "Idle", "to": "Target", "conditions": [{"parameter": "go", "mode": "if"}]},
       {"from": "Idle", "to": "Target", "conditions": [{"parameter": "flag", "mode": "if"}]},
       {"from": "Idle", "to": "Target", "conditions": [{"parameter": "count", "mode": "equals", "threshold": 7}]},
       {"from": "Idle", "to": "Target", "conditions": [{"parameter": "hp", "mode": "less", "threshold": 0.25}]}
     ]},
    {"name": "Fighter", "defaultState": "Idle",
     "parameters": [{"name": "attack", "type": "trigger"}],
     "states": [{"name": "Idle", "clip": "idle"}, {"name": "Attack", "clip": "attack"}],
     "transitions": [
       {"from": "Idle", "to": "Attack", "conditions": [{"parameter": "attack", "mode": "if"}]},
       {"from": "Attack", "to": "Idle", "exitTime": 1.0}
     ]}
  ]
})";

engine::AnimationLibrary& library() {
    static engine::AnimationLibrary lib = [] {
        engine::AnimationLibrary l;
        EXPECT_TRUE(l.load({{"components", kData}}));
        return l;
    }();
    return lib;
}

// Records each animation method call as "name@frame".
class Recorder : public engine::Behaviour {
public:
    void listen(const std::string& method) {
        engine::registerAnimationMethod(
            *this, method, [this, method](const AnimationEventKey& key) {
                calls.push_back(method + "@" + std::to_string(engine::Time::frameCount()));
                last = key;
            });
    }
    std::vector<std::string> calls;
    AnimationEventKey last;
};

struct Rig {
    GameObject* object;
    Animator* animator;
    Recorder* recorder;
};

Rig makeRig(const char* controller) {
    GameObject* object = GameObject::create("Hero");
    auto* animator = object->addComponent<Animator>();
    animator->setController(library().controller(controller));
    auto* recorder = object->addComponent<Recorder>();
    return {object, animator, recorder};
}

TEST(AnimatorComponent, TakesTransitionsOnEveryParameterKindThroughTheFrameLoop) {
    struct Case {
        const char* name;
        void (*set)(Animator&);
        const char* expected;
    };
    const Case cases[] = {
        {"trigger", [](Animator& a) { a.SetTrigger("go"); }, "Target"},
        {"bool true", [](Animator& a) { a.SetBool("flag", true); }, "Target"},
        {"bool false", [](Animator& a) { a.SetBool("flag", false); }, "Idle"},
        {"int equal", [](Animator& a) { a.SetInteger("count", 7); }, "Target"},
        {"int other", [](Animator& a) { a.SetInteger("count", 6); }, "Idle"},
        {"float below", [](Animator& a) { a.SetFloat("hp", 0.2f); }, "Target"},
        {"float at threshold", [](Animator& a) { a.SetFloat("hp", 0.25f); }, "Idle"},
        {"wrong kind", [](Animator& a) { a.SetBool("go", true); }, "Idle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineHarness engine;
        testing_support::ScopedLogCapture logs;
        Rig rig = makeRig("Kinds");
        engine.step(2);
        ASSERT_EQ(rig.animator->currentStateName(), "Idle");
        c.set(*rig.animator);
        engine.step();
        EXPECT_EQ(rig.animator->currentStateName(), c.expected);
        EXPECT_EQ(rig.animator->currentClipName(),
                  std::string(c.expected) == "Target" ? "target" : "idle");
    }
}

TEST(AnimatorComponent, TriggerIsConsumedByTheTransition) {
    EngineHarness engine;
    Rig rig = makeRig("Fighter");
    rig.animator->SetTrigger("attack");
    engine.step();
    EXPECT_EQ(rig.animator->currentStateName(), "Attack");
    engine.runFor(0.4);  // one pass of the attack, then back by exit time
    EXPECT_EQ(rig.animator->currentStateName(), "Idle");
    engine.runFor(0.6);
    EXPECT_EQ(rig.animator->currentStateName(), "Idle") << "a consumed trigger must not fire again";
}

TEST(AnimatorComponent, EventsFireAtTheirTimesUnderTimeScale) {
    struct Case {
        float timeScale;
        engine::AnimationUpdateMode mode;
        float speed;
        std::vector<std::string> expected;  // within 120 frames (2.4 s of unscaled time)
    };
    using Mode = engine::AnimationUpdateMode;
    const Case cases[] = {
        {1.0f, Mode::Scaled, 1.0f, {"OnBreathe@25", "OnBreathe@75"}},
        {0.5f, Mode::Scaled, 1.0f, {"OnBreathe@50"}},
        {2.0f,
         Mode::Scaled,
         1.0f,
         {"OnBreathe@13", "OnBreathe@38", "OnBreathe@63", "OnBreathe@88", "OnBreathe@113"}},
        {0.5f, Mode::Unscaled, 1.0f, {"OnBreathe@25", "OnBreathe@75"}},
        {0.0f, Mode::Scaled, 1.0f, {}},
        {0.0f, Mode::Unscaled, 1.0f, {"OnBreathe@25", "OnBreathe@75"}},
        {1.0f, Mode::Scaled, 0.0f, {}},
        {1.0f, Mode::Scaled, 0.5f, {"OnBreathe@50"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.timeScale << " speed " << c.speed);
        EngineHarness engine;
        engine::Time::setTimeScale(c.timeScale);
        Rig rig = makeRig("Fighter");
        rig.animator->setUpdateMode(c.mode);
        rig.animator->setSpeed(c.speed);
        rig.recorder->listen("OnBreathe");
        engine.step(120);
        EXPECT_EQ(rig.recorder->calls, c.expected);
    }
}

TEST(AnimatorComponent, EventPayloadsReachEveryReceiverOnTheObject) {
    EngineHarness engine;
    Rig rig = makeRig("Fighter");
    auto* second = rig.object->addComponent<Recorder>();
    rig.recorder->listen("OnHit");
    second->listen("OnHit");
    rig.animator->SetTrigger("attack");
    engine.step(11);  // attack from frame 1; its key at 0.2 s lands on frame 11
    ASSERT_EQ(rig.recorder->calls, std::vector<std::string>{"OnHit@11"});
    EXPECT_EQ(second->calls, std::vector<std::string>{"OnHit@11"});
    EXPECT_EQ(rig.recorder->last.stringParameter, "front");
    EXPECT_FLOAT_EQ(rig.recorder->last.floatParameter, 1.5f);
    EXPECT_EQ(rig.recorder->last.intParameter, 2);
}

TEST(AnimatorComponent, DestroyedReceiverIsSkippedAndMissingOnesAreLoggedOnce) {
    EngineHarness engine;
    testing_support::ScopedLogCapture logs;
    Rig rig = makeRig("Fighter");
    auto* doomed = rig.object->addComponent<Recorder>();
    doomed->listen("OnBreathe");
    rig.recorder->listen("OnBreathe");
    engine::Destroy(doomed);
    engine.step(75);
    EXPECT_EQ(rig.recorder->calls, (std::vector<std::string>{"OnBreathe@25", "OnBreathe@75"}));
    EXPECT_EQ(logs.errors(), 0);

    engine::Destroy(rig.recorder);
    engine.step(100);  // two more loops with nobody listening
    EXPECT_EQ(logs.errors(), 1);
    EXPECT_TRUE(logs.contains("OnBreathe"));
}

TEST(AnimatorComponent, MethodsAddedOrRemovedDuringAnEventApplyFromTheNext) {
    EngineHarness engine;
    Rig rig = makeRig("Fighter");
    auto* late = rig.object->addComponent<Recorder>();
    std::vector<std::string> order;
    engine::registerAnimationMethod(*rig.recorder, "OnBreathe", [&](const AnimationEventKey&) {
        order.push_back("first");
        if (order.size() == 1) {
            for (int i = 0; i < 40; ++i)
                late->listen("OnBreathe");  // many, so any storage would grow
        }
    });
    engine.step(75);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "first"}));
    EXPECT_EQ(late->calls.size(), 40u) << "the late methods join from the second event";

    rig.object->getComponent<engine::AnimationMethods>()->removeAll(*late);
    engine.step(50);
    EXPECT_EQ(late->calls.size(), 40u);
    EXPECT_EQ(order.size(), 3u);
}

TEST(AnimatorComponent, DisabledOrHiddenAnimatorHoldsItsTime) {
    EngineHarness engine;
    Rig rig = makeRig("Fighter");
    rig.recorder->listen("OnBreathe");
    engine.step(10);
    rig.animator->setEnabled(false);
    engine.step(30);
    rig.animator->setEnabled(true);
    rig.object->setActive(false);
    engine.step(30);
    rig.object->setActive(true);
    engine.step(14);
    EXPECT_TRUE(rig.recorder->calls.empty());
    engine.step();
    EXPECT_EQ(rig.recorder->calls, std::vector<std::string>{"OnBreathe@85"});
}

TEST(AnimatorComponent, PlayFromAnEventMethodAppliesAtTheNextStep) {
    EngineHarness engine;
    Rig rig = makeRig("Fighter");
    std::vector<std::string> seen;
    engine::registerAnimationMethod(*rig.recorder, "OnBreathe", [&](const AnimationEventKey&) {
        rig.animator->Play("Attack");
        seen.emplace_back(rig.animator->currentStateName());
    });
    engine.step(25);
    EXPECT_EQ(seen, std::vector<std::string>{"Idle"});
    EXPECT_EQ(rig.animator->currentStateName(), "Idle");
    engine.step();
    EXPECT_EQ(rig.animator->currentStateName(), "Attack");
}

TEST(AnimatorComponent, StateHooksAndDestroyFromOwnEvent) {
    EngineHarness engine;
    Rig rig = makeRig("Fighter");
    std::vector<std::string> hooks;
    rig.animator->onStateEnter.add(
        [&](std::string_view s) { hooks.push_back("enter " + std::string(s)); });
    rig.animator->onStateExit.add(
        [&](std::string_view s) { hooks.push_back("exit " + std::string(s)); });
    int hits = 0;
    engine::registerAnimationMethod(*rig.recorder, "OnHit", [&](const AnimationEventKey&) {
        ++hits;
        engine::Destroy(rig.object);
    });
    engine.step();
    rig.animator->SetTrigger("attack");
    engine.step(11);  // the hit lands on the last of these frames; the object goes at its end
    EXPECT_EQ(hooks, (std::vector<std::string>{"enter Idle", "exit Idle", "enter Attack"}));
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(GameObject::find("Hero"), nullptr);
    engine.step(25);  // the service has forgotten it
    EXPECT_EQ(hits, 1);
}

TEST(AnimatorComponent, DestroyImmediateFromOwnEventWaitsForTheFrameEnd) {
    EngineHarness engine;
    Rig rig = makeRig("Fighter");
    const engine::ObjRef<GameObject> object(rig.object);
    bool stillThere = false;
    engine::registerAnimationMethod(*rig.recorder, "OnHit", [&](const AnimationEventKey&) {
        engine::DestroyImmediate(rig.object);
        stillThere = object.valid();  // the animator that called us is still on the stack
    });
    engine.step();
    rig.animator->SetTrigger("attack");
    engine.step(11);
    EXPECT_TRUE(stillThere);
    EXPECT_FALSE(object.valid());
}

TEST(AnimatorComponent, SteppingResumesAfterEngineReset) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EngineHarness engine;
        Rig rig = makeRig("Fighter");
        rig.recorder->listen("OnBreathe");
        engine.step(25);
        EXPECT_EQ(rig.recorder->calls, std::vector<std::string>{"OnBreathe@25"});
    }
}

TEST(AnimatorComponent, MissingControllerLeavesItInert) {
    EngineHarness engine;
    testing_support::ScopedLogCapture logs;
    GameObject* object = GameObject::create("Blank");
    auto* animator = object->addComponent<Animator>();
    animator->setController(library().controller("NoSuchController"));
    EXPECT_EQ(logs.errors(), 1);
    animator->SetTrigger("attack");
    animator->Play("Idle");
    engine.step(5);
    EXPECT_FALSE(animator->hasController());
    EXPECT_EQ(animator->currentStateName(), "");
    EXPECT_EQ(animator->GetInteger("count"), 0);
}

TEST(AnimatorComponent, ReplacingTheControllerFromItsOwnHookIsRefused) {
    EngineHarness engine;
    testing_support::ScopedAssertCapture asserts;
    Rig rig = makeRig("Fighter");
    engine::registerAnimationMethod(*rig.recorder, "OnBreathe", [&](const AnimationEventKey&) {
        rig.animator->setController(nullptr);
    });
    engine.step(26);
    EXPECT_EQ(asserts.count(), 1);
    EXPECT_TRUE(rig.animator->hasController());
    EXPECT_EQ(rig.animator->currentStateName(), "Idle");
}

}  // namespace
