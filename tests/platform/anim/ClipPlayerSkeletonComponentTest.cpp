#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/AnimationLibrary.h"
#include "platform/anim/AnimationMethods.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"

namespace {

using engine::AnimationEventKey;
using engine::GameObject;
using testing_support::EngineHarness;

constexpr const char* kData = R"({
  "clips": [
    {"name": "open", "length": 0.4, "events": [{"time": 0.4, "function": "OnOpened"}]},
    {"name": "pulse", "length": 0.2, "loop": true}
  ],
  "skeletons": [
    {"name": "dragon", "animations": [
      {"name": "idle", "duration": 0.5},
      {"name": "skill", "duration": 1.0, "events": [
        {"time": 0.3, "name": "sound", "audio": "Skill/fire.ogg", "volume": 0.8},
        {"time": 0.6, "name": "hit", "float": 0.5, "string": "target"}]}]}
  ]
})";

const engine::AnimationLibrary& library() {
    static const engine::AnimationLibrary lib = [] {
        engine::AnimationLibrary l;
        EXPECT_TRUE(l.load({{"components", kData}}));
        return l;
    }();
    return lib;
}

class Listener : public engine::Behaviour {};

std::string frameTag(const std::string& what) {
    return what + "@" + std::to_string(engine::Time::frameCount());
}

TEST(ClipPlayerComponent, PlaysClipsWithEventsSpeedAndEnd) {
    struct Case {
        float speed;
        float timeScale;
        std::string expected;  // the frame of the end event, 20 ms frames
    };
    const Case cases[] = {
        {1.0f, 1.0f, "OnOpened@21"}, {2.0f, 1.0f, "OnOpened@11"}, {1.0f, 0.5f, "OnOpened@41"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << " scale " << c.timeScale);
        EngineHarness engine;
        engine::Time::setTimeScale(c.timeScale);
        GameObject* object = GameObject::create("Popup");
        auto* player = object->addComponent<engine::ClipPlayer>();
        player->setClips(library().clips({"open", "pulse"}));
        auto* listener = object->addComponent<Listener>();
        std::vector<std::string> calls;
        engine::registerAnimationMethod(*listener, "OnOpened", [&](const AnimationEventKey&) {
            calls.push_back(frameTag("OnOpened"));
        });
        engine.step();  // the clip's time starts moving at the step after play
        player->setSpeed("open", c.speed);
        ASSERT_TRUE(player->play("open"));
        EXPECT_TRUE(player->isPlaying("open"));
        EXPECT_FLOAT_EQ(player->clipLength("open"), 0.4f);
        engine.step(60);
        EXPECT_EQ(calls, std::vector<std::string>{c.expected});
        EXPECT_FALSE(player->isPlaying());
    }
}

TEST(ClipPlayerComponent, MissingClipIsLoggedWithZeroLength) {
    EngineHarness engine;
    testing_support::ScopedLogCapture logs;
    auto* player = GameObject::create("Popup")->addComponent<engine::ClipPlayer>();
    player->setClips(library().clips({"pulse", "absent"}));
    EXPECT_EQ(logs.errors(), 1);
    EXPECT_TRUE(player->hasClip("absent"));
    EXPECT_EQ(player->clipLength("absent"), 0.0f);
    EXPECT_FALSE(player->play("never_listed"));
    EXPECT_TRUE(player->play("pulse"));
    engine.step(30);
    EXPECT_TRUE(player->isPlaying("pulse")) << "a looping clip keeps playing";
}

struct SkeletonRig {
    engine::SkeletonAnimation* skeleton;
    std::vector<std::string> seen;  // "event@frame" and "complete animation@frame"
    std::vector<AnimationEventKey> keys;
};

void watch(SkeletonRig& rig) {
    rig.skeleton->onEvent.add([&rig](const engine::SkeletonAnimation::TrackNotice& n) {
        rig.seen.push_back(frameTag(n.key->functionName));
        rig.keys.push_back(*n.key);
    });
    rig.skeleton->onComplete.add([&rig](const engine::SkeletonAnimation::TrackNotice& n) {
        rig.seen.push_back(frameTag("complete " + std::string(n.animation)));
    });
}

