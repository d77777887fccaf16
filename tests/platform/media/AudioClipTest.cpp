#include "platform/media/AudioClip.h"

#include <gtest/gtest.h>

#include <cmath>

#include "MediaBytes.h"
#include "platform/media/MediaContent.h"
#include "platform/storage/Files.h"
#include "support/LogCapture.h"
#include "support/ScopedTempFolder.h"

namespace {

using namespace media_bytes;

class AudioClipLoad : public ::testing::Test {
protected:
    AudioClipLoad() { engine::media::setContentFolder(folder.path()); }
    ~AudioClipLoad() override { engine::media::setContentFolder("content"); }

    void write(const std::string& name, const Bytes& bytes) {
        ASSERT_TRUE(engine::files::makeFolders((folder / name).parent_path()));
        ASSERT_TRUE(engine::files::writeAtomic(folder / name, bytes));
        engine::media::setContentFolder(folder.path());  // drops the cached manifest
    }
    void writeText(const std::string& name, const std::string& text) {
        ASSERT_TRUE(engine::files::makeFolders((folder / name).parent_path()));
        ASSERT_TRUE(engine::files::writeAtomic(folder / name, text));
        engine::media::setContentFolder(folder.path());
    }

    testing_support::ScopedTempFolder folder;
};

TEST_F(AudioClipLoad, FilesGiveTheirHeaderLength) {
    write("Sounds/Soundtracks/03.ogg", oggVorbis(44100, 2, 44100 * 95 + 44100 * 8 / 10));
    write("Sounds/Misc_UI/Click.wav", wav({.frames = 4000}));
    const auto track = engine::loadAudioClip("Sounds/Soundtracks/03");
    ASSERT_TRUE(track);
    EXPECT_EQ(track->name(), "03");
    EXPECT_EQ(track->path(), "Sounds/Soundtracks/03");
    EXPECT_NEAR(track->length(), 95.8f, 1e-4f);
    EXPECT_EQ(track->frequency(), 44100);
    EXPECT_FALSE(track->fileBytes().empty());
    const auto click = engine::loadAudioClip("Sounds/Misc_UI/Click");
    ASSERT_TRUE(click);
    EXPECT_FLOAT_EQ(click->length(), 0.5f);
    EXPECT_TRUE(click->playable());
}

TEST_F(AudioClipLoad, ManifestGivesLengthsOfClipsWithoutFiles) {
    testing_support::ScopedLogCapture logs;
    writeText("Sounds/manifest.json", R"({"clips": [
        {"path": "Sounds/Soundtracks/04", "length": 60},
        {"path": "Sounds/Soundtracks/05", "length": 12.5, "frequency": 22050, "channels": 1},
        {"path": "Sounds/Soundtracks/06", "length": -3},
        {"path": "Sounds/Soundtracks/07", "length": 2, "frequency": "fast"},
        {"length": 4},
        {"path": "Sounds/Soundtracks/04", "length": 99}]})");
    const auto bed = engine::loadAudioClip("Sounds/Soundtracks/04");
    ASSERT_TRUE(bed);
    EXPECT_FLOAT_EQ(bed->length(), 60.0f);
    EXPECT_TRUE(bed->fileBytes().empty());
    const auto mono = engine::loadAudioClip("Sounds/Soundtracks/05");
    ASSERT_TRUE(mono);
    EXPECT_EQ(mono->frequency(), 22050);
    EXPECT_EQ(mono->channels(), 1);
    EXPECT_EQ(mono->samples(), 275625);
    const auto fallback = engine::loadAudioClip("Sounds/Soundtracks/07");
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->frequency(), 44100);
    EXPECT_EQ(logs.errors(), 4);  // bad length, bad frequency, no path, duplicate

    logs.clear();
    EXPECT_FALSE(engine::loadAudioClip("Sounds/Soundtracks/06"));
    EXPECT_EQ(logs.errors(), 1);
}

TEST_F(AudioClipLoad, MissingDamagedAndEscapingPathsAreLogged) {
    testing_support::ScopedLogCapture logs;
    write("Sounds/Broken.wav", Bytes{'R', 'I', 'F', 'F', 1, 2, 3});
    write("outside.wav", wav({}));
    EXPECT_FALSE(engine::loadAudioClip("Sounds/Nothing"));
    const auto broken = engine::loadAudioClip("Sounds/Broken");
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->length(), 0.0f);
    EXPECT_FALSE(broken->playable());
    EXPECT_FALSE(engine::loadAudioClip("Sounds/../outside"));
    EXPECT_FALSE(engine::loadAudioClip("/etc/passwd"));
    EXPECT_EQ(logs.errors(), 4);
}

TEST(AudioClip, LengthOnlyClips) {
    EXPECT_EQ(engine::AudioClip::fromLength("a", 1.5, 8000)->samples(), 12000);
    EXPECT_FALSE(engine::AudioClip::fromLength("b", 0.0)->playable());
    EXPECT_FALSE(engine::AudioClip::fromLength("c", std::nan(""))->playable());
}

}  // namespace
