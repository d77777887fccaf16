/*
 * Opens the tutorial through the router from the template registered in code, then checks that the
 * manager's references point at live objects and that its buttons and hand work. The set-up order
 * matters, because the template and its path must be in place before the router is asked to show
 * it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "shell/RouterFixture.h"
#include "shell/TutorialManage.h"
#include "shell/TutorialTemplate.h"

namespace {

class TutorialTemplateTest : public shell_test::RouterFixture {
protected:
    void SetUp() override {
        RouterFixture::SetUp();
        // Registered and assigned before the first step, since the router looks the tutorial up by
        // this path when showTutorial is called.
        registerTutorialTemplate();
        router->tutorial = kTutorialTemplatePath;
        engine.step();  // the router's first-frame decision: no tutorial yet
        router->showTutorial();
        engine.step();
    }
};

TEST_F(TutorialTemplateTest, BuildsEveryPanelTheManagerUses) {
    TutorialManage* tut = TutorialManage::instance;
    ASSERT_NE(tut, nullptr);
    for (const auto* panel : {&tut->TUT, &tut->referral, &tut->input, &tut->boxPixie,
                              &tut->pnlBlock, &tut->blockingRay}) {
        ASSERT_TRUE(panel->alive());
        EXPECT_EQ(panel->get()->tag(), "Tutorial");
    }
    EXPECT_TRUE(tut->dialogue.alive());
    EXPECT_TRUE(tut->inputField.alive());
    EXPECT_TRUE(tut->next.alive());
    EXPECT_TRUE(tut->BGnext.alive());
    // A further server's player: the naming step is up.
    EXPECT_TRUE(shown(tut->TUT));
    EXPECT_TRUE(shown(tut->input));
}

// Both buttons advance the same step counter: next takes it from 1 to 2, BGnext from 2 to 3. The
// hand hangs under its target and covers it, so its image must not be a raycast target or it would
// swallow the touch meant for the object below.
TEST_F(TutorialTemplateTest, NextButtonsAdvanceTheStepAndTheHandLetsTouchesThrough) {
    TutorialManage* tut = TutorialManage::instance;
    ASSERT_NE(tut, nullptr);
    tut->curTUT = 52;
    tut->currentIndex = 1;
    tut->next->click();
    EXPECT_EQ(tut->currentIndex, 2);
    tut->BGnext->click();
    EXPECT_EQ(tut->currentIndex, 3);

    engine::GameObject* target = child(homeScene, "Target", true);
    tut->ShowHandTut(target, 3);
    ASSERT_TRUE(tut->hand_tut.alive());
    EXPECT_EQ(tut->hand_tut->transform()->parent(), target->transform());
    const auto* image = tut->hand_tut->getComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(image->raycastTarget());
}

}  // namespace
