#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimatorModel.h"
#include "support/LogCapture.h"

namespace {

using engine::AnimatorConditionMode;
using engine::AnimatorParameterType;
using engine::AnimTicks;

constexpr AnimTicks kMs = 1000;

engine::AnimationEventKey key(AnimTicks time, std::string function) {
    engine::AnimationEventKey k;
    k.time = time;
    k.functionName = std::move(function);
    return k;
}

engine::AnimatorStateDef state(std::string name, AnimTicks length, bool loop,
                               std::vector<engine::AnimationEventKey> events = {}) {
    engine::AnimatorStateDef s;
    s.name = name;
    s.clip = {name + "_clip", length, loop, std::move(events)};
    return s;
}

engine::AnimatorTransitionDef transition(std::string from, std::string to,
                                         std::vector<engine::AnimatorConditionDef> conditions,
                                         std::optional<double> exitTime = std::nullopt) {
    engine::AnimatorTransitionDef t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.conditions = std::move(conditions);
    t.exitTime = exitTime;
    return t;
}

// Records every hook as "enter:X", "exit:X" or "event:F".
struct HookRecorder {
    std::vector<std::string> calls;
    void attach(engine::AnimatorModel& animator) {
        animator.setStateEnterHook(
            [this](std::string_view s) { calls.push_back("enter:" + std::string(s)); });
        animator.setStateExitHook(
            [this](std::string_view s) { calls.push_back("exit:" + std::string(s)); });
        animator.setEventHook([this](const engine::AnimationEventKey& k) {
            calls.push_back("event:" + k.functionName);
        });
    }
};

// A fighter: Idle loops; Attack (0.5 s, once) returns to Idle at its end; any state goes to Die.
std::shared_ptr<engine::AnimatorControllerDef> fighter() {
    auto def = std::make_shared<engine::AnimatorControllerDef>();
    def->name = "fighter";
    def->parameters = {{"attack", AnimatorParameterType::Trigger, 0},
                       {"dead", AnimatorParameterType::Bool, 0},
                       {"combo", AnimatorParameterType::Int, 0},
                       {"hp", AnimatorParameterType::Float, 1}};
    def->states = {
        state("Idle", 1000 * kMs, true, {key(500 * kMs, "Breathe")}),
        state("Attack", 500 * kMs, false, {key(250 * kMs, "Hit"), key(500 * kMs, "Recover")}),
        state("Die", 800 * kMs, false)};
    def->defaultState = "Idle";
    def->transitions = {transition("Idle", "Attack", {{"attack", AnimatorConditionMode::If, 0}}),
                        transition("Attack", "Idle", {}, 1.0),
                        transition("", "Die", {{"dead", AnimatorConditionMode::If, 0}})};
    return def;
}

}  // namespace