TEST(SkeletonAnimationComponent, TrackEventsAndCompletionsFollowTimeScale) {
    struct Case {
        float componentScale;
        std::vector<std::string> expected;  // 20 ms frames, animation set before frame 1
    };
    const Case cases[] = {
        {1.0f,
         {"sound@15", "hit@30", "complete skill@50", "sound@65", "hit@80", "complete skill@100"}},
        {2.0f,
         {"sound@8", "hit@15", "complete skill@25", "sound@33", "hit@40", "complete skill@50",
          "sound@58", "hit@65", "complete skill@75", "sound@83", "hit@90", "complete skill@100"}},
        {0.0f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.componentScale);
        EngineHarness engine;
        SkeletonRig rig{
            GameObject::create("Dragon")->addComponent<engine::SkeletonAnimation>(), {}, {}};
        rig.skeleton->setSkeletonData(library().skeleton("dragon"));
        rig.skeleton->setTimeScale(c.componentScale);
        watch(rig);
        ASSERT_TRUE(rig.skeleton->setAnimation(0, "skill", true));
        engine.step(100);
        EXPECT_EQ(rig.seen, c.expected);
    }
}

TEST(SkeletonAnimationComponent, EventsCarryTheirPayloads) {
    EngineHarness engine;
    SkeletonRig rig{
        GameObject::create("Dragon")->addComponent<engine::SkeletonAnimation>(), {}, {}};
    rig.skeleton->setSkeletonData(library().skeleton("dragon"));
    watch(rig);
    rig.skeleton->setAnimation(0, "skill", false);
    engine.step(60);
    EXPECT_EQ(rig.seen, (std::vector<std::string>{"sound@15", "hit@30", "complete skill@50"}));
    ASSERT_EQ(rig.keys.size(), 2u);
    EXPECT_EQ(rig.keys[0].audioPath, "Skill/fire.ogg");
    EXPECT_FLOAT_EQ(rig.keys[0].volume, 0.8f);
    EXPECT_EQ(rig.keys[1].stringParameter, "target");
    EXPECT_FLOAT_EQ(rig.keys[1].floatParameter, 0.5f);
    EXPECT_EQ(rig.skeleton->animationName(0), "skill") << "a finished track holds its last frame";
}

TEST(SkeletonAnimationComponent, SettingsCarryOverAndMissingDataIsRefused) {
    EngineHarness engine;
    testing_support::ScopedLogCapture logs;
    auto* skeleton = GameObject::create("Dragon")->addComponent<engine::SkeletonAnimation>();
    skeleton->setTimeScale(1.75f);
    skeleton->setColor({1.0f, 0.5f, 0.5f, 0.8f});
    skeleton->setSortingOrder(7);
    EXPECT_FALSE(skeleton->hasAnimationState());
    EXPECT_FALSE(skeleton->setAnimation(0, "idle", true));
    EXPECT_EQ(logs.errors(), 1);

    skeleton->setSkeletonData(library().skeleton("dragon"));
    EXPECT_TRUE(skeleton->hasAnimationState());
    EXPECT_FLOAT_EQ(skeleton->timeScale(), 1.75f);
    EXPECT_EQ(skeleton->color(), (engine::SkeletonColor{1.0f, 0.5f, 0.5f, 0.8f}));
    EXPECT_EQ(skeleton->sortingOrder(), 7);
    EXPECT_TRUE(skeleton->inSetupPose());
    EXPECT_TRUE(skeleton->setAnimation(1, "idle", true));
    EXPECT_FALSE(skeleton->inSetupPose());
    EXPECT_FLOAT_EQ(skeleton->animationDuration("skill"), 1.0f);
    skeleton->clearTracks();
    EXPECT_EQ(skeleton->animationName(1), "");
}

TEST(SkeletonAnimationComponent, ContentFolderDrivesTheComponents) {
    EngineHarness engine;
    engine::AnimationLibrary content;
    ASSERT_TRUE(content.loadFolder(std::string(QUORLITH_SOURCE_DIR) + "/content/Animations"));
    SkeletonRig rig{
        GameObject::create("Dragon")->addComponent<engine::SkeletonAnimation>(), {}, {}};
    rig.skeleton->setSkeletonData(content.skeleton("dragon"));
    watch(rig);
    ASSERT_TRUE(rig.skeleton->setAnimation(0, "skill", false));
    engine.runFor(2.0);
    ASSERT_EQ(rig.seen.size(), 3u);
    EXPECT_EQ(rig.seen.back(), "complete skill@100");
}

}  // namespace
