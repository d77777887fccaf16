/*
 * Steps an engine frame by frame against a silent audio backend and checks what each source
 * reported, on which frame, and with what gain and sample count. makeSource turns every finished
 * voice into one string in reports, so an expected list fixes text, order and frame together.
 * Calls on a source are made between frames and their reports are read after the next step,
 * because they are delivered in the audio phase. Tests that build their own EngineHarness step
 * that one instead of the fixture's, and the frame numbers then count from it.
 */
#include "platform/media/AudioSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"

namespace {

using engine::AudioClip;
using engine::AudioFinishReason;
using engine::AudioSource;
using engine::GameObject;
using engine::SilentAudioBackend;

// The switch has no default, so a compiler can point out an enumerator that was left out. The last
// return covers a value outside the named ones, which an enum class can still hold.
const char* reasonName(AudioFinishReason reason) {
    switch (reason) {
        case AudioFinishReason::Completed:
            return "completed";
        case AudioFinishReason::Stopped:
            return "stopped";
        case AudioFinishReason::Failed:
            return "failed";
    }
    return "?";
}

// A fresh engine and silent backend; frames of 20 ms.
class AudioSourceTest : public testing_support::EngineTest {
protected:
    AudioSourceTest() {
        auto backend = std::make_unique<SilentAudioBackend>();
        // Taken before the move, which leaves the local pointer empty. setBackend receives the
        // ownership, so this raw pointer is good only as long as that backend stays installed.
        silent = backend.get();
        engine::audio::setBackend(std::move(backend));
    }

    // Records "<clip> <reason>[ one-shot]@<frame>".
    AudioSource* makeSource(const std::string& name = "Speaker") {
        auto* source = GameObject::create(name)->addComponent<AudioSource>();
        source->onFinished.add([this](const engine::AudioFinished& f) {
            // Checked on every report, so one raised straight from inside play() or stop() fails
            // here even if its frame number happens to fit.
            EXPECT_EQ(engine::Engine::currentPhase(), engine::FramePhase::Audio);
            // A source played without a clip reports a null clip, which is written as "none".
            reports.push_back((f.clip ? f.clip->name() : std::string("none")) + " " +
                              reasonName(f.reason) + (f.oneShot ? " one-shot" : "") + "@" +
                              std::to_string(engine::Time::frameCount()));
        });
        return source;
    }

