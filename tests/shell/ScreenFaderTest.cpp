// The screen fader: one persistent instance, fades that always last fadeDuration, the 0.1
// threshold that picks the group to uncover, and a newcomer copy that destroys itself.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/ui/CanvasGroup.h"
#include "shell/ScreenFader.h"
#include "support/EngineHarness.h"

namespace {

class ScreenFaderTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        ScreenFader::registerTemplate();
        fader = ScreenFader::Instance();
        ASSERT_NE(fader, nullptr);
        runner = engine::GameObject::create("Caller")->addComponent<Caller>();
    }
    struct Caller : engine::Behaviour {};

    engine::CanvasGroup& black() const { return *fader->faderCanvasGroup.get(); }
    engine::CanvasGroup& loading() const { return *fader->loadingCanvasGroup.get(); }

    ScreenFader* fader = nullptr;
    Caller* runner = nullptr;
};

TEST_F(ScreenFaderTest, CoveringFromAnyAlphaTakesTheFadeDurationAndBlocksTouchesMeanwhile) {
    loading().setAlpha(0.4f);
    const engine::RoutineHandle cover =
        runner->StartCoroutine(ScreenFader::FadeSceneOut(ScreenFader::FadeType::Loading));
    EXPECT_TRUE(loading().gameObject()->activeSelf());
    EXPECT_TRUE(ScreenFader::IsFading());
    EXPECT_TRUE(loading().blocksRaycasts());
    engine.runFor(0.9);
    EXPECT_LT(loading().alpha(), 1.0f);
    engine.runFor(0.2);
    EXPECT_FLOAT_EQ(loading().alpha(), 1.0f);
    engine.step();
    EXPECT_FALSE(cover.isRunning());
    EXPECT_FALSE(ScreenFader::IsFading());
    EXPECT_FALSE(loading().blocksRaycasts());
    EXPECT_TRUE(loading().gameObject()->activeSelf());
}

TEST_F(ScreenFaderTest, UncoveringPicksTheBlackFaderOnlyAboveATenthAndHidesTheGroup) {
    const struct {
        float blackAlpha;
        bool uncoversBlack;
    } cases[] = {{0.1f, false}, {0.11f, true}};
    for (const auto& c : cases) {
        black().setAlpha(c.blackAlpha);
        black().gameObject()->setActive(true);
        loading().setAlpha(1.0f);
        loading().gameObject()->setActive(true);
        runner->StartCoroutine(ScreenFader::FadeSceneIn());
        engine.runFor(1.2);
        engine::CanvasGroup& uncovered = c.uncoversBlack ? black() : loading();
        engine::CanvasGroup& untouched = c.uncoversBlack ? loading() : black();
        EXPECT_FLOAT_EQ(uncovered.alpha(), 0.0f) << c.blackAlpha;
        EXPECT_FALSE(uncovered.gameObject()->activeSelf()) << c.blackAlpha;
        EXPECT_TRUE(untouched.gameObject()->activeSelf()) << c.blackAlpha;
    }
}

TEST_F(ScreenFaderTest, AFadeAlreadyAtItsEndFinishesInsideTheCallAndTheDefaultIsBlack) {
    black().setAlpha(1.0f);
    const engine::RoutineHandle cover = runner->StartCoroutine(ScreenFader::FadeSceneOut());
    EXPECT_FALSE(cover.isRunning());
    EXPECT_TRUE(black().gameObject()->activeSelf());
    EXPECT_FALSE(loading().gameObject()->activeSelf());
    ScreenFader::SetAlpha(0.3f);
    EXPECT_FLOAT_EQ(black().alpha(), 0.3f);
}

TEST_F(ScreenFaderTest, ALaterCopyDestroysItselfAndTheFirstKeepsItsState) {
    black().setAlpha(0.7f);
    engine::GameObject* copy = engine::Instantiate(engine::Templates::find(ScreenFader::kTemplate));
    engine::ObjRef<engine::GameObject> copyRef = copy;
    engine.step();
    EXPECT_FALSE(copyRef.valid());
    EXPECT_EQ(ScreenFader::Instance(), fader);
    EXPECT_FLOAT_EQ(black().alpha(), 0.7f);
}

TEST_F(ScreenFaderTest, TheUnusedAsyncFadeGoesFromOneToTheFinalAlphaAndHides) {
    black().setAlpha(0.5f);
    black().gameObject()->setActive(true);
    engine::tasks().run(fader->FadeSceneInAsync(0.0f, 0.2f), {});
    EXPECT_FLOAT_EQ(black().alpha(), 1.0f);
    engine.runFor(0.5);
    EXPECT_FLOAT_EQ(black().alpha(), 0.0f);
    EXPECT_FALSE(black().gameObject()->activeSelf());
    EXPECT_FALSE(ScreenFader::IsFading());
}

}  // namespace
