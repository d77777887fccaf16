#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/ui/Input.h"
#include "platform/ui/InputFrameService.h"
#include "shell/ShellFixture.h"
#include "shell/TouchScreen.h"

namespace {

class TouchScreenTest : public shell_test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        engine::registerInputFrameService();
        TouchScreen::registerTemplate();
        TouchScreen::create();
        touch = engine::findObjectOfType<TouchScreen>(true);
        ASSERT_NE(touch, nullptr);
        // An effect that plays until the test finishes it.
        engine::Templates::add("Tests/LongEffect", [](const engine::Template&) {
            return engine::GameObject::create("LongEffect");
        });
        touch->ps = "Tests/LongEffect";
    }
    void press(engine::Vec2 at) {
        engine::Input::pushTouchDown(0, at);
        engine.step();
        engine::Input::pushTouchUp(0, at);
        engine.step();
    }
    std::size_t activeEffects() const {
        std::size_t active = 0;
        for (const auto& effect : touch->objs) active += effect && effect->activeSelf() ? 1 : 0;
        return active;
    }

    TouchScreen* touch = nullptr;
};

TEST_F(TouchScreenTest, QuickPressesEachGetAnEffectAtTheTouchedPoint) {
    for (int i = 0; i < 10; ++i) press({100.0f + 10.0f * static_cast<float>(i), 200.0f});
    ASSERT_EQ(touch->objs.size(), 10u);
    EXPECT_EQ(activeEffects(), 10u);
    const engine::Vec3 last = touch->objs.back()->transform()->position();
    EXPECT_FLOAT_EQ(last.x, 190.0f);  // no camera: the screen point itself
    EXPECT_FLOAT_EQ(last.y, 200.0f);
    EXPECT_FLOAT_EQ(last.z, TouchScreen::kDepth);
    EXPECT_EQ(touch->objs.front()->transform()->parent(), touch->gameObject()->transform());
}

TEST_F(TouchScreenTest, AFinishedEffectIsReusedAndThePoolDoesNotGrow) {
    press({10.0f, 10.0f});
    press({20.0f, 20.0f});
    ASSERT_EQ(touch->objs.size(), 2u);
    const engine::ObjRef<engine::GameObject> first = touch->objs.front();
    first->setActive(false);  // it has played
    press({30.0f, 30.0f});
    EXPECT_EQ(touch->objs.size(), 2u);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_FLOAT_EQ(first->transform()->position().x, 30.0f);
    // The mouse stands in for the finger.
    engine::Input::pushMouseButton(0, true);
    engine.step();
    engine::Input::pushMouseButton(0, false);
    engine.step();
    EXPECT_EQ(touch->objs.size(), 3u);  // none was free
}

TEST_F(TouchScreenTest, TheClientsEffectHidesItselfOnceItHasPlayed) {
    touch->ps = TouchScreen::kEffectTemplate;
    press({10.0f, 10.0f});
    ASSERT_EQ(activeEffects(), 1u);
    engine.runFor(1.0);
    EXPECT_EQ(activeEffects(), 0u);
    press({20.0f, 20.0f});
    EXPECT_EQ(touch->objs.size(), 1u);
}

}  // namespace
