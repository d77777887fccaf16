// The fade channel: walked and whole writes over images and texts, the text switch, the sprite
// list, the record step's failure and the short form, which never turns back.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/anim/Easing.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scheduler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/world/SpriteRenderer.h"
#include "shell/CFade.h"
#include "support/EngineHarness.h"

namespace {

class CFadeTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        for (const float alpha : {1.0f, 0.8f, 0.6f})
            images.push_back(graphic<engine::Image>(alpha));
        for (const float alpha : {1.0f, 0.9f}) texts.push_back(graphic<engine::Text>(alpha));
        fade->setGameComponent(images, texts);
        fade->Duration_AnimationIn = 0.1f;
    }

    template <class T>
    static engine::ObjRef<T> graphic(float alpha) {
        auto* component = engine::GameObject::create<engine::RectTransform>("g")->addComponent<T>();
        component->setColor(engine::Color::white().withAlpha(alpha));
        return component;
    }
    std::vector<float> alphas() const {
        std::vector<float> out;
        for (const auto& image : images)
            if (image) out.push_back(image->color().a);
        for (const auto& text : texts)
            if (text) out.push_back(text->color().a);
        return out;
    }
    engine::TaskHandle play() { return engine::tasks().run(fade->PlayAnimation(true), {}); }

    std::vector<engine::ObjRef<engine::Image>> images;
    std::vector<engine::ObjRef<engine::Text>> texts;
    std::shared_ptr<CFade> fade = std::make_shared<CFade>();
};

using Alphas = std::vector<float>;

TEST_F(CFadeTest, WithoutChildrenOnlyTheFirstImageAndTextAreWalkedButWholeWritesReachAll) {
    const struct {
        CFade::FadeType type;
        Alphas atStart, midPhase, atEnd;
    } cases[] = {
        // FadeIn: all start at the set opacity; only the first of each list comes back.
        {CFade::FadeType::FadeIn,
         {0.2f, 0.2f, 0.2f, 0.2f, 0.2f},
         {0.6f, 0.2f, 0.2f, 0.6f, 0.2f},
         {1.0f, 0.2f, 0.2f, 1.0f, 0.2f}},
        // FadeOut: only the first of each list fades, but the end snaps all to the opacity.
        {CFade::FadeType::FadeOut,
         {1.0f, 0.8f, 0.6f, 1.0f, 0.9f},
         {0.6f, 0.8f, 0.6f, 0.6f, 0.9f},
         {0.2f, 0.2f, 0.2f, 0.2f, 0.2f}},
    };
    for (const auto& c : cases) {
        images.clear();
        texts.clear();
        fade = std::make_shared<CFade>();
        SetUp();
        fade->FadeChildren = false;
        fade->opacity = 0.2f;
        fade->fadeType = c.type;
        fade->Duration_AnimationIn = 0.2f;  // ten 20 ms frames
        play();
        EXPECT_EQ(alphas(), c.atStart);  // the first frame writes progress 0
        engine.step(5);                  // progress 0.5
        const Alphas mid = alphas();
        for (std::size_t i = 0; i < mid.size(); ++i) EXPECT_NEAR(mid[i], c.midPhase[i], 1e-5f) << i;
        engine.runFor(0.5);
        EXPECT_EQ(alphas(), c.atEnd);
    }
}

TEST_F(CFadeTest, WithFadeTextOffTextsKeepTheirAlphaThroughout) {
    fade->FadeText = false;
    fade->opacity = 0.0f;
    play();
    EXPECT_EQ(alphas(), (Alphas{0.0f, 0.0f, 0.0f, 1.0f, 0.9f}));
    engine.runFor(0.5);
    EXPECT_EQ(alphas(), (Alphas{1.0f, 0.8f, 0.6f, 1.0f, 0.9f}));
}

TEST_F(CFadeTest, FadeInWithTurnBackReturnsToTheSetOpacityAndOvershootingCurvesPassTheOwnAlpha) {
    fade->turnBack = true;
    fade->Duration_AnimationOut = 0.1f;
    fade->EaseType = engine::EaseType::EaseOutBack;
    play();
    float highest = 0.0f;
    for (int frame = 0; frame < 20; ++frame) {
        highest = std::max(highest, images[1]->color().a);
        engine.step();
    }
    EXPECT_GT(highest, 0.8f);
    EXPECT_EQ(alphas(), (Alphas{0.0f, 0.0f, 0.0f, 0.0f, 0.0f}));
}

TEST_F(CFadeTest, AnEmptyImageListWinsOverSpritesAndOnlyTheTextsFade) {
    auto* sprite = engine::GameObject::create("s")->addComponent<engine::SpriteRenderer>();
    fade->setGameComponent(std::vector<engine::ObjRef<engine::SpriteRenderer>>{sprite}, texts);
    fade->L_Image.emplace();
    play();
    EXPECT_FLOAT_EQ(sprite->color().a, 1.0f);
    EXPECT_FLOAT_EQ(texts[0]->color().a, 0.0f);

    fade->L_Image.reset();  // without an image list the sprites are the targets
    play();
    EXPECT_FLOAT_EQ(sprite->color().a, 0.0f);
}

TEST_F(CFadeTest, APlayWithoutItsListsFailsAtTheRecordStepAndWritesNothing) {
    auto bare = std::make_shared<CFade>();
    bare->L_Image = images;
    const engine::TaskHandle handle = engine::tasks().run(bare->PlayAnimation(true), {});
    EXPECT_EQ(handle.result(), engine::TaskResult::Failed);
    EXPECT_FALSE(bare->IsAnimRunning);
    EXPECT_EQ(alphas(), (Alphas{1.0f, 0.8f, 0.6f, 1.0f, 0.9f}));
}

TEST_F(CFadeTest, ADestroyedTargetIsSkippedAndTheShortFormNeverTurnsBack) {
    fade->fadeType = CFade::FadeType::FadeOut;
    fade->turnBack = true;
    engine::Destroy(images[0]->gameObject());
    const engine::RoutineHandle handle = engine::scheduler().start(fade->Mec_PlayAnimShortVer());
    engine.runFor(0.5);
    EXPECT_EQ(handle.result(), engine::RoutineResult::Finished);
    EXPECT_EQ(alphas().size(), 4u);  // the destroyed image no longer counts
    for (const float alpha : alphas()) EXPECT_FLOAT_EQ(alpha, 0.0f);
}

}  // namespace
