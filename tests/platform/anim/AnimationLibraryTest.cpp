#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/anim/AnimationEventRouter.h"
#include "platform/anim/AnimationLibrary.h"
#include "platform/anim/AnimatorModel.h"
#include "platform/anim/ClipPlayerModel.h"
#include "support/LogCapture.h"

namespace {

using engine::AnimTicks;
constexpr AnimTicks kMs = 1000;

const std::filesystem::path kAnimations =
    std::filesystem::path(QUORLITH_SOURCE_DIR) / "content" / "Animations";

engine::AnimationLibrary shipped() {
    engine::AnimationLibrary library;
    EXPECT_TRUE(library.loadFolder(kAnimations));
    return library;
}

}  // namespace

TEST(AnimationLibrary, LoadsClipsControllersAndSkeletonsFromContent) {
    const auto library = shipped();
    const auto attack = library.clip("fighter_attack");
    EXPECT_EQ(attack.length, 500 * kMs);
    EXPECT_FALSE(attack.loop);
    ASSERT_EQ(attack.events.size(), 2u);
    EXPECT_EQ(attack.events[0].time, 250 * kMs);
    EXPECT_EQ(attack.events[0].functionName, "OnHit");
    EXPECT_EQ(attack.events[0].stringParameter, "front");
    EXPECT_FLOAT_EQ(attack.events[0].floatParameter, 1.5f);
    EXPECT_EQ(attack.events[0].intParameter, 2);
    EXPECT_TRUE(library.clip("fighter_idle").loop);

    const auto fighter = library.controller("Fighter");
    ASSERT_NE(fighter, nullptr);
    ASSERT_EQ(fighter->states.size(), 3u);
    EXPECT_EQ(fighter->states[1].clip.length, 500 * kMs);
    EXPECT_EQ(fighter->transitions[0].from, "");  // "any"
    ASSERT_EQ(fighter->parameters.size(), 4u);
    EXPECT_FLOAT_EQ(fighter->parameters[3].defaultValue, 1.0f);

    const auto dragon = library.skeleton("dragon");
    ASSERT_NE(dragon, nullptr);
    ASSERT_EQ(dragon->animations.size(), 2u);
    EXPECT_EQ(dragon->animations[1].length, 2000 * kMs);
    EXPECT_EQ(dragon->animations[1].events[0].audioPath, "Skill/fire_breath.ogg");
    EXPECT_FLOAT_EQ(dragon->animations[1].events[0].volume, 0.8f);
    EXPECT_EQ(dragon->animations[1].events[1].intParameter, 3);
}

TEST(AnimationLibrary, ALoadedControllerDrivesAnAnimatorWhoseEventsCallNamedMethods) {
    const auto library = shipped();
    engine::AnimatorModel animator(library.controller("Fighter"));
    engine::AnimationEventRouter router;
    std::vector<std::string> calls;
    router.bind("OnHit", [&](const engine::AnimationEventKey& k) {
        calls.push_back("hit " + k.stringParameter);
    });
    router.bind("OnAttackEnd", [&](const engine::AnimationEventKey&) { calls.push_back("end"); });
    router.bind("OnBreathe", [&](const engine::AnimationEventKey&) { calls.push_back("breathe"); });
    animator.setEventHook([&](const engine::AnimationEventKey& k) { router.dispatch(k); });

    animator.setTrigger("attack");
    animator.setInteger("combo", 1);
    animator.step(0);
    animator.step(500 * kMs);  // one attack; combo > 0 chains a second one
    EXPECT_EQ(animator.currentStateName(), "Attack");
    animator.setInteger("combo", 0);
    animator.step(500 * kMs);
    EXPECT_EQ(animator.currentStateName(), "Idle");
    animator.setFloat("hp", 0.0f);
    animator.step(0);
    EXPECT_EQ(animator.currentStateName(), "Die");
    EXPECT_EQ(animator.currentClipName(), "fighter_die");
    EXPECT_EQ(calls, (std::vector<std::string>{"hit front", "end", "hit front", "end"}));
}

