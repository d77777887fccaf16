// The live volume control: slider levels in decibels on the music player's mixer.
#include <gtest/gtest.h>

#include "MusicFixture.h"
#include "platform/media/AudioMixer.h"
#include "shell/Audio_Control.h"

namespace {

class Audio_ControlTest : public shell_test::MusicFixture {};

TEST_F(Audio_ControlTest, LevelsBecomeDecibelsOnThePlayersMixerAndTheAmbientFollowsTheMusic) {
    MusicManager* player = makePlayer();
    auto* control = engine::GameObject::create("Setting")->addComponent<Audio_Control>();
    engine.step();
    ASSERT_EQ(control->audioMixer, player->audioMixer);
    const struct {
        float level;
        float decibels;
    } cases[] = {
        {1.0f, 0.0f}, {0.5f, -6.0206f}, {0.1f, -20.0f}, {0.0f, engine::kMixerFloorDecibels}};
    for (const auto& c : cases) {
        control->SetMusic(c.level);
        control->SetSoundEffect(1.0f - c.level);
        EXPECT_NEAR(*player->audioMixer->getFloat("Music"), c.decibels, 1e-3) << c.level;
        EXPECT_NEAR(*player->audioMixer->getFloat("Ambient"), c.decibels, 1e-3) << c.level;
        EXPECT_NEAR(*player->audioMixer->getFloat("Sound_Effect"),
                    engine::volumeToDecibels(1.0f - c.level), 1e-3)
            << c.level;
    }
}

TEST_F(Audio_ControlTest, AControlStartedBeforeThePlayerFindsItsMixerWhenUsed) {
    auto* control = engine::GameObject::create("Setting")->addComponent<Audio_Control>();
    engine.step();
    EXPECT_EQ(control->audioMixer, nullptr);
    control->SetSoundEffect(0.5f);  // nothing to set yet, and no failure
    MusicManager* player = makePlayer();
    control->SetSoundEffect(0.5f);
    EXPECT_NEAR(*player->audioMixer->getFloat("Sound_Effect"), -6.0206f, 1e-3);
}

}  // namespace
