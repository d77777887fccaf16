// The static tween operations: default targets, the axis moves' zero, the hidden fade, the
// immediate fade, and the routine operations tied to the element's life.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Scheduler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/GUIAnim_Event.h"
#include "support/EngineHarness.h"

namespace {

class GUIAnim_EventTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        image = element->addComponent<engine::Image>();
        engine::GameObject* label = engine::GameObject::create<engine::RectTransform>("Label");
        label->transform()->setParent(element->transform(), false);
        text = label->addComponent<engine::Text>();
    }
    engine::Vec3 scale() const { return element->transform()->localScale(); }
    engine::Vec3 position() const { return element->transform()->position(); }

    engine::GameObject* element = engine::GameObject::create<engine::RectTransform>("Element");
    engine::Image* image = nullptr;
    engine::Text* text = nullptr;
};

TEST_F(GUIAnim_EventTest, ZeroVectorsMeanEachOperationsOwnDefaultScale) {
    const struct {
        engine::Task (*operation)(GUIAnim_Event::Element, engine::Vec3, float, float);
        engine::Vec3 first, last;
    } cases[] = {
        {&GUIAnim_Event::Anim_ScaleTo, {1, 1, 1}, {1.5f, 1.5f, 1}},
        {&GUIAnim_Event::Anim_ScaleFrom, {0.5f, 1, 1}, {1, 1, 1}},
        {&GUIAnim_Event::Anim_ScaleOpen, {1.5f, 1.5f, 1}, {1, 1, 1}},
    };
    for (const auto& c : cases) {
        element->transform()->setLocalScale(engine::Vec3::one());
        engine::tasks().run(c.operation(element, {}, 0.1f, 0.0f), {});
        EXPECT_EQ(scale(), c.first);
        engine.runFor(0.3);
        EXPECT_EQ(scale(), c.last);
    }
}

TEST_F(GUIAnim_EventTest, AxisMovesOfZeroCompleteAtOnceAndOthersMoveByTheOffset) {
    const engine::TaskHandle none =
        engine::tasks().run(GUIAnim_Event::Anim_MoveFromX(element, 0.0f), {});
    EXPECT_TRUE(none.done());
    EXPECT_EQ(position(), (engine::Vec3{}));

    engine::tasks().run(GUIAnim_Event::Anim_MoveToY(element, 40.0f, 0.1f), {});
    engine.runFor(0.3);
    EXPECT_EQ(position(), (engine::Vec3{0, 40, 0}));
    engine::tasks().run(GUIAnim_Event::Anim_MoveFromX(element, 10.0f, 0.1f), {});
    EXPECT_EQ(position(), (engine::Vec3{10, 40, 0}));
    engine.runFor(0.3);
    EXPECT_EQ(position(), (engine::Vec3{0, 40, 0}));

    engine::GameObject* other = engine::GameObject::create<engine::RectTransform>("Other");
    other->transform()->setPosition({7, 8, 9});
    engine::tasks().run(GUIAnim_Event::Anim_MoveToObject(element, other, 0.1f), {});
    engine.runFor(0.3);
    EXPECT_EQ(position(), (engine::Vec3{7, 8, 0}));  // z is not followed
}

TEST_F(GUIAnim_EventTest, FadeHiddenEndsHiddenWithItsGraphicsBackAtFullOpacity) {
    const engine::TaskHandle handle =
        engine::tasks().run(GUIAnim_Event::Anim_FadeHidden(element, 0.1f), {});
    engine.step(3);
    EXPECT_LT(image->color().a, 1.0f);
    engine.runFor(0.5);
    EXPECT_TRUE(handle.done());
    EXPECT_FALSE(element->activeSelf());
    EXPECT_FLOAT_EQ(image->color().a, 1.0f);
    EXPECT_FLOAT_EQ(text->color().a, 1.0f);
}

TEST_F(GUIAnim_EventTest, FadeToSetsImagesAndTextsAtOnceOnlyWhenImagesAreAsked) {
    GUIAnim_Event::Fade_To(element, 0.5f, true, false);
    EXPECT_FLOAT_EQ(image->color().a, 1.0f);
    EXPECT_FLOAT_EQ(text->color().a, 1.0f);
    GUIAnim_Event::Fade_To(element, 0.5f, false, true);  // texts too, whatever isFadeText says
    EXPECT_FLOAT_EQ(image->color().a, 0.5f);
    EXPECT_FLOAT_EQ(text->color().a, 0.5f);
}

TEST_F(GUIAnim_EventTest, ColorToTintsTheGraphicsToTheGivenColour) {
    engine::tasks().run(GUIAnim_Event::AnimColor_To(element, {1, 0, 0, 1}, 0.1f), {});
    engine.runFor(0.3);
    EXPECT_EQ(image->color(), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(text->color(), (engine::Color{1, 0, 0, 1}));
}

TEST_F(GUIAnim_EventTest, RoutineScaleWithTurnBackSpendsHalfOutAndHalfBack) {
    engine::scheduler().start(GUIAnim_Event::Mec_ScaleTo(element, {2, 2, 0}, 0.5f, 0.0f, true));
    float largest = 1.0f;
    double largestAt = 0.0;
    for (double t = 0.0; t < 0.7; t += 0.02) {
        engine.step();
        if (scale().x > largest) {
            largest = scale().x;
            largestAt = t;
        }
    }
    EXPECT_FLOAT_EQ(largest, 2.0f);
    EXPECT_NEAR(largestAt, 0.25, 0.05);
    EXPECT_EQ(scale(), (engine::Vec3{1, 1, 1}));
}

TEST_F(GUIAnim_EventTest, ARoutineMoveStopsWhenItsElementIsHiddenAndStillCallsOnComplete) {
    int completions = 0;
    const engine::RoutineHandle handle =
        engine::scheduler().start(GUIAnim_Event::Mec_MoveToObjectShortVer(
            element, {100, 0, 0}, 0.5f, false, 0.0f, [&] { ++completions; }));
    engine.runFor(0.2);
    element->setActive(false);
    const float stoppedAt = position().x;
    engine.step(2);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(handle.isRunning());
    EXPECT_GT(stoppedAt, 0.0f);
    EXPECT_LT(stoppedAt, 100.0f);
    engine.runFor(0.5);
    EXPECT_FLOAT_EQ(position().x, stoppedAt);
}

TEST_F(GUIAnim_EventTest, TheRoutineFadeFadesToTheOpacityAndNeverTurnsBack) {
    engine::scheduler().start(GUIAnim_Event::Mec_FadeToShorttVer(element, 0.25f, 0.1f));
    engine.runFor(0.3);
    EXPECT_FLOAT_EQ(image->color().a, 0.25f);
    EXPECT_FLOAT_EQ(text->color().a, 0.25f);
}

}  // namespace
