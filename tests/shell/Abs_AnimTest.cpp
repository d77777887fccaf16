// The play cycle every tween channel shares, through a channel that logs what its track is
// asked to do: passes and the spent loop count, the millisecond waits of the task form, the
// start sound's wait, the turn-back pause of the task form against none in the short form,
// the event gate, and settings that must not spin the main thread.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Scheduler.h"
#include "platform/core/Time.h"
#include "platform/media/AudioClip.h"
#include "shell/Abs_Anim.h"
#include "support/EngineHarness.h"

namespace {

struct Step {
    std::string what;
    float progress;
    std::int64_t realMicros;
};

class LoggedChannel : public Abs_Anim {
public:
    std::vector<Step> steps;
    CycleRules rules;

    engine::Task Task_PlayAnim() override {
        return taskCycle(shared_from_this(), std::make_unique<LogTrack>(*this), rules);
    }
    engine::Routine shortForm() {
        return shortCycle(shared_from_this(), std::make_unique<LogTrack>(*this), rules);
    }
    int count(const std::string& what) const {
        int n = 0;
        for (const Step& step : steps) n += step.what == what;
        return n;
    }
    const Step& first(const std::string& what) const {
        for (const Step& step : steps)
            if (step.what == what) return step;
        throw std::runtime_error("no step " + what);
    }

private:
    class LogTrack final : public Track {
    public:
        explicit LogTrack(LoggedChannel& channel) : channel_(channel) {}
        void record() override { log("record", 0.0f); }
        void writeIn(float p) override { log("in", p); }
        void endIn() override { log("endIn", 1.0f); }
        void writeBack(float p) override { log("back", p); }
        void endBack() override { log("endBack", 1.0f); }

    private:
        void log(const char* what, float p) {
            channel_.steps.push_back({what, p, engine::Time::realtimeMicros()});
        }
        // The cycle keeps the channel alive for as long as the track lives.
        LoggedChannel& channel_;
    };
};

class Abs_AnimTest : public testing_support::EngineTest {
protected:
    std::shared_ptr<LoggedChannel> channel = std::make_shared<LoggedChannel>();

