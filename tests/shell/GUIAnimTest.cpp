// The single-type tween component: the direction comes from animType alone, rotation ignores
// the loop settings, the scale drops z, and the triggers decide whether the component stays.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "shell/CFade.h"
#include "shell/CRotation.h"
#include "shell/GUIAnim.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"

namespace {

class GUIAnimTest : public testing_support::EngineTest {
protected:
    GUIAnim* build(std::function<void(GUIAnim&)> configure) {
        engine::Templates::add("Test/Tween", [configure](const engine::Template&) {
            engine::GameObject* root = engine::GameObject::create<engine::RectTransform>("Tween");
            root->addComponent<engine::Image>();
            auto* tween = root->addComponent<GUIAnim>();
            tween->Duration_AnimationIn = 0.1f;
            configure(*tween);
            return root;
        });
        return engine::Instantiate("Test/Tween")->getComponent<GUIAnim>();
    }
};

TEST_F(GUIAnimTest, TheDirectionComesFromAnimTypeNotFromTheKindsName) {
    GUIAnim* tween = build([](GUIAnim& t) {
        t.animationType = GUIAnim::AnimationType::FadeOUT;
        t.animType = GUIAnim::INOUTType::AnimationIN;
    });
    ASSERT_TRUE(tween->Fade);
    EXPECT_EQ(tween->Fade->fadeType, CFade::FadeType::FadeIn);
    EXPECT_TRUE(tween->btn.alive());  // every such element gets a button

    GUIAnim* out = build([](GUIAnim& t) {
        t.animationType = GUIAnim::AnimationType::FadeIN;
        t.animType = GUIAnim::INOUTType::AnimationOut;
    });
    EXPECT_EQ(out->Fade->fadeType, CFade::FadeType::FadeOut);
}

TEST_F(GUIAnimTest, RotationIgnoresTheLoopSettingsAndScaleDropsZ) {
    GUIAnim* rotation = build([](GUIAnim& t) {
        t.animationType = GUIAnim::AnimationType::RotationIN;
        t.LoopInfinity = true;
        t.NumberLoop = 3;
    });
    EXPECT_FALSE(rotation->Rotation->Loop);
    EXPECT_EQ(rotation->Rotation->numberLoop, 0);

    GUIAnim* scale = build([](GUIAnim& t) {
        t.animationType = GUIAnim::AnimationType::ScaleOUT;
        t.animType = GUIAnim::INOUTType::AnimationOut;
        t.vectorTarget = {2, 3, 9};
    });
    engine::Transform* element = scale->transform();
    engine.runFor(0.3);
    EXPECT_EQ(element->localScale(), (engine::Vec3{2, 3, 1}));
}

TEST_F(GUIAnimTest, APlayOnAwakeTweenRemovesItselfWhileClickTweensStayAndPlayOnEachClick) {
    engine::ObjRef<GUIAnim> once = build([](GUIAnim& t) {
        t.animationType = GUIAnim::AnimationType::MoveIN;
        t.isLocal = true;
        t.vectorTarget = {0, 50, 0};
    });
    engine.runFor(0.3);
    EXPECT_FALSE(once.alive());

    GUIAnim* click = build([](GUIAnim& t) {
        t.animationType = GUIAnim::AnimationType::MoveIN;
        t.isLocal = true;
        t.vectorTarget = {0, 50, 0};
        t.PlayOnAwake = false;
        t.PlayOnClick = true;
    });
    engine.step();
    engine::Transform* element = click->transform();
    EXPECT_EQ(element->localPosition(), (engine::Vec3{}));  // nothing played on the first frame
    click->btn->click();
    EXPECT_EQ(element->localPosition(), (engine::Vec3{0, 50, 0}));
    engine.runFor(0.3);
    EXPECT_EQ(element->localPosition(), (engine::Vec3{}));
    EXPECT_TRUE(engine::ObjRef<GUIAnim>(click).alive());
}

TEST_F(GUIAnimTest, PlayOnEnablePlaysOnEveryShowAndNoneLogsAndNeverPlays) {
    GUIAnim* shown = build([](GUIAnim& t) {
        t.animationType = GUIAnim::AnimationType::FadeIN;
        t.PlayOnEnable = true;
    });
    engine::Image* image = shown->getComponent<engine::Image>();
    EXPECT_FLOAT_EQ(image->color().a, 0.0f);  // the first show played
    engine.runFor(0.3);
    EXPECT_FLOAT_EQ(image->color().a, 1.0f);
    shown->gameObject()->setActive(false);
    shown->gameObject()->setActive(true);
    EXPECT_FLOAT_EQ(image->color().a, 0.0f);

    testing_support::ScopedLogCapture log;
    GUIAnim* none = build([](GUIAnim&) {});
    engine.step();
    EXPECT_EQ(log.errors(), 1);
    EXPECT_FALSE(none->PlayAnimation);
}

}  // namespace
