// The music player: stored volumes on the mixer, the home and map sequences with their
// random tracks, cancellation by Stop, and the single persistent player; the effect player.
#include <gtest/gtest.h>

#include "MusicFixture.h"
#include "platform/media/AudioMixer.h"
#include "shell/SoundManagers.h"
#include "support/LogCapture.h"

namespace {

class MusicManagerTest : public shell_test::MusicFixture {};

TEST_F(MusicManagerTest, StoredVolumesBecomeMixerDecibelsAndTheAmbientFollowsTheMusic) {
    const struct {
        float music;
        float sound;
        float musicDb;
        float soundDb;
    } cases[] = {
        {1.0f, 0.5f, 0.0f, -6.0206f}, {0.1f, 1.0f, -20.0f, 0.0f}, {0.0f, 0.0001f, -80.0f, -80.0f}};
    for (const auto& c : cases) {
        engine::PlayerPrefs::SetFloat("musicVolume", c.music);
        engine::PlayerPrefs::SetFloat("SoundVolume", c.sound);
        MusicManager* player = makePlayer();
        EXPECT_NEAR(*player->audioMixer->getFloat("Music"), c.musicDb, 1e-3) << c.music;
        EXPECT_NEAR(*player->audioMixer->getFloat("Ambient"), c.musicDb, 1e-3) << c.music;
        EXPECT_NEAR(*player->audioMixer->getFloat("Sound_Effect"), c.soundDb, 1e-3) << c.sound;
        engine::DestroyImmediate(player->gameObject());
    }
}

TEST_F(MusicManagerTest, HomeIntroThenTheBedThenRandomTracksUntilThePoolIsEmpty) {
    testing_support::ScopedLogCapture log;
    MusicManager* player = makePlayer();
    player->LoadMusicHome();
    EXPECT_EQ(playingMusic(*player), "03");
    engine.runFor(20.05);  // the intro's 20 whole seconds
    EXPECT_EQ(player->m_AmbientAudioSource->clip()->name(), "04");
    EXPECT_TRUE(player->m_AmbientAudioSource->loop());
    EXPECT_EQ(player->timeAmbient, 60);
    EXPECT_EQ(player->listTrack.size(), 6u);

    engine.runFor(49.5);  // first random track 50 s after the bed
    EXPECT_EQ(player->listTrack.size(), 6u);
    engine.runFor(1.0);
    EXPECT_EQ(player->listTrack.size(), 5u);
    const std::string first = playingMusic(*player);
    EXPECT_NE(first, "");
    EXPECT_NE(first, "03");
    engine.runFor(60.0);  // the next one 60 s later
    EXPECT_EQ(player->listTrack.size(), 4u);
    engine.runFor(4 * 60.0 + 11.0);  // the sixth, then 10 s, then the music stops
    EXPECT_TRUE(player->listTrack.empty());
    EXPECT_EQ(playingMusic(*player), "");
    EXPECT_TRUE(player->m_AmbientAudioSource->isPlaying());
    EXPECT_TRUE(log.contains("----------StopJustMusic Home-----------"));
}

TEST_F(MusicManagerTest, AnotherSequenceCancelsTheWaitingOne) {
    MusicManager* player = makePlayer();
    player->LoadMusicHome();
    engine.runFor(30.0);  // the home bed is on, its first track waits
    player->PlayMusicAdventure();
    EXPECT_EQ(playingMusic(*player), "22");
    EXPECT_FALSE(player->m_AmbientAudioSource->isPlaying());
    engine.runFor(15.05);
    EXPECT_EQ(player->m_AmbientAudioSource->clip()->name(), "23");
    engine.runFor(30.0);  // the home cycle would have drawn by now; the map's waits 50 s
    EXPECT_EQ(player->listTrack.size(), 6u);
    player->Stop();
    engine.runFor(60.0);
    EXPECT_EQ(playingMusic(*player), "");
    EXPECT_EQ(player->listTrack.size(), 6u);
}

TEST_F(MusicManagerTest, ASecondPlayerDestroysItselfAndTheFirstStays) {
    MusicManager* first = makePlayer();
    const engine::ObjRef<engine::GameObject> second(engine::GameObject::create("MusicManager"));
    second->addComponent<MusicManager>();
    engine.step();
    EXPECT_FALSE(second.valid());
    EXPECT_EQ(MusicManager::Instance(), first);
}

TEST_F(MusicManagerTest, EffectsShareOnePlayerRoutedToTheEffectGroupAndStopTogether) {
    MusicManager* music = makePlayer();
    SoundManagers* effects = SoundManagers::Instance();
    EXPECT_EQ(SoundManagers::Instance(), effects);
    std::vector<engine::GameObject*> objects;
    for (const auto& object : engine::allGameObjects())
        if (object && object->name() == "Sound_Effect") objects.push_back(object.get());
    EXPECT_EQ(objects.size(), 1u);
    ASSERT_NE(effects->audioSource->outputAudioMixerGroup(), nullptr);
    EXPECT_EQ(effects->audioSource->outputAudioMixerGroup()->path(), "Master/Sound_Effect");
    EXPECT_EQ(effects->audioSource->outputAudioMixerGroup(),
              music->audioMixer->findMatchingGroups("Master/Sound_Effect").front());

    effects->PlaySound(engine::AudioClip::fromLength("Sounds/Misc_UI/a", 2.0), 1.0f);
    effects->PlaySound(engine::AudioClip::fromLength("Sounds/Misc_UI/b", 2.0), 0.5f);
    effects->PlaySound(nullptr, 1.0f);
    engine.step();
    EXPECT_TRUE(effects->audioSource->isPlaying());
    effects->StopSound();
    EXPECT_FALSE(effects->audioSource->isPlaying());
}

}  // namespace
