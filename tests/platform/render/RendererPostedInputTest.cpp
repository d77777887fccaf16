// Scripted input put into SDL's queue comes back through pumpEvents as real input does: in
// canvas space (y up), a finger once (never also as a mouse), keys by their codes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/render/Renderer.h"
#include "platform/ui/Input.h"
#include "support/LogCapture.h"

using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;
using engine::Vec2;
using engine::render::FingerAction;
using engine::render::Renderer;

namespace {

class RendererPostedInput : public ::testing::Test {
protected:
    void SetUp() override {
        Input::reset();
        renderer = Renderer::create({.width = 200, .height = 100});
        ASSERT_NE(renderer, nullptr);
        renderer->pumpEvents();  // nothing left over from another test
        Input::reset();
    }
    void TearDown() override { Input::reset(); }

    // The front end's pump, then the input step of the next frame.
    void nextFrame() {
        renderer->pumpEvents();
        Input::beginFrame();
    }

    std::unique_ptr<Renderer> renderer;
};

TEST_F(RendererPostedInput, MouseButtonsArriveInCanvasSpaceOneChangeAFrame) {
    ASSERT_TRUE(renderer->postMouseButton({30, 20}, true));
    ASSERT_TRUE(renderer->postMouseButton({30, 20}, false));
    nextFrame();
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), (Vec2{30, 80}));  // 20 from the top of 100 rows
    Input::beginFrame();
    EXPECT_TRUE(Input::getMouseButtonUp(0));

    ASSERT_TRUE(renderer->postMouseMove({150, 99}));
    nextFrame();
    EXPECT_EQ(Input::mousePosition(), (Vec2{150, 1}));
    EXPECT_FALSE(Input::getMouseButton(0));
}

TEST_F(RendererPostedInput, AFingerIsATouchAndNotAlsoTheMouse) {
    ASSERT_TRUE(renderer->postFinger(77, FingerAction::Down, {50, 25}));
    nextFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
    EXPECT_NEAR(Input::getTouch(0).position.x, 50, 0.01);
    EXPECT_NEAR(Input::getTouch(0).position.y, 75, 0.01);
    EXPECT_FALSE(Input::getMouseButton(0));

    ASSERT_TRUE(renderer->postFinger(77, FingerAction::Move, {60, 25}));
    nextFrame();
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Moved);
    ASSERT_TRUE(renderer->postFinger(77, FingerAction::Up, {60, 25}));
    nextFrame();
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
}

TEST_F(RendererPostedInput, KeysArriveByTheirCodesAndNoneIsRefused) {
    for (const KeyCode key : {KeyCode::Escape, KeyCode::A, KeyCode::Alpha7, KeyCode::F12,
                              KeyCode::LeftArrow, KeyCode::Return}) {
        SCOPED_TRACE(static_cast<int>(key));
        ASSERT_TRUE(renderer->postKey(key, true));
        nextFrame();
        EXPECT_TRUE(Input::getKeyDown(key));
        ASSERT_TRUE(renderer->postKey(key, false));
        nextFrame();
        EXPECT_TRUE(Input::getKeyUp(key));
    }
    testing_support::ScopedLogCapture logs;
    EXPECT_FALSE(renderer->postKey(KeyCode::None, true));
    EXPECT_EQ(logs.errors(), 1);
}

TEST_F(RendererPostedInput, TypedTextArrivesWholeWhileAFieldWantsIt) {
    Input::setTextInputWanted(true);
    renderer->pumpEvents();  // starts SDL's text input
    // Longer than one SDL text event, with a two-byte character across the first cut.
    const std::string typed = std::string(30, 'a') + "\xC3\xA9" + "<size=50><sprite=3></size>";
    ASSERT_TRUE(renderer->postText(typed));
    nextFrame();
    EXPECT_EQ(Input::inputString(), typed);
    nextFrame();
    EXPECT_EQ(Input::inputString(), "");

    testing_support::ScopedLogCapture logs;
    EXPECT_FALSE(renderer->postText(""));
    EXPECT_FALSE(renderer->postText(std::string_view("a\0b", 3)));
    EXPECT_EQ(logs.errors(), 2);
}

}  // namespace