    SilentAudioBackend* silent = nullptr;
    std::vector<std::string> reports;
    // 8000 samples at 8000 Hz: a 20 ms frame mixes 160 of them and the clip lasts 50 frames.
    std::shared_ptr<const AudioClip> second = AudioClip::fromLength("Sounds/second", 1.0, 8000);
};

TEST_F(AudioSourceTest, ClipPlaysForItsLengthThenReportsCompleted) {
    AudioSource* source = makeSource();
    source->setClip(second);
    source
        ->play();  // before frame 1, so it counts from frame 1: 50 frames of 20 ms end on frame 50
    engine.step(49);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(reports.empty());
    // 49 frames of 0.02 s, one frame short of the end.
    EXPECT_NEAR(source->time(), 0.98f, 1e-6f);
    engine.step();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(reports, std::vector<std::string>{"second completed@50"});
    // 50 frames of 160 samples. The clip is mixed to its last sample, and the place then goes back
    // to 0.
    EXPECT_EQ(silent->totalFramesMixed(), 8000);
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, EveryWayOfEndingHasItsReason) {
    struct Case {
        const char* name;
        // A plain function pointer, so the rows must be lambdas without captures. The playing clip
        // is passed in for the row that sets the same one again.
        void (*act)(AudioSource&, const std::shared_ptr<const AudioClip>&);
        std::vector<std::string> expected;  // reported at the next frame
        bool stillPlaying;
    };
    const Case cases[] = {
        {"stop", [](AudioSource& s, const auto&) { s.stop(); }, {"second stopped@11"}, false},
        {"clip change",
         [](AudioSource& s, const auto&) { s.setClip(AudioClip::fromLength("x", 1.0)); },
         {"second stopped@11"},
         false},
        {"same clip again changes nothing",
         [](AudioSource& s, const auto& clip) { s.setClip(clip); },
         {},
         true},
        {"restart", [](AudioSource& s, const auto&) { s.play(); }, {"second stopped@11"}, true},
        {"disabled",
         [](AudioSource& s, const auto&) { s.setEnabled(false); },
         {"second stopped@11"},
         false},
        {"object hidden",
         [](AudioSource& s, const auto&) { s.gameObject()->setActive(false); },
         {"second stopped@11"},
         false},
        {"emptied then played",
         [](AudioSource& s, const auto&) {
             // Emptying ends the running voice as stopped, and play() then fails for want of a
             // clip. Both reports land on frame 11, in that order.
             s.setClip(nullptr);
             s.play();
         },
         {"second stopped@11", "none failed@11"},
         false},
        {"unplayable clip",
         [](AudioSource& s, const auto&) {
             // A clip of zero length cannot play either, but unlike a missing clip it is reported
             // under its own name.
             s.setClip(AudioClip::fromLength("empty", 0.0));
             s.play();
         },
         {"second stopped@11", "empty failed@11"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each row restarts the frame count, which is why every row can expect
        // frame 11. The source is made after it so that it belongs to this engine.
        testing_support::EngineHarness local;
        reports.clear();
        AudioSource* source = makeSource();
        source->setClip(second);
        source->play();
        local.step(10);
        c.act(*source, second);
        // The playing state changes at once, a frame ahead of the report.
        EXPECT_EQ(source->isPlaying(), c.stillPlaying);
        local.step();
        EXPECT_EQ(reports, c.expected);
        // The untouched clip ends on frame 50. The restarted one counts again from frame 11 and
        // ends on frame 60. Both fall within the 71 frames stepped in total.
        local.step(60);  // a clip still playing completes in that time
        EXPECT_EQ(reports.size(), c.expected.size() + (c.stillPlaying ? 1 : 0))
            << "each voice is reported once";
    }
}

TEST_F(AudioSourceTest, OneShotsOverlapAndStopCutsThemAll) {
    AudioSource* source = makeSource();
    source->setVolume(0.8f);
    const auto blip = AudioClip::fromLength("Sounds/blip", 0.1, 8000);
    source->playOneShot(blip, 0.5f);
    source->playOneShot(second);
    engine.step();
    ASSERT_EQ(silent->voices().size(), 2u);
    // The gain is the source's volume times the scale of the one-shot: 0.8 × 0.5 = 0.4. The other
    // one-shot was given no scale and keeps 0.8.
    EXPECT_FLOAT_EQ(silent->voices()[0].gain, 0.4f);
    EXPECT_FLOAT_EQ(silent->voices()[1].gain, 0.8f);
    EXPECT_TRUE(source->isPlaying());
    engine.step(5);  // the blip's 0.1 s ends on frame 5
    EXPECT_EQ(reports, std::vector<std::string>{"blip completed one-shot@5"});
    // Started after frame 6 and stopped before it mixes anything, this blip is still reported on
    // frame 7, behind the older voice.
    source->playOneShot(blip);
    source->stop();
    engine.step();
    EXPECT_EQ(reports,
              (std::vector<std::string>{"blip completed one-shot@5", "second stopped one-shot@7",
                                        "blip stopped one-shot@7"}));
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(silent->voices().empty());
}

TEST_F(AudioSourceTest, MixerGroupDecibelsSetTheVoiceGain) {
    auto mixer = engine::AudioMixer::create(engine::AudioMixer::gameMixer());
    AudioSource* source = makeSource();
    source->setOutputAudioMixerGroup(mixer->findMatchingGroups("Master/Music").front());
    source->setClip(second);
    // Looping keeps one voice alive through all the cases, so each new setting has to reach a
    // voice that is already playing.
    source->setLoop(true);
    source->setVolume(0.5f);
    source->play();
    struct Case {
        float musicSetting;  // the stored slider value
        float gain;
    };
    // The expected gain is the volume of 0.5 times the setting, after the setting has gone to
    // decibels and back: 0.1 gives 0.05, and 0 must come out fully silent.
    const Case cases[] = {{1.0f, 0.5f}, {0.5f, 0.25f}, {0.1f, 0.05f}, {0.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.musicSetting);
        mixer->setFloat("Music", engine::volumeToDecibels(c.musicSetting));
        mixer->setFloat("Sound_Effect", -80.0f);  // another group: no effect here
        engine.step();
        ASSERT_EQ(silent->voices().size(), 1u);
        EXPECT_NEAR(silent->voices()[0].gain, c.gain, 1e-5f);
    }
}

TEST_F(AudioSourceTest, SampleCountsFollowTheVirtualClock) {
    testing_support::EngineHarness odd(16'667);  // frames that are no whole number of samples
    AudioSource* source = makeSource();
    source->setClip(AudioClip::fromLength("Sounds/loop", 0.25, 44100));
    source->setLoop(true);
    source->play();
    engine::Time::setTimeScale(0.0f);  // audio runs on unscaled time
    odd.step(61);
    // 61 frames are 1'016'687 µs, or 44835.9 samples, so 44835 whole ones. The LL keeps the
    // product in 64 bits; it is about 4.5 × 10^10 and would overflow 32.
    const std::int64_t expected = 61LL * 16'667 * 44100 / 1'000'000;
    ASSERT_EQ(silent->voices().size(), 1u);
    EXPECT_EQ(silent->voices()[0].framesMixed, expected);
    // The clip has 0.25 × 44100 = 11025 samples. Four passes use 44100 of the 44835 and leave the
    // place at 735.
    EXPECT_EQ(source->timeSamples(), expected % 11025);
    EXPECT_TRUE(reports.empty()) << "a looping clip never completes";

    engine::clock::noteResumed();  // a zero-delta frame after a resume mixes nothing
    odd.step();
    EXPECT_EQ(silent->voices()[0].framesMixed, expected);
}

TEST_F(AudioSourceTest, TimeCanBeSetBeforeAndDuringPlay) {
    AudioSource* source = makeSource();
    source->setClip(second);
    source->setTime(0.5f);
    EXPECT_FLOAT_EQ(source->time(), 0.5f);
    source->play();
    engine.step(25);  // 0.5 s left
    EXPECT_EQ(reports, std::vector<std::string>{"second completed@25"});

    source->setLoop(true);
    // Counts from frame 26, so the jump to 0.25 s happens after frame 30.
    source->play();
    engine.step(5);
    source->setTime(0.25f);
    EXPECT_FLOAT_EQ(source->time(), 0.25f);
    source->setLoop(false);  // keeps the place: 0.75 s left, 37.5 frames
    // Reaches frame 67 with half a frame of sound left, which moves the end to frame 68.
    engine.step(37);
    EXPECT_TRUE(source->isPlaying());
    engine.step();
    EXPECT_EQ(reports.back(), "second completed@68");
}

TEST_F(AudioSourceTest, ReportsReachOnlyLiveSourcesAndHandlersMayPlayAgain) {
    AudioSource* doomed = makeSource("Doomed");
    doomed->setClip(second);
    doomed->play();
    AudioSource* looping = makeSource("Repeater");
    looping->setClip(AudioClip::fromLength("Sounds/short", 0.04, 8000));
    int restarts = 0;
    looping->onFinished.add([&](const engine::AudioFinished& f) {
        // Counts completions: the first two play the clip again, the third does not. A play from
        // inside the handler counts from the next frame, so a clip of two frames ends on 2, 4 and
        // 6.
        if (f.reason == AudioFinishReason::Completed && ++restarts < 3) looping->play();
    });
    looping->play();
    engine.step();
    // Destroyed in the middle of its clip, so not even a "stopped" line for it may appear below.
    engine::Destroy(doomed->gameObject());
    engine.step(20);
    EXPECT_EQ(reports, (std::vector<std::string>{"short completed@2", "short completed@4",
                                                 "short completed@6"}));
    EXPECT_EQ(restarts, 3);
}

TEST_F(AudioSourceTest, PlayOnAnInactiveSourceIsRefused) {
    testing_support::ScopedLogCapture logs;
    AudioSource* source = makeSource();
    source->setClip(second);
    source->gameObject()->setActive(false);
    source->play();
    source->playOneShot(second);
    engine.step();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(reports.empty());
    // One warning for each refused call, and no Failed report, unlike an active source played
    // without a clip.
    EXPECT_EQ(logs.count(engine::LogLevel::Warn), 2);
}

TEST_F(AudioSourceTest, ServiceComesBackAfterEngineReset) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Goes away at the end of each round, so the second round needs audio to work again under
        // a new engine.
        testing_support::EngineHarness fresh;
        reports.clear();
        AudioSource* source = makeSource();
        source->setClip(AudioClip::fromLength("Sounds/tick", 0.02, 8000));
        source->play();
        // One frame more than the 0.02 s clip needs, to show that it is reported once.
        fresh.step(2);
        EXPECT_EQ(reports, std::vector<std::string>{"tick completed@1"});
    }
}

}  // namespace
