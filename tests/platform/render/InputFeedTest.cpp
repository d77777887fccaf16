#include <gtest/gtest.h>

#include "platform/render/InputFeed.h"
#include "platform/ui/Input.h"
#include "support/LogCapture.h"

using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;
using engine::Vec2;
using engine::render::InputFeed;

namespace {

class InputFeedTest : public ::testing::Test {
protected:
    void SetUp() override { Input::reset(); }
    void TearDown() override { Input::reset(); }
    InputFeed feed;
};

TEST_F(InputFeedTest, SdlMouseButtonsMapToInputButtonsAfterMovingThere) {
    struct Case {
        int sdlButton;
        int inputButton;
    };
    for (const Case c : {Case{1, 0}, Case{2, 2}, Case{3, 1}}) {
        SCOPED_TRACE(c.sdlButton);
        feed.mouseButton(c.sdlButton, true, {10.0f * static_cast<float>(c.sdlButton), 20});
        Input::beginFrame();
        EXPECT_TRUE(Input::getMouseButtonDown(c.inputButton));
        EXPECT_EQ(Input::mousePosition(), (Vec2{10.0f * static_cast<float>(c.sdlButton), 20}));
        feed.mouseButton(c.sdlButton, false, {5, 5});
        Input::beginFrame();
        EXPECT_TRUE(Input::getMouseButtonUp(c.inputButton));
        EXPECT_EQ(Input::mousePosition(), (Vec2{5, 5}));
    }
    feed.mouseButton(4, true, {70, 70});  // side buttons have no Input button
    feed.key(KeyCode::None, true);
    feed.key(KeyCode::Escape, true);
    Input::beginFrame();
    EXPECT_EQ(Input::mousePosition(), (Vec2{5, 5}));
    for (int b = 0; b < Input::kMouseButtonCount; ++b) EXPECT_FALSE(Input::getMouseButton(b));
    EXPECT_TRUE(Input::getKeyDown(KeyCode::Escape));
}

TEST_F(InputFeedTest, FingersTakeTheLowestFreeSlot) {
    const std::int64_t first = 0x7000'0000'0001, second = -42, third = 9;
    feed.fingerDown(first, {1, 1});
    feed.fingerDown(second, {2, 2});
    feed.fingerDown(first, {3, 3});  // a repeated press changes nothing
    Input::beginFrame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::getTouch(0).fingerId, 0);
    EXPECT_EQ(Input::getTouch(0).position, (Vec2{1, 1}));
    EXPECT_EQ(Input::getTouch(1).fingerId, 1);

    feed.fingerMove(second, {4, 6});
    feed.fingerUp(first, {1, 2});
    Input::beginFrame();
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::getTouch(1).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::getTouch(1).deltaPosition, (Vec2{2, 4}));

    feed.fingerDown(third, {7, 7});  // reuses slot 0 once the old touch is gone
    Input::beginFrame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::getTouch(0).fingerId, 1);
    EXPECT_EQ(Input::getTouch(1).fingerId, 0);
    EXPECT_EQ(Input::getTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(Input::getTouch(1).position, (Vec2{7, 7}));
}

TEST_F(InputFeedTest, FingersPastTheLimitAreLoggedAndIgnoredUntilTheyLift) {
    testing_support::ScopedLogCapture log;
    for (std::int64_t finger = 100; finger < 100 + Input::kMaxTouches; ++finger)
        feed.fingerDown(finger, {0, 0});
    feed.fingerDown(999, {5, 5});
    EXPECT_EQ(log.errors(), 1);
    feed.fingerMove(999, {6, 6});
    feed.fingerUp(999, {6, 6});
    feed.fingerUp(555, {0, 0});  // never seen
    Input::beginFrame();
    EXPECT_EQ(Input::touchCount(), Input::kMaxTouches);
    EXPECT_EQ(log.errors(), 1);
}

}  // namespace