TEST(AnimatorModel, TransitionsOnEachParameterKind) {
    struct Case {
        const char* what;
        engine::AnimatorParameterDef parameter;
        engine::AnimatorConditionDef condition;
        std::function<void(engine::AnimatorModel&)> set;
        bool moves;
    };
    const Case cases[] = {
        {"trigger set",
         {"go", AnimatorParameterType::Trigger, 0},
         {"go", AnimatorConditionMode::If, 0},
         [](auto& a) { a.setTrigger("go"); },
         true},
        {"trigger reset again",
         {"go", AnimatorParameterType::Trigger, 0},
         {"go", AnimatorConditionMode::If, 0},
         [](auto& a) {
             a.setTrigger("go");
             a.resetTrigger("go");
         },
         false},
        {"bool true",
         {"on", AnimatorParameterType::Bool, 0},
         {"on", AnimatorConditionMode::If, 0},
         [](auto& a) { a.setBool("on", true); },
         true},
        {"bool false with IfNot",
         {"on", AnimatorParameterType::Bool, 1},
         {"on", AnimatorConditionMode::IfNot, 0},
         [](auto& a) { a.setBool("on", false); },
         true},
        {"bool still true with IfNot",
         {"on", AnimatorParameterType::Bool, 1},
         {"on", AnimatorConditionMode::IfNot, 0},
         [](auto&) {},
         false},
        {"int greater",
         {"n", AnimatorParameterType::Int, 0},
         {"n", AnimatorConditionMode::Greater, 2},
         [](auto& a) { a.setInteger("n", 3); },
         true},
        {"int not greater",
         {"n", AnimatorParameterType::Int, 0},
         {"n", AnimatorConditionMode::Greater, 2},
         [](auto& a) { a.setInteger("n", 2); },
         false},
        {"int less",
         {"n", AnimatorParameterType::Int, 5},
         {"n", AnimatorConditionMode::Less, 0},
         [](auto& a) { a.setInteger("n", -1); },
         true},
        {"int equals",
         {"n", AnimatorParameterType::Int, 0},
         {"n", AnimatorConditionMode::Equals, 7},
         [](auto& a) { a.setInteger("n", 7); },
         true},
        {"int differs",
         {"n", AnimatorParameterType::Int, 0},
         {"n", AnimatorConditionMode::Equals, 7},
         [](auto& a) { a.setInteger("n", 8); },
         false},
        {"int not equal",
         {"n", AnimatorParameterType::Int, 7},
         {"n", AnimatorConditionMode::NotEqual, 7},
         [](auto& a) { a.setInteger("n", 1); },
         true},
        {"float greater",
         {"f", AnimatorParameterType::Float, 0},
         {"f", AnimatorConditionMode::Greater, 0.5f},
         [](auto& a) { a.setFloat("f", 0.75f); },
         true},
        {"float less",
         {"f", AnimatorParameterType::Float, 1},
         {"f", AnimatorConditionMode::Less, 0.01f},
         [](auto& a) { a.setFloat("f", 0.0f); },
         true},
        {"float at the threshold",
         {"f", AnimatorParameterType::Float, 1},
         {"f", AnimatorConditionMode::Less, 0.5f},
         [](auto& a) { a.setFloat("f", 0.5f); },
         false},
    };
    for (const Case& c : cases) {
        auto def = std::make_shared<engine::AnimatorControllerDef>();
        def->parameters = {c.parameter};
        def->states = {state("From", 1000 * kMs, true), state("To", 1000 * kMs, true)};
        def->transitions = {transition("From", "To", {c.condition})};
        engine::AnimatorModel animator(def);
        animator.step(10 * kMs);
        ASSERT_EQ(animator.currentStateName(), "From") << c.what;
        c.set(animator);
        animator.step(0);
        EXPECT_EQ(animator.currentStateName(), c.moves ? "To" : "From") << c.what;
        EXPECT_EQ(animator.currentClipName(), c.moves ? "To_clip" : "From_clip") << c.what;
    }
}

TEST(AnimatorModel, TriggersAreConsumedOnlyByTheTransitionThatUsesThem) {
    engine::AnimatorModel animator(fighter());
    animator.setTrigger("attack");
    animator.step(0);
    EXPECT_EQ(animator.currentStateName(), "Attack");
    EXPECT_FALSE(animator.isTriggerSet("attack"));

    // Attack has no trigger transition: a trigger set now waits until Idle can use it.
    animator.setTrigger("attack");
    animator.step(200 * kMs);
    EXPECT_TRUE(animator.isTriggerSet("attack"));
    animator.step(300 * kMs);  // lands exactly on the end: exit time 1 reached
    EXPECT_EQ(animator.currentStateName(), "Idle");
    animator.step(0);
    EXPECT_EQ(animator.currentStateName(), "Attack");
    EXPECT_FALSE(animator.isTriggerSet("attack"));
}

TEST(AnimatorModel, HooksRunInOrderAfterTheStep) {
    engine::AnimatorModel animator(fighter());
    HookRecorder hooks;
    hooks.attach(animator);
    animator.step(0);
    animator.setTrigger("attack");
    animator.step(600 * kMs);  // Idle passes 0.6 s (its key at 0.5 s) before the transition
    animator.step(500 * kMs);  // the whole attack, ending on its last key
    const std::vector<std::string> expected = {"enter:Idle",   "event:Breathe", "exit:Idle",
                                               "enter:Attack", "event:Hit",     "event:Recover",
                                               "exit:Attack",  "enter:Idle"};
    EXPECT_EQ(hooks.calls, expected);
}

TEST(AnimatorModel, AnyStateTransitionsWinAndDoNotRestartTheirTarget) {
    engine::AnimatorModel animator(fighter());
    HookRecorder hooks;
    hooks.attach(animator);
    animator.setTrigger("attack");
    animator.step(0);
    animator.setBool("dead", true);
    animator.step(100 * kMs);
    EXPECT_EQ(animator.currentStateName(), "Die");
    hooks.calls.clear();
    for (int i = 0; i < 5; ++i) animator.step(100 * kMs);
    EXPECT_TRUE(hooks.calls.empty());
    EXPECT_NEAR(animator.normalizedTime(), 0.625, 1e-9);  // 500 ms of the 800 ms clip

    // With restarts allowed the same transition fires on every step.
    auto def = fighter();
    def->transitions.back().canTransitionToSelf = true;
    engine::AnimatorModel restarting(def);
    HookRecorder restarts;
    restarting.setBool("dead", true);
    restarting.step(0);
    restarts.attach(restarting);
    restarting.step(100 * kMs);
    restarting.step(100 * kMs);
    EXPECT_EQ(restarts.calls,
              (std::vector<std::string>{"exit:Die", "enter:Die", "exit:Die", "enter:Die"}));
}

