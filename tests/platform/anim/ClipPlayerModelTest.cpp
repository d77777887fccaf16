#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/ClipPlayerModel.h"
#include "support/LogCapture.h"

namespace {

using engine::AnimTicks;
constexpr AnimTicks kMs = 1000;

engine::AnimationClipDef clip(std::string name, AnimTicks length, bool loop,
                              std::vector<AnimTicks> keyTimes) {
    engine::AnimationClipDef def{std::move(name), length, loop, {}};
    for (const AnimTicks time : keyTimes) {
        engine::AnimationEventKey key;
        key.time = time;
        key.functionName = def.name + "@" + std::to_string(time / kMs);
        def.events.push_back(key);
    }
    return def;
}

engine::ClipPlayerModel player() {
    return engine::ClipPlayerModel({clip("open", 400 * kMs, false, {200 * kMs, 400 * kMs}),
                                    clip("glow", 1000 * kMs, true, {0})});
}

}  // namespace

TEST(ClipPlayerModel, PlaysByNameAndStopsAtTheEndOfAOneShotClip) {
    auto clips = player();
    std::vector<std::string> events;
    clips.setEventHook(
        [&](const engine::AnimationEventKey& k) { events.push_back(k.functionName); });
    EXPECT_FALSE(clips.isPlaying());
    ASSERT_TRUE(clips.play("open"));
    EXPECT_TRUE(clips.isPlaying("open"));
    EXPECT_FALSE(clips.isPlaying("glow"));
    clips.step(200 * kMs);
    EXPECT_EQ(events, std::vector<std::string>{"open@200"});
    clips.step(200 * kMs);  // exactly the end: the last key fires, then it stops
    EXPECT_EQ(events, (std::vector<std::string>{"open@200", "open@400"}));
    EXPECT_FALSE(clips.isPlaying());
    EXPECT_EQ(clips.currentClipName(), "");
    clips.step(1000 * kMs);
    EXPECT_EQ(events.size(), 2u);
}

TEST(ClipPlayerModel, PerClipSpeedAndRestartsAndStop) {
    auto clips = player();
    int glows = 0;
    clips.setEventHook([&](const engine::AnimationEventKey&) { ++glows; });
    clips.setSpeed("glow", 2.0f);
    EXPECT_FLOAT_EQ(clips.speed("glow"), 2.0f);
    EXPECT_FLOAT_EQ(clips.speed("open"), 1.0f);
    clips.play("glow");
    clips.step(1500 * kMs);  // three loops' worth at speed 2: starts of loops 0..3
    EXPECT_EQ(glows, 4);
    EXPECT_TRUE(clips.isPlaying("glow"));
    clips.play("glow");  // from its beginning again: the key at 0 fires again
    clips.step(1 * kMs);
    EXPECT_EQ(glows, 5);
    clips.stop();
    clips.step(5000 * kMs);
    EXPECT_EQ(glows, 5);
    clips.setSpeed("glow", -1.0f);
    EXPECT_FLOAT_EQ(clips.speed("glow"), 0.0f);
}

TEST(ClipPlayerModel, AHookMaySwitchClips) {
    auto clips = player();
    clips.setEventHook([&](const engine::AnimationEventKey& k) {
        if (k.functionName == "open@400") clips.play("glow");
    });
    clips.play("open");
    clips.step(400 * kMs);
    EXPECT_TRUE(clips.isPlaying("glow"));
}

TEST(ClipPlayerModel, MissingClipsAreLoggedWithASafeDefault) {
    auto clips = player();
    testing_support::ScopedLogCapture logs;
    clips.play("open");
    EXPECT_FALSE(clips.play("nosuch"));
    EXPECT_TRUE(clips.isPlaying("open"));
    EXPECT_EQ(clips.clipLength("nosuch"), 0);
    EXPECT_EQ(clips.clipLength("open"), 400 * kMs);
    EXPECT_FALSE(clips.hasClip("nosuch"));
    clips.setSpeed("nosuch", 3.0f);
    EXPECT_EQ(logs.errors(), 3);
}

namespace {

TEST(ClipPlayerModel, AllSpeedsAtOnceByTheSameRuleAndTheFirstClipIsTheDefault) {
    engine::ClipPlayerModel model = player();
    EXPECT_EQ(model.defaultClipName(), "open");
    model.setSpeedOfAll(2.5f);
    EXPECT_EQ(model.speed("open"), 2.5f);
    EXPECT_EQ(model.speed("glow"), 2.5f);
    model.setSpeedOfAll(-1.0f);
    EXPECT_EQ(model.speed("glow"), 0.0f);
    EXPECT_EQ(engine::ClipPlayerModel({}).defaultClipName(), "");
}

}  // namespace
