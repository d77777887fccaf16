#pragma once
// A fresh engine stepped a tenth of a second at a time, with the shell's sound fixtures as
// content and a data folder of its own for the stored volumes.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "platform/media/MediaContent.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "shell/MusicManager.h"
#include "support/EngineHarness.h"
#include "support/ScopedTempFolder.h"

namespace shell_test {

class MusicFixture : public ::testing::Test {
protected:
    static constexpr std::int64_t kTenthSecond = 100'000;

    void SetUp() override {
        engine::storage::setDataFolder(dataFolder.path());
        previousContent = engine::media::contentFolder();
        engine::media::setContentFolder(std::filesystem::path(QUORLITH_FIXTURES_DIR) / "shell" /
                                        "content");
    }
    void TearDown() override {
        engine::media::setContentFolder(previousContent);
        engine::PlayerPrefs::closeStore();
        engine::storage::setDataFolder({});
    }

    MusicManager* makePlayer() {
        auto* player = engine::GameObject::create("MusicManager")->addComponent<MusicManager>();
        engine.step();  // Start applies the stored volumes
        return player;
    }
    /// The music clip's name while it sounds, else "".
    static std::string playingMusic(const MusicManager& player) {
        return playing(*player.m_MusicAudioSource.get());
    }
    static std::string playingAmbient(const MusicManager& player) {
        return playing(*player.m_AmbientAudioSource.get());
    }
    static std::string playing(const engine::AudioSource& source) {
        return source.isPlaying() && source.clip() ? source.clip()->name() : std::string();
    }

    testing_support::ScopedTempFolder dataFolder;
    testing_support::EngineHarness engine{kTenthSecond};
    std::filesystem::path previousContent;
};

}  // namespace shell_test
