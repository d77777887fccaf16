#include <gtest/gtest.h>

#include "data/C_Util.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scheduler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/EngineHarness.h"

namespace {

class C_UtilCountUp : public testing_support::EngineTest {
protected:
    engine::Text* makeText() {
        return engine::GameObject::create<engine::RectTransform>("Counter")
            ->addComponent<engine::Text>();
    }
};

// 50 frames a second: each frame adds 30 of the 1500 over one second.
TEST_F(C_UtilCountUp, StepsOncePerFrameAndEndsOnTheFrameTheDurationElapses) {
    engine::Text* text = makeText();
    C_Util::numTextEffect(text, 0, 1500, 1.0f);
    EXPECT_EQ(text->text(), "0");  // written before the call returns
    const struct {
        int frames;
        const char* shown;
    } steps[] = {{1, "30"}, {24, "750"}, {24, "1.47K"}, {1, "1.50K"}, {5, "1.50K"}};
    for (const auto& step : steps) {
        engine.step(step.frames);
        EXPECT_EQ(text->text(), step.shown) << "after " << step.frames << " more frames";
    }
}

TEST_F(C_UtilCountUp, ZeroDurationAndCancellationWriteTheEndValue) {
    engine::Text* instant = makeText();
    C_Util::numTextEffect(instant, 0, 2500, 0.0f);
    EXPECT_EQ(instant->text(), "2.50K");

    engine::Text* cancelled = makeText();
    engine::CancelSource source;
    C_Util::numTextEffect(cancelled, 100, 5000, 2.0f, source.token());
    engine.step(1);
    EXPECT_EQ(cancelled->text(), "149");
    source.cancel();
    engine.step(1);
    EXPECT_EQ(cancelled->text(), "5K");
}

TEST_F(C_UtilCountUp, ValuesBeyondTheIntegerRangeSaturate) {
    engine::Text* text = makeText();
    C_Util::numTextEffect(text, 3e9f, 1e30f, 1.0f);
    EXPECT_EQ(text->text(), "2.14B");  // the running value is a 32-bit integer
    engine.step(50);
    EXPECT_EQ(text->text(), "9.22Q+");  // the end value a 64-bit one
}

TEST_F(C_UtilCountUp, StopsWhenItsTextIsDestroyed) {
    engine::Text* text = makeText();
    C_Util::numTextEffect(text, 0, 1500, 1.0f);
    ASSERT_EQ(engine::scheduler().count(), 1u);
    engine::Destroy(text->gameObject());
    engine.step(2);
    EXPECT_EQ(engine::scheduler().count(), 0u);
}

}  // namespace
