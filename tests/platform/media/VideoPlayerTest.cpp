/*
 * Runs VideoPlayer over engine frames without any decoding: a clip is a length that is counted
 * down, taken from a manifest or from an MP4 header. The fixture prepares one video of each kind
 * and points the global content folder at a temporary one. makePlayer writes each event with its
 * frame number to seen, so a test can compare the whole sequence. When prepare() is called ahead,
 * play counts from the next frame; a bare play() spends one frame on preparing and counts from the
 * one after.
 */
#include "platform/media/VideoPlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MediaBytes.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/media/MediaContent.h"
#include "platform/storage/Files.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"
#include "support/ScopedTempFolder.h"

namespace {

using engine::GameObject;
using engine::VideoPlayer;

// Content with a manifest and a streamed-assets folder holding one real MP4 header; frames of
// 20 ms.
class VideoPlayerTest : public testing_support::EngineTest {
protected:
    VideoPlayerTest() {
        engine::files::makeFolders(content / "Videos");
        engine::files::makeFolders(streamed / "Videos");
        // Lists skill_fire.mp4 with a length of 0.5 s although no such file is created, so its
        // length can come only from here.
        EXPECT_TRUE(engine::files::writeAtomic(
            content / "Videos/manifest.json",
            R"({"videos": [{"path": "skill_fire.mp4", "length": 0.5}]})"));
        // A large media box first, so the reader must walk past it to the movie header.
        media_bytes::Bytes file = media_bytes::box("mdat", media_bytes::Bytes(70'000, 0x11));
        // 720 / 600 = 1.2 s, a length found in the file and not in the manifest.
        const media_bytes::Bytes rest = media_bytes::mp4(media_bytes::mvhd(0, 600, 720));
        file.insert(file.end(), rest.begin(), rest.end());
        EXPECT_TRUE(engine::files::writeAtomic(streamed / "Videos/skill_ice.mp4", file));
        EXPECT_TRUE(engine::files::writeAtomic(streamed / "Videos/broken.mp4",
                                               std::string_view("not a movie")));
        engine::media::setContentFolder(content.path());
    }
    // The setting is global and outlives the test. This body runs before the members are
    // destroyed, so the setting is changed back before the temporary folder goes.
    ~VideoPlayerTest() override { engine::media::setContentFolder("content"); }

    VideoPlayer* makePlayer(const std::string& url) {
        auto* player = GameObject::create("Video")->addComponent<VideoPlayer>();
        player->setUrl(url);
        // These handlers are added before a test's own, and they write to the fixture's list.
        player->prepareCompleted.add([this](VideoPlayer&) { seen.push_back(tag("prepared")); });
        player->errorReceived.add(
            [this](VideoPlayer&, const std::string& m) { seen.push_back(tag("error " + m)); });
        player->loopPointReached.add([this](VideoPlayer&) { seen.push_back(tag("end")); });
        return player;
    }
    static std::string tag(const std::string& what) {
        return what + "@" + std::to_string(engine::Time::frameCount());
    }
    std::string streamedUrl(const std::string& name) const {
        return (streamed / "Videos" / name).string();
    }

    testing_support::ScopedTempFolder content;
    testing_support::ScopedTempFolder streamed;
    std::vector<std::string> seen;
};

// The manifest is searched by the full file name: a file that exists but is not listed does not
// count, nor does a listed name without its extension.
TEST_F(VideoPlayerTest, TheManifestListsItsVideosByFileNameOnly) {
    EXPECT_TRUE(engine::media::videoManifestLists("skill_fire.mp4"));
    EXPECT_FALSE(engine::media::videoManifestLists("skill_ice.mp4"));  // a file, not listed
    EXPECT_FALSE(engine::media::videoManifestLists("skill_fire"));
}

TEST_F(VideoPlayerTest, PlaysForTheClipLengthAtItsSpeed) {
    struct Case {
        float speed;
        float timeScale;
        const char* end;
    };
    // 0.5 s are 25 frames at normal speed. At speed 2 they take 12.5 frames and end on 13; at 1.75
    // they take 14.3 and end on 15. A time scale of 0 changes nothing, because video runs on
    // unscaled time.
    const Case cases[] = {{1.0f, 1.0f, "end@25"},
                          {2.0f, 1.0f, "end@13"},
                          {1.75f, 1.0f, "end@15"},
                          {1.0f, 0.0f, "end@25"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << " scale " << c.timeScale);
        // Restarts the frame count, so each row can name its end frame from 1.
        testing_support::EngineHarness local;
        seen.clear();
        engine::Time::setTimeScale(c.timeScale);
        VideoPlayer* player = makePlayer("file://" + streamedUrl("skill_fire.mp4"));
        player->prepare();
        EXPECT_TRUE(seen.empty()) << "announced in the frame, not inside prepare()";
        // The state is ready inside prepare() and only the event waits for the frame, so the
        // length and speed can be used before any step.
        ASSERT_TRUE(player->isPrepared());
        EXPECT_DOUBLE_EQ(player->length(), 0.5);
        player->setPlaybackSpeed(c.speed);
        player->play();
        local.step(40);
        EXPECT_EQ(seen, (std::vector<std::string>{"prepared@1", c.end}));
        EXPECT_FALSE(player->isPlaying());
        // After the end the place stays at the full length; it does not go back to 0.
        EXPECT_DOUBLE_EQ(player->time(), 0.5);
    }
}

TEST_F(VideoPlayerTest, PlayPreparesFirstAndReadsTheFileHeader) {
    VideoPlayer* player = makePlayer(streamedUrl("skill_ice.mp4"));
    player->play();
    engine.step();
    EXPECT_EQ(seen, std::vector<std::string>{"prepared@1"});
    EXPECT_TRUE(player->isPlaying());
    EXPECT_DOUBLE_EQ(player->length(), 1.2);
    engine.step(30);
    // 31 frames have passed and the first went into preparing: 30 × 0.02 = 0.6 s.
    EXPECT_NEAR(player->time(), 0.6, 1e-9);  // counting from frame 2
    engine.step(30);
    // 1.2 s are 60 frames, from frame 2 to frame 61.
    EXPECT_EQ(seen.back(), "end@61");
}

TEST_F(VideoPlayerTest, FailuresAreReportedAsErrorsNeverAsAnEnd) {
    struct Case {
        const char* name;
        std::string url;
        const char* fragment;
    };
    // The rows with another scheme and with a path that climbs out both name the listed video.
    // They must still fail, so the address is judged before the manifest can supply a length.
    const Case cases[] = {
        {"no url", "", "no video url"},
        {"other scheme", "https://cdn.example/skill_fire.mp4", "unsupported"},
        {"climbs out", streamed.path().string() + "/Videos/../../skill_fire.mp4",
         "leaves its folder"},
        {"missing everywhere", streamedUrl("skill_none.mp4"), "not found"},
        {"not a movie", streamedUrl("broken.mp4"), "no readable duration"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::EngineHarness local;
        testing_support::ScopedLogCapture logs;
        seen.clear();
        VideoPlayer* player = makePlayer(c.url);
        player->play();
        // Longer than any clip here lasts, so a late "end" after the error would be caught by the
        // size check.
        local.step(60);
        ASSERT_EQ(seen.size(), 1u);
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        EXPECT_EQ(seen[0].rfind("error ", 0), 0u) << seen[0];
        EXPECT_NE(seen[0].find(c.fragment), std::string::npos) << seen[0];
        EXPECT_FALSE(player->isPrepared());
        EXPECT_FALSE(player->isPlaying());
        EXPECT_EQ(logs.errors(), 1);
    }
}

TEST_F(VideoPlayerTest, StopRewindsAndDropsThePreparation) {
    VideoPlayer* player = makePlayer(streamedUrl("skill_fire.mp4"));
    player->play();
    engine.step(10);
    player->stop();
    EXPECT_FALSE(player->isPrepared());
    EXPECT_EQ(player->time(), 0.0);
    // Passes frame 26, where the stopped clip would have ended.
    engine.step(40);
    EXPECT_EQ(seen, std::vector<std::string>{"prepared@1"});

    player->setTime(0.4);  // not prepared: no length to seek in
    EXPECT_EQ(player->time(), 0.0);
    player->prepare();
    // Accepted right after prepare(), without a frame in between. It leaves 0.1 s, five frames, so
    // the end falls on frame 55.
    player->setTime(0.4);
    player->play();
    engine.step(5);
    EXPECT_EQ(seen.back(), "end@55");
}

TEST_F(VideoPlayerTest, HandlersMayRestartAndHiddenPlayersStop) {
    VideoPlayer* player = makePlayer(streamedUrl("skill_fire.mp4"));
    int ends = 0;
    player->loopPointReached.add([&](VideoPlayer& p) {
        if (++ends == 1) {
            // A finished player rests at its full length, so the handler rewinds before it plays
            // again.
            p.setTime(0.0);
            p.play();
        }
    });
    player->play();
    engine.step(60);
    // Frame 1 prepares and the clip runs from 2 to 26. The restart from the handler counts from 27
    // to 51 and needs no second preparation.
    EXPECT_EQ(seen, (std::vector<std::string>{"prepared@1", "end@26", "end@51"}));

    player->play();
    engine.step(3);
    // Hiding the object stops the video without an event: seen keeps its three entries.
    player->gameObject()->setActive(false);
    EXPECT_FALSE(player->isPlaying());
    engine.step(40);
    EXPECT_EQ(seen.size(), 3u);
}

}  // namespace
