#include "platform/ui/Input.h"

#include <gtest/gtest.h>

#include <string>

#include "support/LogCapture.h"

namespace {

using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;
using engine::Vec2;

class InputTest : public ::testing::Test {
protected:
    InputTest() { Input::reset(); }
    ~InputTest() override { Input::reset(); }

    /// The touches of this frame as "finger:phase" words, e.g. "0:Began 3:Moved".
    static std::string touches() {
        static constexpr const char* names[] = {"Began", "Moved", "Stationary", "Ended",
                                                "Canceled"};
        std::string out;
        for (int i = 0; i < Input::touchCount(); ++i) {
            const engine::Touch& touch = Input::getTouch(i);
            if (!out.empty()) out += ' ';
            out += std::to_string(touch.fingerId) + ":" + names[static_cast<int>(touch.phase)];
        }
        return out;
    }
};

TEST_F(InputTest, TouchGoesThroughItsPhasesOneFrameEach) {
    Input::pushTouchDown(4, {10.0f, 20.0f});
    Input::beginFrame();
    EXPECT_EQ(touches(), "4:Began");
    Input::beginFrame();
    EXPECT_EQ(touches(), "4:Stationary");
    Input::pushTouchMove(4, {15.0f, 20.0f});
    Input::pushTouchMove(4, {18.0f, 26.0f});
    Input::beginFrame();
    EXPECT_EQ(touches(), "4:Moved");
    EXPECT_EQ(Input::getTouch(0).deltaPosition, (Vec2{8.0f, 6.0f})) << "moves in one frame add up";
    EXPECT_EQ(Input::getTouch(0).position, (Vec2{18.0f, 26.0f}));
    Input::beginFrame();
    EXPECT_EQ(Input::getTouch(0).deltaPosition, (Vec2{})) << "a still frame has no delta";
    Input::pushTouchUp(4, {19.0f, 26.0f});
    Input::beginFrame();
    EXPECT_EQ(touches(), "4:Ended");
    EXPECT_EQ(Input::getTouch(0).position, (Vec2{19.0f, 26.0f}));
    Input::beginFrame();
    EXPECT_EQ(touches(), "");
}

TEST_F(InputTest, ATapWithinOneFrameIsNotLostAndOrderIsKept) {
    Input::pushTouchDown(0, {1.0f, 1.0f});
    Input::pushTouchUp(0, {1.0f, 1.0f});
    Input::pushTouchDown(1, {5.0f, 5.0f});  // behind the release that waits
    Input::pushKey(KeyCode::Escape, true);
    Input::pushKey(KeyCode::Escape, false);
    Input::beginFrame();
    EXPECT_EQ(touches(), "0:Began");
    EXPECT_FALSE(Input::getKeyDown(KeyCode::Escape));
    Input::beginFrame();
    EXPECT_EQ(touches(), "0:Ended 1:Began");
    EXPECT_TRUE(Input::getKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::getKey(KeyCode::Escape));
    Input::beginFrame();
    EXPECT_EQ(touches(), "1:Stationary");
    EXPECT_TRUE(Input::getKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::getKey(KeyCode::Escape));
    Input::beginFrame();
    EXPECT_FALSE(Input::getKeyUp(KeyCode::Escape));
}

TEST_F(InputTest, FingersKeepTheOrderTheyBeganIn) {
    Input::pushTouchDown(7, {});
    Input::pushTouchDown(2, {});
    Input::pushTouchDown(5, {});
    Input::beginFrame();
    Input::pushTouchCancel(2);
    Input::beginFrame();
    EXPECT_EQ(touches(), "7:Stationary 2:Canceled 5:Stationary");
    Input::pushTouchDown(2, {});  // the same finger again
    Input::beginFrame();
    EXPECT_EQ(touches(), "7:Stationary 5:Stationary 2:Began");
}

TEST_F(InputTest, MouseButtonsHaveOneFrameEdges) {
    Input::pushMouseMove({300.0f, 200.0f});
    Input::pushMouseButton(1, true);
    Input::beginFrame();
    EXPECT_EQ(Input::mousePosition(), (Vec2{300.0f, 200.0f}));
    EXPECT_TRUE(Input::getMouseButtonDown(1));
    EXPECT_TRUE(Input::getMouseButton(1));
    EXPECT_FALSE(Input::getMouseButton(0));
    Input::beginFrame();
    EXPECT_FALSE(Input::getMouseButtonDown(1));
    EXPECT_TRUE(Input::getMouseButton(1));
    Input::pushMouseButton(1, false);
    Input::beginFrame();
    EXPECT_TRUE(Input::getMouseButtonUp(1));
    EXPECT_FALSE(Input::getMouseButton(1));
    EXPECT_FALSE(Input::getMouseButton(7)) << "out of range reads as up";
}

TEST_F(InputTest, BadEventsAreLoggedAndDropped) {
    testing_support::ScopedLogCapture log;
    Input::pushTouchMove(3, {});      // never pressed
    Input::pushTouchUp(3, {});        // never pressed
    Input::pushMouseButton(9, true);  // refused at once
    Input::pushKey(KeyCode::None, true);
    Input::beginFrame();
    EXPECT_EQ(log.errors(), 4);
    EXPECT_EQ(Input::touchCount(), 0);

    log.clear();
    Input::pushTouchDown(1, {});
    Input::beginFrame();
    Input::pushTouchDown(1, {});  // already down
    for (int finger = 10; finger < 10 + Input::kMaxTouches; ++finger)
        Input::pushTouchDown(finger, {});
    Input::beginFrame();
    EXPECT_EQ(Input::touchCount(), Input::kMaxTouches);
    EXPECT_EQ(log.errors(), 2) << "the duplicate and the touch over the limit";
}

}  // namespace
