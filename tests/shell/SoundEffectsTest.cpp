// Effect sounds: the shared player's routing, and the sounds that skeletal animation events
// carry.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "MusicFixture.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Transform.h"
#include "platform/media/AudioMixer.h"
#include "shell/C_PlaySoundSpineAnim.h"
#include "shell/SoundManagers.h"
#include "support/LogCapture.h"

namespace {

class SoundEffectsTest : public shell_test::MusicFixture {
protected:
    static std::shared_ptr<const engine::SkeletonDataDef> skeleton() {
        engine::AnimationClipDef attack{.name = "attack", .length = engine::kAnimTicksPerSecond};
        attack.events.push_back(
            {.time = 100'000, .functionName = "hit", .audioPath = "FX/hit.ogg", .volume = 0.5f});
        engine::AnimationClipDef idle{.name = "idle", .length = engine::kAnimTicksPerSecond};
        idle.events.push_back({.time = 100'000, .functionName = "footstep"});
        return std::make_shared<engine::SkeletonDataDef>(
            engine::SkeletonDataDef{.name = "hero", .animations = {attack, idle}});
    }
    static engine::SkeletonAnimation* animated(const char* name,
                                               engine::GameObject* parent = nullptr) {
        engine::GameObject* object = engine::GameObject::create(name);
        if (parent) object->transform()->setParent(parent->transform(), false);
        auto* anim = object->addComponent<engine::SkeletonAnimation>();
        anim->setSkeletonData(skeleton());
        return anim;
    }
    static bool effectSounds() { return SoundManagers::Instance()->audioSource->isPlaying(); }
};

TEST_F(SoundEffectsTest, AudioPathsLoseTheirOggOrElseTheirWavUnderSounds) {
    const struct {
        const char* audioPath;
        const char* loaded;
    } cases[] = {
        {"FX/hit.ogg", "Sounds/FX/hit"},     {"FX/hit.wav", "Sounds/FX/hit"},
        {"FX/a.ogg.wav", "Sounds/FX/a.wav"}, {"FX/a.wav.ogg", "Sounds/FX/a.wav"},
        {"FX/x.ogg/y.ogg", "Sounds/FX/x/y"}, {"FX/plain", "Sounds/FX/plain"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(C_PlaySoundSpineAnim::soundPath(c.audioPath), c.loaded) << c.audioPath;
}

TEST_F(SoundEffectsTest, WithoutAMusicPlayerEffectsStillGoToTheGamesEffectGroup) {
    const auto* group = SoundManagers::Instance()->audioSource->outputAudioMixerGroup().get();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(
        group,
        MusicManager::defaultMixer()->findMatchingGroups("Master/Sound_Effect").front().get());
    MusicManager* player = makePlayer();  // the stored volumes now reach the effects too
    EXPECT_EQ(player->audioMixer, MusicManager::defaultMixer());
}

TEST_F(SoundEffectsTest, AnimationEventsPlayTheirSoundAndEventsWithoutOnePlayNothing) {
    testing_support::ScopedLogCapture log;
    engine::SkeletonAnimation* anim = animated("Hero");
    anim->gameObject()->addComponent<C_PlaySoundSpineAnim>();
    anim->setAnimation(0, "idle", false);
    engine.runFor(0.3);
    EXPECT_FALSE(effectSounds());
    EXPECT_EQ(log.errors(), 0);
    anim->setAnimation(0, "attack", false);
    engine.runFor(0.3);
    EXPECT_TRUE(effectSounds());
}

TEST_F(SoundEffectsTest, AParentGivesEachAnimatedChildOneEventPlayer) {
    engine::GameObject* parent = engine::GameObject::create("Team");
    engine::SkeletonAnimation* first = animated("First", parent);
    engine::SkeletonAnimation* second = animated("Second", parent);
    second->gameObject()->addComponent<C_PlaySoundSpineAnim>();
    engine::GameObject::create("Plain")->transform()->setParent(parent->transform(), false);
    parent->addComponent<C_PlaySoundSpineAnim>();
    for (const auto* child : parent->transform()->children()) {
        std::vector<C_PlaySoundSpineAnim*> players;
        child->gameObject()->getComponents(players);
        EXPECT_EQ(players.size(), child->gameObject()->name() == "Plain" ? 0u : 1u)
            << child->gameObject()->name();
    }
    first->setAnimation(0, "attack", false);
    engine.runFor(0.3);
    EXPECT_TRUE(effectSounds());
}

}  // namespace
