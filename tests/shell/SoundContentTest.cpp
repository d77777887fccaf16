// The built-in content carries every clip the music player and the screens' sounds ask for, so
// a screen's music is heard and the client logs no missing clip.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "MusicFixture.h"
#include "board/BoardPuzzleController.h"
#include "items/equipment/UpgradeItemBox.h"
#include "platform/media/AudioClip.h"
#include "platform/media/MediaContent.h"
#include "support/LogCapture.h"

namespace {

class SoundContentTest : public shell_test::MusicFixture {
protected:
    void SetUp() override {
        MusicFixture::SetUp();
        engine::media::setContentFolder(std::filesystem::path(QUORLITH_SOURCE_DIR) / "content");
    }
};

TEST_F(SoundContentTest, EveryScreenOperationFindsItsClipsInTheContent) {
    using M = MusicManager;
    const std::vector<std::pair<const char*, std::function<void(M&)>>> operations = {
        {"home", &M::LoadMusicHome},
        {"shop", &M::PlayMusicShop},
        {"tavern", &M::PlayMusicTavern},
        {"ascension", &M::PlayMusicAscension},
        {"mirage", &M::PlayMusicMirage},
        {"adventure", &M::PlayMusicAdventure},
        {"blacksmith", &M::PlayMusicBlacksmith},
        {"store", &M::PlayMusicIAP},
        {"campaign", &M::PlayMusicCampaign},
        {"guild", &M::PlayMusicGuild},
        {"cottage", &M::PlayMusicHut},
        {"hunt", &M::PlayMusicTreasureHunt},
        {"tower", &M::PlayMusicTower},
        {"battle setup", &M::PlaySoundOnBatlteSetup},
        {"battle", &M::PlaySoundGamePlay},
        {"hero list", &M::PlayMusicHeroList},
        {"sage", &M::PlayMusicSage},
        {"celestial", &M::PlayMusicCelestial},
        {"splash", &M::PLaySoundSplashScene},
        {"victory", [](M& player) { player.PlaySoundSR(true); }},
        {"defeat", [](M& player) { player.PlaySoundSR(false); }},
    };
    MusicManager* player = makePlayer();
    testing_support::ScopedLogCapture log;
    for (const auto& [name, operation] : operations) {
        operation(*player);
        // Long enough for every intro's wait and the first tracks drawn after it.
        engine.runFor(120.0);
        EXPECT_EQ(log.errors(), 0)
            << name << ": " << (log.lines().empty() ? "" : log.lines().back().message);
        log.clear();
    }
}

TEST_F(SoundContentTest, EveryPoolTrackAndEffectSoundIsInTheContent) {
    const MusicManager* player = makePlayer();
    std::vector<std::string> paths;
    for (const auto* pool :
         {&player->arrRandTrack, &player->arrRandTrackHero, &player->arrRandTrackSplash,
          &player->arrRandTrackGamePlay, &player->arrAmbient})
        for (const std::string& track : *pool) paths.push_back("Sounds/Soundtracks/" + track);
    for (const char* effect : {"Victory_02", "You_Lose_06", "You_Win_05", "Unequip_01"})
        paths.push_back(std::string(MusicManager::kResultJinglePath) + effect);
    paths.emplace_back(UpgradeItemBox::kSound);
    for (int step = 1; step <= PuzzleGamePlay::BoardPuzzleController::kMatchSoundSteps; ++step)
        paths.push_back(PuzzleGamePlay::BoardPuzzleController::kMatchSound + std::to_string(step));
    for (const std::string& path : paths) {
        const auto clip = engine::loadAudioClip(path);
        ASSERT_NE(clip, nullptr) << path;
        EXPECT_GT(clip->length(), 0.0f) << path;
    }
}

}  // namespace
