#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace {

using engine::AnimTicks;

engine::AnimationClipDef clipWithKeys(AnimTicks length, bool loop,
                                      std::vector<AnimTicks> keyTimes) {
    engine::AnimationClipDef clip{"clip", length, loop, {}};
    for (std::size_t i = 0; i < keyTimes.size(); ++i) {
        engine::AnimationEventKey key;
        key.time = keyTimes[i];
        key.functionName = "k" + std::to_string(keyTimes[i]);
        clip.events.push_back(key);
    }
    engine::sortEvents(clip);
    return clip;
}

// Advances by each delta and lists the keys fired per advance, "-" for none.
std::string fire(const engine::AnimationClipDef& clip, const std::vector<AnimTicks>& deltas) {
    engine::ClipCursor cursor;
    std::string out;
    for (const AnimTicks delta : deltas) {
        std::vector<const engine::AnimationEventKey*> fired;
        cursor.advance(clip, delta, fired);
        if (!out.empty()) out += " | ";
        if (fired.empty()) out += "-";
        for (std::size_t i = 0; i < fired.size(); ++i)
            out += (i ? " " : "") + fired[i]->functionName;
    }
    return out;
}

}  // namespace

TEST(ClipCursor, FiresKeysInTheHalfOpenWindowPerLoop) {
    struct Case {
        const char* what;
        AnimTicks length;
        bool loop;
        std::vector<AnimTicks> keys;
        std::vector<AnimTicks> deltas;
        const char* fired;
    };
    const Case cases[] = {
        {"key at 0 fires on the first advance", 100, false, {0, 50}, {10, 10}, "k0 | -"},
        {"delta landing exactly on a key", 100, false, {50}, {50, 1}, "k50 | -"},
        {"delta landing exactly on the end", 100, false, {100}, {100, 5}, "k100 | -"},
        {"zero delta fires nothing after the start", 100, false, {50}, {0, 0, 50}, "- | - | k50"},
        {"non-looping clip stops at its end", 100, false, {20, 80}, {500, 500}, "k20 k80 | -"},
        {"loop wraps and fires the next loop's keys", 100, true, {0, 50}, {60, 60}, "k0 k50 | k0"},
        {"landing on a loop end fires end and start keys",
         100,
         true,
         {0, 100},
         {100, 1},
         "k0 k100 k0 | -"},
        {"one delta spanning three loops", 100, true, {50}, {320}, "k50 k50 k50"},
        {"equal times keep their order", 100, true, {30, 30}, {40}, "k30 k30"},
        {"zero-length clip fires once", 0, true, {0}, {10, 10}, "k0 | -"},
        {"negative delta counts as zero", 100, false, {50}, {-500, 60}, "- | k50"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fire(clipWithKeys(c.length, c.loop, c.keys), c.deltas), c.fired) << c.what;
    }
}

TEST(ClipCursor, CountsLoopsAndCapsTheKeysOfAHugeDelta) {
    const auto clip = clipWithKeys(100, true, {10});
    engine::ClipCursor cursor;
    std::vector<const engine::AnimationEventKey*> fired;
    const auto advance = cursor.advance(clip, 250, fired);
    EXPECT_EQ(advance.loopsCompleted, 2);
    EXPECT_EQ(cursor.loop(), 2);
    EXPECT_EQ(cursor.time(), 50);
    EXPECT_DOUBLE_EQ(cursor.normalizedTime(clip), 2.5);

    // A hitch of 10,000 loops fires the keys of at most the capped number of loop ends crossed
    // (here the rest of the current loop and then whole loops) and still lands exactly.
    fired.clear();
    const auto hitch = cursor.advance(clip, 1'000'000 + 30, fired);
    EXPECT_EQ(hitch.loopsCompleted, 10'000);
    EXPECT_EQ(cursor.time(), 80);
    EXPECT_LE(static_cast<std::int64_t>(fired.size()), engine::kMaxLoopsFiredPerAdvance);
    EXPECT_GE(static_cast<std::int64_t>(fired.size()), engine::kMaxLoopsFiredPerAdvance - 1);

    const auto once = clipWithKeys(100, false, {});
    engine::ClipCursor single;
    EXPECT_FALSE(single.advance(once, 99, fired).finished);
    EXPECT_TRUE(single.advance(once, 1, fired).finished);
    EXPECT_TRUE(single.finished());
    EXPECT_DOUBLE_EQ(single.normalizedTime(once), 1.0);
}

TEST(TickScaler, FractionalSpeedsAccumulateExactly) {
    engine::TickScaler scaler;
    AnimTicks total = 0;
    for (int i = 0; i < 1000; ++i) total += scaler.scale(1000, 0.25);
    EXPECT_EQ(total, 250'000);
    AnimTicks thirds = 0;
    for (int i = 0; i < 3000; ++i) thirds += scaler.scale(1, 1.0 / 3.0);
    EXPECT_NEAR(static_cast<double>(thirds), 1000.0, 1.0);
    EXPECT_EQ(scaler.scale(1000, 0.0), 0);
    EXPECT_EQ(scaler.scale(1000, -2.0), 0);
    EXPECT_EQ(scaler.scale(1000, std::nan("")), 0);
}

TEST(AnimationClip, SecondsBecomeTicks) {
    EXPECT_EQ(engine::secondsToTicks(1.5), 1'500'000);
    EXPECT_EQ(engine::secondsToTicks(0.0000004), 0);
    EXPECT_EQ(engine::secondsToTicks(0.0000006), 1);
    EXPECT_EQ(engine::secondsToTicks(-1.0), 0);
    EXPECT_EQ(engine::secondsToTicks(std::nan("")), 0);
    EXPECT_EQ(engine::secondsToTicks(HUGE_VAL), 0);
}
