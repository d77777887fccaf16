/*
 * Feeds built media files to the header readers and checks the length, rate and channels they
 * find, or that they return nothing. Good files come first, then the same files with one field
 * changed or the end cut off. The cuts and patches rely on the byte layout that the builders
 * produce, so a change there can move the damage to another field.
 */
#include "platform/media/MediaFileInfo.h"

#include <gtest/gtest.h>

#include "MediaBytes.h"

namespace {

using namespace media_bytes;
using engine::media::readAudioInfo;
using engine::media::readMp4Duration;

TEST(MediaFileInfo, WavLengthComesFromFormatAndDataChunks) {
    struct Case {
        const char* name;
        WavSpec spec;
        std::int64_t frames;
        int rate;
        int channels;
    };
    const Case cases[] = {
        {"mono 16-bit", {}, 8000, 8000, 1},
        {"stereo 24-bit",
         {.sampleRate = 48000, .channels = 2, .bitsPerSample = 24, .frames = 24000},
         24000,
         48000,
         2},
        {"odd chunk padded before data", {.oddChunkBytes = 5}, 8000, 8000, 1},
        {"data claims more than the file holds",
         {.frames = 4000, .claimedDataBytes = 0xffffffff},
         4000,
         8000,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto info = readAudioInfo(wav(c.spec));
        ASSERT_TRUE(info);
        EXPECT_EQ(info->frames, c.frames);
        EXPECT_EQ(info->sampleRate, c.rate);
        EXPECT_EQ(info->channels, c.channels);
    }
    EXPECT_DOUBLE_EQ(readAudioInfo(wav({}))->seconds(), 1.0);
}

TEST(MediaFileInfo, BrokenWavGivesNothing) {
    Bytes noBlock = wav({});
    noBlock[32] = 0;  // block align 0
    noBlock[33] = 0;
    Bytes noData = wav({.frames = 0});
    // With no frames the file is 44 bytes long and ends with that header, so 36 are left.
    noData.resize(noData.size() - 8);  // drop the "data" chunk header
    Bytes cutFormat = wav({});
    // Ends inside the format chunk, whose body runs from byte 20 to 35.
    cutFormat.resize(30);
    Bytes notWave = wav({});
    notWave[8] = 'X';
    for (const Bytes* bytes : {&noBlock, &noData, &cutFormat, &notWave})
        EXPECT_FALSE(readAudioInfo(*bytes));
    EXPECT_FALSE(readAudioInfo({}));
}

TEST(MediaFileInfo, OggLengthIsTheLastGranuleOverTheRate) {
    const auto vorbis = readAudioInfo(oggVorbis(44100, 2, 88200));
    ASSERT_TRUE(vorbis);
    EXPECT_EQ(vorbis->frames, 88200);
    EXPECT_EQ(vorbis->channels, 2);
    EXPECT_DOUBLE_EQ(vorbis->seconds(), 2.0);

    Bytes opus;
    oggPage(opus, 0, 3, opusHead(1, 312));
    oggPage(opus, -1, 3, Bytes(40, 1));  // no packet ends on this page
    // The pre-skip comes off the last granule: 48312 - 312 = 48000 frames.
    oggPage(opus, 48000 + 312, 3, Bytes(40, 1));
    oggPage(opus, 999'999, 4, Bytes(40, 1));  // another stream's page does not count
    const auto opusInfo = readAudioInfo(opus);
    ASSERT_TRUE(opusInfo);
    EXPECT_EQ(opusInfo->sampleRate, 48000);
    EXPECT_EQ(opusInfo->frames, 48000);
}

TEST(MediaFileInfo, CutOrDamagedOggKeepsWhatItCanVouchFor) {
    Bytes cut = oggVorbis(8000, 1, 8000, 4);
    // The last page takes 27 + 2 + 300 = 329 bytes, so the cut leaves its header whole and
    // shortens the body.
    cut.resize(cut.size() - 100);  // the last page is cut short: its granule still counts
    EXPECT_EQ(readAudioInfo(cut)->frames, 8000);

    Bytes garbage = oggVorbis(8000, 1, 8000, 4);
    // The file has 58 + 4 × 329 = 1374 bytes, and half of that, 687, lies in the page that starts
    // at 387. Three extra bytes there push the next page from 716 to 719, where the sizes read so
    // far no longer lead.
    const std::size_t thirdPage = garbage.size() / 2;
    garbage.insert(garbage.begin() + static_cast<std::ptrdiff_t>(thirdPage), 3, 0xee);
    const auto damaged = readAudioInfo(garbage);
    ASSERT_TRUE(damaged);
    EXPECT_LT(damaged->frames, 8000);

    Bytes unknownCodec;
    // A well-formed page whose first packet belongs to neither known codec.
    oggPage(unknownCodec, 0, 1, Bytes(30, 9));
    EXPECT_FALSE(readAudioInfo(unknownCodec));
}

TEST(MediaFileInfo, Mp4DurationFromMovieHeader) {
    // Duration over timescale: 3500 / 1000 = 3.5 s, and in the wide version below 6000 / 600 = 10
    // s.
    EXPECT_DOUBLE_EQ(*readMp4Duration(mp4(mvhd(0, 1000, 3500))), 3.5);
    EXPECT_DOUBLE_EQ(*readMp4Duration(mp4(mvhd(1, 600, 6000))), 10.0);
    EXPECT_FALSE(readMp4Duration(mp4(mvhd(0, 0, 3500)))) << "timescale 0";
    EXPECT_FALSE(readMp4Duration(mp4(mvhd(0, 1000, 0xffffffff)))) << "unknown duration";
    EXPECT_FALSE(readMp4Duration(box("ftyp", Bytes(8, 0))));
    Bytes cut = mp4(mvhd(0, 1000, 3500));
    // Leaves 60 of 150 bytes, which ends the movie header just before its timescale.
    cut.resize(cut.size() - 90);
    EXPECT_FALSE(readMp4Duration(cut));
}

}  // namespace
