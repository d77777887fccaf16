#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/SkeletonModel.h"
#include "support/LogCapture.h"

namespace {

using engine::AnimTicks;
using Notice = engine::SkeletonModel::TrackNotice;
constexpr AnimTicks kMs = 1000;

std::shared_ptr<engine::SkeletonDataDef> dragon() {
    auto data = std::make_shared<engine::SkeletonDataDef>();
    data->name = "dragon";
    engine::AnimationClipDef idle{"idle", 1000 * kMs, false, {}};
    engine::AnimationClipDef roar{"roar", 600 * kMs, false, {}};
    engine::AnimationEventKey sound;
    sound.time = 300 * kMs;
    sound.functionName = "sfx";
    sound.stringParameter = "left";
    sound.floatParameter = 0.5f;
    sound.intParameter = 2;
    sound.audioPath = "Skill/roar.ogg";
    sound.volume = 0.8f;
    roar.events.push_back(sound);
    data->animations = {idle, roar};
    return data;
}

// "track:kind:animation[:event]" per notice.
struct Recorder {
    std::vector<std::string> notices;
    void attach(engine::SkeletonModel& skeleton) {
        skeleton.setHook([this](const Notice& n) {
            std::string line = std::to_string(n.track) +
                               (n.kind == Notice::Kind::Event ? ":event:" : ":complete:") +
                               std::string(n.animation);
            if (n.key) line += ":" + n.key->functionName;
            notices.push_back(line);
        });
    }
};

}  // namespace

TEST(SkeletonModel, TracksPlayLoopAndCompleteUnderTimeScale) {
    engine::SkeletonModel skeleton(dragon());
    Recorder recorder;
    recorder.attach(skeleton);
    EXPECT_TRUE(skeleton.inSetupPose());
    ASSERT_TRUE(skeleton.setAnimation(0, "idle", true));
    ASSERT_TRUE(skeleton.setAnimation(1, "roar", false));
    EXPECT_FALSE(skeleton.inSetupPose());
    EXPECT_EQ(skeleton.animationName(0), "idle");
    EXPECT_TRUE(skeleton.isLooping(0));
    EXPECT_FALSE(skeleton.isLooping(1));

    skeleton.setTimeScale(2.0f);
    skeleton.step(150 * kMs);  // 300 ms of animation: lands on the roar's event
    EXPECT_EQ(recorder.notices, std::vector<std::string>{"1:event:roar:sfx"});
    recorder.notices.clear();
    skeleton.step(1350 * kMs);  // 2.7 s more, 3 s in all: idle ends three loops, roar ends once
    const std::vector<std::string> expected = {"0:complete:idle", "0:complete:idle",
                                               "0:complete:idle", "1:complete:roar"};
    EXPECT_EQ(recorder.notices, expected);
    EXPECT_EQ(skeleton.trackTime(0), 0);          // 3 s is a whole number of loops
    EXPECT_EQ(skeleton.trackTime(1), 600 * kMs);  // the one-shot holds its end
    recorder.notices.clear();
    skeleton.step(1000 * kMs);
    EXPECT_EQ(recorder.notices, (std::vector<std::string>{"0:complete:idle", "0:complete:idle"}));

    skeleton.setTimeScale(0.0f);
    recorder.notices.clear();
    skeleton.step(10'000 * kMs);
    EXPECT_TRUE(recorder.notices.empty());
}

TEST(SkeletonModel, EventsCarryTheirPayloads) {
    engine::SkeletonModel skeleton(dragon());
    std::vector<engine::AnimationEventKey> seen;
    skeleton.setHook([&](const Notice& n) {
        if (n.key) seen.push_back(*n.key);
    });
    skeleton.setAnimation(0, "roar", false);
    skeleton.step(600 * kMs);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].functionName, "sfx");
    EXPECT_EQ(seen[0].stringParameter, "left");
    EXPECT_FLOAT_EQ(seen[0].floatParameter, 0.5f);
    EXPECT_EQ(seen[0].intParameter, 2);
    EXPECT_EQ(seen[0].audioPath, "Skill/roar.ogg");
    EXPECT_FLOAT_EQ(seen[0].volume, 0.8f);
}

TEST(SkeletonModel, ClearingAndSetupPoseAndRendererSettings) {
    engine::SkeletonModel skeleton(dragon());
    Recorder recorder;
    recorder.attach(skeleton);
    skeleton.setAnimation(0, "idle", true);
    skeleton.setAnimation(2, "roar", true);
    skeleton.clearTrack(2);
    EXPECT_EQ(skeleton.animationName(2), "");
    skeleton.clearTracks();
    skeleton.setToSetupPose();
    EXPECT_TRUE(skeleton.inSetupPose());
    skeleton.step(5000 * kMs);
    EXPECT_TRUE(recorder.notices.empty());
    EXPECT_EQ(skeleton.animationName(0), "");

    skeleton.setColor({1.0f, 0.5f, 0.25f, 0.0f});
    EXPECT_EQ(skeleton.color(), (engine::SkeletonColor{1.0f, 0.5f, 0.25f, 0.0f}));
    skeleton.setSortingOrder(-3);
    EXPECT_EQ(skeleton.sortingOrder(), -3);
    EXPECT_EQ(skeleton.animationDuration("roar"), 600 * kMs);
}

TEST(SkeletonModel, AHookMayReplaceTheTrackThatRaisedIt) {
    engine::SkeletonModel skeleton(dragon());
    skeleton.setHook([&](const Notice& n) {
        if (n.kind == Notice::Kind::Complete) skeleton.setAnimation(n.track, "idle", true);
    });
    skeleton.setAnimation(0, "roar", false);
    skeleton.step(700 * kMs);
    EXPECT_EQ(skeleton.animationName(0), "idle");
    EXPECT_EQ(skeleton.trackTime(0), 0);  // starts moving at the next step
    skeleton.step(100 * kMs);
    EXPECT_EQ(skeleton.trackTime(0), 100 * kMs);
}

TEST(SkeletonModel, MissingAnimationsAreLoggedAndChangeNothing) {
    engine::SkeletonModel skeleton(dragon());
    testing_support::ScopedLogCapture logs;
    skeleton.setAnimation(0, "idle", true);
    EXPECT_FALSE(skeleton.setAnimation(0, "fly", true));
    EXPECT_EQ(skeleton.animationName(0), "idle");
    EXPECT_EQ(skeleton.animationDuration("fly"), 0);
    EXPECT_FALSE(skeleton.hasAnimation("fly"));
    EXPECT_EQ(logs.errors(), 2);
}
