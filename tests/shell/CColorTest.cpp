// The colour channel: all four components eased, the children and text switches, and a
// destroyed target that fails the play.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/CColor.h"
#include "support/EngineHarness.h"

namespace {

constexpr engine::Color kOwn{0.2f, 0.4f, 0.6f, 1.0f};
constexpr engine::Color kRed{1, 0, 0, 1};

class CColorTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        for (int i = 0; i < 3; ++i) images.push_back(graphic<engine::Image>());
        for (int i = 0; i < 2; ++i) texts.push_back(graphic<engine::Text>());
        color->setGameComponent(images, texts);
        color->Duration_AnimationIn = color->Duration_AnimationOut = 0.1f;
    }
    template <class T>
    static engine::ObjRef<T> graphic() {
        auto* component = engine::GameObject::create<engine::RectTransform>("g")->addComponent<T>();
        component->setColor(kOwn);
        return component;
    }
    engine::TaskHandle play() { return engine::tasks().run(color->PlayAnimation(true), {}); }

    std::vector<engine::ObjRef<engine::Image>> images;
    std::vector<engine::ObjRef<engine::Text>> texts;
    std::shared_ptr<CColor> color = std::make_shared<CColor>();
};

TEST_F(CColorTest, ColorInStartsTransparentBlackAndEasesEveryComponentBack) {
    play();
    EXPECT_EQ(images[2]->color(), engine::Color::clear());
    EXPECT_EQ(texts[1]->color(), engine::Color::clear());
    engine.step(2);  // progress 0.4
    EXPECT_NEAR(images[0]->color().b, 0.24f, 1e-5f);
    EXPECT_NEAR(texts[0]->color().a, 0.4f, 1e-5f);
    engine.runFor(0.3);
    EXPECT_EQ(images[2]->color(), kOwn);
    EXPECT_EQ(texts[1]->color(), kOwn);
}

TEST_F(CColorTest, ColorOutWithTurnBackTintsToTheSetColourAndReturns) {
    color->colorType = CColor::ColorType::ColorOut;
    color->targetColor = kRed;
    color->turnBack = true;
    color->delay_animation_out = 0.1f;
    play();
    engine.runFor(0.15);  // the in phase is over and the out wait runs
    EXPECT_EQ(images[0]->color(), kRed);
    EXPECT_EQ(texts[0]->color(), kRed);
    engine.runFor(0.5);
    EXPECT_EQ(images[0]->color(), kOwn);
    EXPECT_EQ(texts[1]->color(), kOwn);
}

TEST_F(CColorTest, WithoutChildrenOnlyTheFirstOfEachListComesBackAndTextsCanBeLeftOut) {
    color->ColorChildren = false;
    color->ColorText = false;
    play();
    engine.runFor(0.3);
    EXPECT_EQ(images[0]->color(), kOwn);
    EXPECT_EQ(images[1]->color(), engine::Color::clear());
    EXPECT_EQ(texts[0]->color(), kOwn);  // never written
}

TEST_F(CColorTest, ADestroyedTargetFailsThePlay) {
    const engine::TaskHandle handle = play();
    engine::Destroy(images[1]->gameObject());
    engine.step();
    EXPECT_EQ(handle.result(), engine::TaskResult::Failed);
}

}  // namespace