    engine::TaskHandle play(bool eventAnim = true) {
        return engine::tasks().run(channel->PlayAnimation(eventAnim), {});
    }
};

TEST_F(Abs_AnimTest, NumberLoopTwoPlaysThreePassesOnceAndIsSpentForLaterPlays) {
    channel->numberLoop = 2;
    channel->Duration_AnimationIn = 0.1f;
    const engine::TaskHandle first = play();
    engine.runFor(1.0);
    ASSERT_TRUE(first.done());
    EXPECT_EQ(channel->count("endIn"), 3);
    EXPECT_EQ(channel->count("record"), 1);  // repeated passes keep the first record
    EXPECT_EQ(channel->numberLoop, -1);
    EXPECT_FALSE(channel->IsAnimRunning);

    channel->steps.clear();
    play();
    engine.runFor(1.0);
    EXPECT_EQ(channel->count("endIn"), 1);
    EXPECT_EQ(channel->numberLoop, -2);
}

TEST_F(Abs_AnimTest, TheFirstFrameIsWrittenInsideTheCallAndSubMillisecondDelaysDoNotWait) {
    for (const float delay : {0.0f, 0.0004f}) {
        channel->steps.clear();
        channel->delay_animation_in = delay;
        play();
        ASSERT_EQ(channel->count("in"), 1) << delay;
        EXPECT_FLOAT_EQ(channel->first("in").progress, 0.0f);
        EXPECT_TRUE(channel->IsAnimRunning);
        engine.runFor(1.0);
    }
}

TEST_F(Abs_AnimTest, AStartSoundWithDelayBeginHoldsTheInPhaseForTheClipLength) {
    channel->Sounds.Begin = engine::AudioClip::fromLength("Sounds/FX/begin", 1.5);
    channel->Sounds.DelayBegin = true;
    const std::int64_t start = engine::Time::realtimeMicros();
    play();
    EXPECT_EQ(channel->count("in"), 0);
    engine.runFor(2.0);
    EXPECT_EQ(channel->first("in").realMicros - start, 1'500'000);
}

TEST_F(Abs_AnimTest, TheTaskFormPausesBeforeTurningBackAndTheShortFormDoesNot) {
    channel->turnBack = true;
    channel->delay_animation_out = 0.2f;
    channel->Duration_AnimationIn = 0.1f;
    channel->Duration_AnimationOut = 0.1f;
    play();
    engine.runFor(1.0);
    EXPECT_EQ(channel->first("back").realMicros - channel->first("endIn").realMicros, 200'000);
    EXPECT_EQ(channel->count("endBack"), 1);

    channel->steps.clear();
    engine::scheduler().start(channel->shortForm());
    engine.runFor(1.0);
    EXPECT_EQ(channel->first("back").realMicros, channel->first("endIn").realMicros);
    EXPECT_EQ(channel->count("endBack"), 1);
}

TEST_F(Abs_AnimTest, OrdinaryPlaysNeedEnableAndNoRunningPlayWhileEventPlaysAlwaysPlay) {
    channel->delay_animation_in = 1.0f;
    play(false);  // not enabled
    EXPECT_TRUE(channel->steps.empty());
    EXPECT_EQ(channel->Delay_AnimationIn, 0.0f);  // not even the delays change

    channel->enable = true;
    play(false);
    EXPECT_EQ(channel->Delay_AnimationIn, 1000.0f);
    EXPECT_TRUE(channel->IsAnimRunning);
    channel->delay_animation_in = 2.0f;
    play(false);  // still running: ignored
    EXPECT_EQ(channel->Delay_AnimationIn, 1000.0f);
    EXPECT_EQ(channel->count("record"), 1);

    play(true);  // an event play starts a second routine on the same channel
    EXPECT_EQ(channel->count("record"), 2);
}

TEST_F(Abs_AnimTest, AZeroDurationWritesTheEndValueAndALoopWithNothingToWaitForYieldsAFrame) {
    channel->Duration_AnimationIn = 0.0f;
    channel->Loop = true;
    play();  // would never return if a pass could repeat without yielding
    ASSERT_EQ(channel->count("in"), 1);
    EXPECT_FLOAT_EQ(channel->first("in").progress, 1.0f);

    auto scaleLike = std::make_shared<LoggedChannel>();
    scaleLike->rules = {.inPhaseIncludesEnd = false, .recordEveryPass = true};
    scaleLike->Duration_AnimationIn = 0.0f;
    scaleLike->Loop = true;
    engine::tasks().run(scaleLike->PlayAnimation(true), {});
    EXPECT_EQ(scaleLike->count("endIn"), 1);
    EXPECT_EQ(scaleLike->count("in"), 0);
    engine.step(3);
    EXPECT_EQ(scaleLike->count("endIn"), 4);  // one pass a frame
    EXPECT_EQ(scaleLike->count("record"), 4);
}

TEST_F(Abs_AnimTest, TaskFormWaitsIgnoreTheSchedulersPauseAndTheTimeScale) {
    channel->delay_animation_in = 0.1f;
    engine::scheduler().pauseAll();
    engine::Time::setTimeScale(0.0f);
    const std::int64_t start = engine::Time::realtimeMicros();
    play();
    engine.runFor(0.2);
    ASSERT_GE(channel->count("in"), 1);  // the phase itself stands still at scale 0
    EXPECT_EQ(channel->first("in").realMicros - start, 100'000);
    EXPECT_EQ(channel->count("endIn"), 0);
    engine::scheduler().resumeAll();
}

TEST_F(Abs_AnimTest, TheBaseChannelWaitsOneMillisecondAndStaysPlayableAfterDispose) {
    auto base = std::make_shared<Abs_Anim>();
    base->Dispose();
    const engine::TaskHandle handle = engine::tasks().run(base->PlayAnimation(true), {});
    EXPECT_FALSE(handle.done());
    engine.step();
    EXPECT_TRUE(handle.done());
    EXPECT_EQ(base->EaseType, engine::EaseType::Linear);
    EXPECT_FLOAT_EQ(base->Duration_AnimationIn, 0.5f);
    EXPECT_FLOAT_EQ(base->Duration_AnimationOut, 0.5f);
}

}  // namespace