TEST(AnimatorModel, EventsFollowSpeedAndLoops) {
    struct Case {
        const char* what;
        float speed;
        std::vector<AnimTicks> deltas;
        int breaths;
        double normalized;
    };
    const Case cases[] = {
        {"one loop at speed 1 lands on the key", 1.0f, {500 * kMs}, 1, 0.5},
        {"speed 2 reaches the key in half the time", 2.0f, {250 * kMs}, 1, 0.5},
        {"speed 0.5 has not reached it", 0.5f, {999 * kMs}, 0, 0.4995},
        {"one delta spanning three loops", 1.0f, {3200 * kMs}, 3, 3.2},
        {"speed 0 freezes time and events", 0.0f, {5000 * kMs, 5000 * kMs}, 0, 0.0},
        {"many small steps at speed 1.5", 1.5f, std::vector<AnimTicks>(100, 10 * kMs), 2, 1.5},
    };
    for (const Case& c : cases) {
        engine::AnimatorModel animator(fighter());
        int breaths = 0;
        animator.setEventHook(
            [&](const engine::AnimationEventKey& k) { breaths += k.functionName == "Breathe"; });
        animator.setSpeed(c.speed);
        for (const AnimTicks delta : c.deltas) animator.step(delta);
        EXPECT_EQ(breaths, c.breaths) << c.what;
        EXPECT_NEAR(animator.normalizedTime(), c.normalized, 1e-9) << c.what;
    }
}

TEST(AnimatorModel, ChangesRequestedFromHooksApplyOnTheNextStep) {
    engine::AnimatorModel animator(fighter());
    animator.setEventHook([&](const engine::AnimationEventKey& k) {
        if (k.functionName == "Breathe") animator.setTrigger("attack");
        if (k.functionName == "Hit") animator.play("Die");
    });
    animator.step(500 * kMs);  // Breathe fires after this step's transitions were checked
    EXPECT_EQ(animator.currentStateName(), "Idle");
    animator.step(0);
    EXPECT_EQ(animator.currentStateName(), "Attack");
    animator.step(250 * kMs);  // Hit asks for Die
    EXPECT_EQ(animator.currentStateName(), "Attack");
    animator.step(0);
    EXPECT_EQ(animator.currentStateName(), "Die");
    EXPECT_DOUBLE_EQ(animator.normalizedTime(), 0.0);

    // play() starts the state from its beginning, also the current one.
    animator.step(400 * kMs);
    animator.play("Die");
    animator.step(100 * kMs);
    EXPECT_NEAR(animator.normalizedTime(), 0.125, 1e-9);
}

TEST(AnimatorModel, BadNamesAndDataAreLoggedAndIgnored) {
    testing_support::ScopedLogCapture logs;
    engine::AnimatorModel animator(fighter());
    animator.setTrigger("nosuch");
    animator.setBool("attack", true);  // a trigger, not a bool
    animator.setFloat("combo", 2.0f);  // an int
    animator.play("Fly");
    EXPECT_EQ(animator.getInteger("hp"), 0);
    EXPECT_EQ(logs.errors(), 5);
    animator.step(0);
    EXPECT_EQ(animator.currentStateName(), "Idle");

    logs.clear();
    auto def = fighter();
    def->transitions.push_back(
        transition("Idle", "Nowhere", {{"attack", AnimatorConditionMode::If, 0}}));
    def->transitions.push_back(
        transition("Idle", "Die", {{"hp", AnimatorConditionMode::Equals, 0}}));
    def->transitions.push_back(
        transition("Idle", "Die", {{"ghost", AnimatorConditionMode::If, 0}}));
    def->transitions.push_back(transition("Idle", "Die", {}));
    def->defaultState = "Missing";
    engine::AnimatorModel checked(def);
    EXPECT_EQ(logs.errors(), 5);
    EXPECT_EQ(checked.currentStateName(), "Idle");  // the first state stands in
    checked.setFloat("hp", 0.0f);
    checked.step(0);
    EXPECT_EQ(checked.currentStateName(), "Idle");

    engine::AnimatorModel empty(std::make_shared<engine::AnimatorControllerDef>());
    empty.step(100 * kMs);
    EXPECT_EQ(empty.currentStateName(), "");
    EXPECT_EQ(empty.currentClipName(), "");
}