TEST(AnimationLibrary, MissingClipsGetALoggedZeroLengthDefault) {
    const auto library = shipped();
    testing_support::ScopedLogCapture logs;
    const auto missing = library.clip("no_such_clip");
    EXPECT_EQ(missing.name, "no_such_clip");
    EXPECT_EQ(missing.length, 0);
    EXPECT_EQ(library.findClip("no_such_clip"), nullptr);
    EXPECT_EQ(library.controller("Nobody"), nullptr);
    EXPECT_EQ(library.skeleton("nobody"), nullptr);
    EXPECT_EQ(logs.errors(), 3);

    engine::ClipPlayerModel player(library.clips({"popup_open", "no_such_clip"}));
    EXPECT_EQ(player.clipLength("no_such_clip"), 0);
    EXPECT_EQ(player.clipLength("popup_open"), 400 * kMs);
    ASSERT_TRUE(player.play("no_such_clip"));
    player.step(16 * kMs);
    EXPECT_FALSE(player.isPlaying());  // a zero-length clip ends at once
}

TEST(AnimationLibrary, BadEntriesAreLoggedAndSkipped) {
    struct Case {
        const char* what;
        const char* json;
        int errors;
    };
    const Case cases[] = {
        {"not json", "{", 1},
        {"not an object", "[1, 2]", 1},
        {"clip without name", R"({"clips": [{"length": 1}]})", 1},
        {"negative length", R"({"clips": [{"name": "a", "length": -1}]})", 1},
        {"length as text", R"({"clips": [{"name": "a", "length": "1"}]})", 1},
        {"event after the end",
         R"({"clips": [{"name": "a", "length": 1, "events": [{"time": 2, "function": "f"}]}]})", 1},
        {"event without method",
         R"({"clips": [{"name": "a", "length": 1, "events": [{"time": 0.5}]}]})", 1},
        {"clips not an array", R"({"clips": {"name": "a"}})", 1},
        {"duplicate clip", R"({"clips": [{"name": "a", "length": 1}, {"name": "a", "length": 2}]})",
         1},
        {"bad parameter type",
         R"({"controllers": [{"name": "c", "parameters": [{"name": "p", "type": "colour"}]}]})", 1},
        {"bad condition mode",
         R"({"clips": [{"name": "a"}], "controllers": [{"name": "c", "states": [{"name": "s", "clip": "a"}], "transitions": [{"from": "s", "to": "s", "conditions": [{"parameter": "p", "mode": "maybe"}]}]}]})",
         1},
        {"state with unknown clip",
         R"({"controllers": [{"name": "c", "states": [{"name": "s", "clip": "zzz"}]}]})", 1},
    };
    for (const Case& c : cases) {
        testing_support::ScopedLogCapture logs;
        engine::AnimationLibrary library;
        EXPECT_FALSE(library.load({{"case.json", c.json}})) << c.what;
        EXPECT_EQ(logs.errors(), c.errors) << c.what;
    }

    // What survives is usable: the first duplicate, a clamped event, the rest of the file.
    engine::AnimationLibrary library;
    library.load(
        {{"mixed.json",
          R"({"clips": [{"name": "a", "length": 1, "events": [{"time": 5, "function": "f"}]},
                                               {"name": "a", "length": 9}, {"name": "b", "length": 0.5}]})"}});
    EXPECT_EQ(library.clip("a").length, 1000 * kMs);
    EXPECT_EQ(library.clip("a").events.at(0).time, 1000 * kMs);
    EXPECT_EQ(library.clip("b").length, 500 * kMs);
}

TEST(AnimationEventRouter, UnknownMethodsAreReportedOncePerName) {
    engine::AnimationEventRouter router;
    testing_support::ScopedLogCapture logs;
    engine::AnimationEventKey key;
    key.functionName = "OnMissing";
    EXPECT_FALSE(router.dispatch(key));
    EXPECT_FALSE(router.dispatch(key));
    EXPECT_EQ(logs.errors(), 1);

    int calls = 0;
    router.bind("OnMissing", [&](const engine::AnimationEventKey&) { ++calls; });
    EXPECT_TRUE(router.dispatch(key));
    router.bind("OnMissing", [&](const engine::AnimationEventKey&) { calls += 10; });
    EXPECT_TRUE(router.dispatch(key));
    router.unbind("OnMissing");
    EXPECT_FALSE(router.dispatch(key));
    EXPECT_EQ(calls, 11);
}
