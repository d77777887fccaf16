// The music player's screen operations: each one's clip, loop and wait; the hero-screen and
// splash cycles; the clip stack; mute and fades; Stop's released token.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "MusicFixture.h"
#include "platform/core/Time.h"
#include "support/LogCapture.h"

namespace {

class MusicManagerScreensTest : public shell_test::MusicFixture {};

struct ScreenCase {
    const char* name;
    std::function<void(MusicManager&)> operation;
    std::string first;  // the music clip right after the call ("" = none)
    bool firstLoops;
    std::string ambientAtOnce;  // the ambient sounding right after the call
    int waitMs;                 // 0: nothing follows
    std::string thenMusic;      // the music sounding after the wait
    bool thenLoops;
    std::string thenAmbient;  // the ambient sounding after the wait
};

TEST_F(MusicManagerScreensTest, EachScreenOperationPlaysItsClipsWithTheirLoopAndWait) {
    using M = MusicManager;
    const ScreenCase cases[] = {
        {"home", &M::LoadMusicHome, "03", false, "", 20'000, "03", false, "04"},
        {"shop", &M::PlayMusicShop, "14", false, "", 14'000, "14", false, "04"},
        {"tavern", &M::PlayMusicTavern, "20", false, "", 20'000, "20", false, "04"},
        {"ascension", &M::PlayMusicAscension, "16", false, "", 16'000, "16", false, "04"},
        {"mirage", &M::PlayMusicMirage, "17", false, "", 17'000, "17", false, "04"},
        {"adventure", &M::PlayMusicAdventure, "22", false, "", 15'000, "22", false, "23"},
        {"store", &M::PlayMusicIAP, "08", false, "", 95'000, "09", true, ""},
        {"campaign", &M::PlayMusicCampaign, "27", false, "", 27'000, "28", true, ""},
        {"guild", &M::PlayMusicGuild, "18", false, "", 18'000, "19", true, ""},
        {"blacksmith", &M::PlayMusicBlacksmith, "", false, "04", 0, "", false, "04"},
        {"cottage", &M::PlayMusicHut, "21", true, "", 0, "21", true, ""},
        {"hunt", &M::PlayMusicTreasureHunt, "29", true, "", 0, "29", true, ""},
        {"tower", &M::PlayMusicTower, "30", true, "", 0, "30", true, ""},
        {"battle setup", &M::PlaySoundOnBatlteSetup, "32", true, "", 0, "32", true, ""},
        {"tutorial", [](M& player) { player.LoopMusicTrack("42"); }, "42", true, "", 0, "42", true,
         ""},
        {"victory", [](M& player) { player.PlaySoundSR(true); }, "Victory_02", false, "", 0,
         "Victory_02", false, ""},
        {"defeat", [](M& player) { player.PlaySoundSR(false); }, "You_Lose_06", false, "", 0,
         "You_Lose_06", false, ""},
    };
    MusicManager* player = makePlayer();
    for (const ScreenCase& c : cases) {
        player->LoadMusicHome();  // something else sounds and waits before each call
        engine.runFor(25.0);
        ASSERT_EQ(playingAmbient(*player), "04") << c.name;

        c.operation(*player);
        EXPECT_EQ(playingMusic(*player), c.first) << c.name;
        EXPECT_EQ(player->m_MusicAudioSource->loop(), c.firstLoops) << c.name;
        EXPECT_EQ(playingAmbient(*player), c.ambientAtOnce) << c.name;
        if (c.waitMs > 0) {
            engine.runFor(c.waitMs / 1000.0 - 0.15);
            EXPECT_EQ(playingAmbient(*player), "") << c.name << ": nothing before the wait";
            EXPECT_EQ(playingMusic(*player), c.first) << c.name;
            engine.runFor(0.2);
        } else {
            engine.runFor(3.0);
        }
        EXPECT_EQ(playingMusic(*player), c.thenMusic) << c.name;
        EXPECT_EQ(player->m_MusicAudioSource->loop(), c.thenLoops) << c.name;
        EXPECT_EQ(playingAmbient(*player), c.thenAmbient) << c.name;
        if (!c.thenAmbient.empty()) {
            EXPECT_TRUE(player->m_AmbientAudioSource->loop()) << c.name;
        }
    }
    // The jingles are loaded for the moment, not kept with the soundtracks.
    for (const auto& clip : player->audioClipArray)
        EXPECT_TRUE(clip->name() != "Victory_02" && clip->name() != "You_Lose_06");
}

TEST_F(MusicManagerScreensTest, TheBattleDrawsOneOfItsFiveTracksLoopedWithoutAmbient) {
    MusicManager* player = makePlayer();
    std::set<std::string> heard;
    for (int round = 0; round < 40; ++round) {
        player->PlaySoundGamePlay();
        heard.insert(playingMusic(*player));
        EXPECT_TRUE(player->m_MusicAudioSource->loop());
        EXPECT_EQ(player->m_AmbientAudioSource->clip(), nullptr);
    }
    for (const std::string& track : heard)
        EXPECT_NE(std::find(player->arrRandTrackGamePlay.begin(),
                            player->arrRandTrackGamePlay.end(), track),
                  player->arrRandTrackGamePlay.end())
            << track;
    EXPECT_GT(heard.size(), 1u);
    EXPECT_EQ(player->arrRandTrackGamePlay.size(), 5u);  // the list is not consumed
}

TEST_F(MusicManagerScreensTest, ShowingTheShopDuringTheHomeWaitCancelsTheHomeTracks) {
    MusicManager* player = makePlayer();
    player->LoadMusicHome();
    engine.runFor(30.0);  // the bed loops; the home's first track would come 40 s from now
    player->PlayMusicShop();
    engine.runFor(45.0);  // past the home's draw, before the shop's own (14 + 50 s)
    EXPECT_EQ(player->listTrack.size(), 6u);
    EXPECT_EQ(player->musicAudioClip->name(), "14");
    engine.runFor(20.0);
    EXPECT_EQ(player->listTrack.size(), 5u);  // the shop's cycle draws in its own time
}

TEST_F(MusicManagerScreensTest, TheHeroCycleRestartsFromTenAfterThePoolWhateverBeganIt) {
    testing_support::ScopedLogCapture log;
    MusicManager* player = makePlayer();
    player->PlayMusicSage();
    EXPECT_EQ(playingMusic(*player), "11");
    engine.runFor(21.85);  // "11" is 12 whole seconds, then 10 s of silence
    EXPECT_EQ(playingMusic(*player), "");
    EXPECT_EQ(player->listTrack.size(), 6u);
    std::set<std::string> pool;
    for (int track = 0; track < 6; ++track) {
        engine.runFor(0.1);
        const std::string name = playingMusic(*player);
        EXPECT_NE(name, "") << track;
        pool.insert(name);
        engine.runFor(31.0);  // each pool track is 30 s, then 10 s of silence
        EXPECT_EQ(playingMusic(*player), "") << track;
        engine.runFor(8.9);
    }
    EXPECT_EQ(pool, (std::set<std::string>{"05", "06", "07", "24", "25", "26"}));
    engine.runFor(0.2);
    EXPECT_EQ(playingMusic(*player), "10");
    EXPECT_TRUE(log.contains("----------reload sound-----------"));
    EXPECT_EQ(player->listTrack.size(), 6u);
}

TEST_F(MusicManagerScreensTest, TheSplashCycleIgnoresStopAndEndsWithItsPool) {
    testing_support::ScopedLogCapture log;
    MusicManager* player = makePlayer();
    player->PLaySoundSplashScene();
    const std::string first = playingMusic(*player);
    EXPECT_NE(first, "");
    player->Stop();
    EXPECT_EQ(player->listTrack.size(), 4u);
    engine.runFor(60.0);  // the longest first track (50 s) plus the 3 s gap has passed
    EXPECT_LT(player->listTrack.size(), 4u);
    engine.runFor(200.0);
    EXPECT_TRUE(player->listTrack.empty());
    EXPECT_TRUE(log.contains("----------Het Sound -----------"));
}

TEST_F(MusicManagerScreensTest, PushedClipsPlayOverTheMusicAndTheLoopedMusicComesBack) {
    MusicManager* player = makePlayer();
    player->PlayMusicHut();
    const auto first = engine::AudioClip::fromLength("Sounds/FX/first", 2.0);
    const auto second = engine::AudioClip::fromLength("Sounds/FX/second", 1.0);
    player->PushClip(first);
    EXPECT_EQ(playingMusic(*player), "first");
    EXPECT_FALSE(player->m_MusicAudioSource->loop());
    player->PushClip(second);
    EXPECT_EQ(playingMusic(*player), "second");
    engine.runFor(1.3);
    EXPECT_EQ(playingMusic(*player), "first");  // the clip under it plays again
    engine.runFor(2.3);
    EXPECT_EQ(playingMusic(*player), "21");
    EXPECT_TRUE(player->m_MusicAudioSource->loop());
    EXPECT_TRUE(player->m_MusicStack.empty());
}

TEST_F(MusicManagerScreensTest, MuteAndUnmuteAtOnceOrByAFadeThatAZeroTimeScaleHolds) {
    MusicManager* player = makePlayer();
    player->musicVolume = 0.8f;
    player->Mute();
    EXPECT_EQ(player->m_MusicAudioSource->volume(), 0.0f);
    EXPECT_EQ(player->m_AmbientAudioSource->volume(), 0.0f);
    player->UnmuteJustMustic();
    EXPECT_FLOAT_EQ(player->m_MusicAudioSource->volume(), 0.8f);
    EXPECT_EQ(player->m_AmbientAudioSource->volume(), 0.0f);
    player->Unmute();
    EXPECT_FLOAT_EQ(player->m_AmbientAudioSource->volume(), 1.0f);

    player->MuteJustMusic(1.0f);
    engine.runFor(0.5);
    const float halfway = player->m_MusicAudioSource->volume();
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, 0.8f);
    engine::Time::setTimeScale(0.0f);
    engine.runFor(2.0);
    EXPECT_EQ(player->m_MusicAudioSource->volume(), halfway);
    engine::Time::setTimeScale(1.0f);
    engine.runFor(1.0);
    EXPECT_EQ(player->m_MusicAudioSource->volume(), 0.0f);  // exactly, never past
    player->Unmute(0.5f);
    engine.runFor(1.0);
    EXPECT_FLOAT_EQ(player->m_MusicAudioSource->volume(), 0.8f);
    EXPECT_FLOAT_EQ(player->m_AmbientAudioSource->volume(), 1.0f);
}

TEST_F(MusicManagerScreensTest, StopTwiceLogsOneReleasedTokenAndLeavesBothSourcesStopped) {
    MusicManager* player = makePlayer();
    player->LoadMusicHome();
    engine.runFor(25.0);
    testing_support::ScopedLogCapture log;
    player->Stop();
    EXPECT_FALSE(log.contains("already released"));
    player->Stop();
    EXPECT_EQ(log.count(engine::LogLevel::Warn), 1);
    EXPECT_EQ(playingMusic(*player), "");
    EXPECT_EQ(playingAmbient(*player), "");
}

TEST_F(MusicManagerScreensTest, ABedUnderTenSecondsLoopsAloneAndOneOfTenStartsATrackAtOnce) {
    MusicManager* player = makePlayer();
    player->arrAmbient[0] = "13";  // 8 s
    {
        testing_support::ScopedLogCapture log;
        player->LoadMusicHome();
        engine.runFor(20.1);
        EXPECT_TRUE(log.contains("shorter than the track gap"));
    }
    engine.runFor(100.0);
    EXPECT_EQ(playingAmbient(*player), "13");
    EXPECT_EQ(player->listTrack.size(), 6u);

    player->arrAmbient[0] = "15";  // 10 s
    player->LoadMusicHome();
    engine.runFor(20.1);
    EXPECT_EQ(playingAmbient(*player), "15");
    EXPECT_EQ(player->listTrack.size(), 5u);
}

TEST_F(MusicManagerScreensTest, AMissingTrackPlaysNothingAndEndsItsSequence) {
    testing_support::ScopedLogCapture log;
    MusicManager* player = makePlayer();
    player->arrRandTrackHero = {};
    EXPECT_EQ(player->GetSound("99"), nullptr);
    EXPECT_EQ(player->GetSound("99"), nullptr);  // not cached, and the lookup still answers
    player->PlayMusicHeroList();
    engine.runFor(40.0);  // "10", then a draw from the empty pool: nothing to wait on
    EXPECT_EQ(playingMusic(*player), "");
    EXPECT_TRUE(log.contains("no clip to wait on"));
}

}  // namespace
