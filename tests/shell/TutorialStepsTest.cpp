/*
 * Drives the tutorial manager by setting curTUT and currentIndex directly, calling one of its
 * methods, then checking the panels, the pointing hand and the user's saved progress. Both numbers
 * are state shared by the checks: they select the dialogue key (2 and 1 give "TUT2_1") and
 * reappear as the second and fourth parts of the stage string. Each test therefore sets them
 * before the call under test. Changes that need a frame, such as the story screen appearing after
 * its transition, are checked after an engine step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "connection/SmartFoxConnection.h"
#include "heroes/SageAcademy.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "shell/SEV_tutorial.h"
#include "shell/TutorialFixture.h"
#include "shell/playerGUIPrf.h"
#include "support/LogCapture.h"

namespace {

using shell_test::TutorialFixture;

class TutorialStepsTest : public TutorialFixture {};

// With an empty stage and no finished tutorials the referral panel comes first. One click on its
// skip button does three things in the same call: it hides the panel, moves the stage from
// "1,-1,0,1" to "2,-1,0,1", and records -1 and 12 as finished.
TEST_F(TutorialStepsTest, SkippingTheReferralStartsTheStoryFromItsFirstPage) {
    TutorialManage& tut = startTutorial("", {});
    ASSERT_TRUE(shown(tut.referral));
    EXPECT_EQ(user().stage, "1,-1,0,1");
    tut.referral->transform()
        ->find("BtnSkip")
        ->gameObject()
        ->getComponent<engine::Button>()
        ->click();
    EXPECT_FALSE(shown(tut.referral));
    EXPECT_EQ(user().stage, "2,-1,0,1");
    EXPECT_EQ(user().listTutSuccess, (std::vector<std::int32_t>{-1, 12}));
    EXPECT_TRUE(tut.transition->isPlaying("showSEV"));
    // The click only starts the transition; the story screen is up after the next engine step, so
    // checking it earlier would be too soon.
    engine.step();
    EXPECT_TRUE(shown(tut.SEV));
}

// The manager's own object is switched off first, so SetTUTBattle has to wake it as well as show
// the pixie box. Hiding works the other way: the step falls back from 4 to 1 and is written to the
// stage, giving "0,2,0,1" for sequence 2 at step 1.
TEST_F(TutorialStepsTest, BattleScreensBringThePixieUpAndTakeTheBlockerAway) {
    TutorialManage& tut = startTutorial("0,1,0,1", {-1, 12, 11, 13});
    tut.gameObject()->setActive(false);
    tut.curTUT = 2;
    tut.currentIndex = 1;
    tut.SetTUTBattle();
    EXPECT_TRUE(tut.gameObject()->activeSelf());
    EXPECT_TRUE(shown(tut.boxPixie));
    EXPECT_TRUE(shown(tut.TUT));
    EXPECT_EQ(tut.dialogue->text(), "TUT2_1");

    tut.currentIndex = 4;
    tut.SetPnlBlock(true);
    tut.hideTUTBattle();
    EXPECT_EQ(tut.currentIndex, 1);
    EXPECT_EQ(user().stage, "0,2,0,1");
    EXPECT_FALSE(shown(tut.pnlBlock));
}

// Closing the pixie box hands over from dialogue to pointing: the box goes, the ray blocker comes
// up, and the hand becomes a child of the element chosen by the step. Step 1 has no element, so
// the hand has no parent there even though the blocker is still shown.
TEST_F(TutorialStepsTest, TheHeaderTourPointsAtTheStepsHeaderElementWhenThePixieCloses) {
    engine::GameObject* headerObject = child(header, "Header", true);
    auto* gui = headerObject->addComponent<playerGUIPrf>();
    gui->sageBtn = child(headerObject, "BtnSage", true);
    gui->fastRewardIcon = child(headerObject, "FastReward", true);
    gui->chest = child(headerObject, "Chest", true);
    engine::GameObject* chestFill = child(gui->chest.get(), "Fill", true);
    chestFill->addComponent<engine::Canvas>()->setSortingOrder(2);

    TutorialManage& tut = startTutorial("0,5,0,1", {-1, 12, 11, 13, 10});
    tut.curTUT = 5;
    tut.showDialoguePixie(true, true);
    const struct {
        std::int32_t step;
        engine::GameObject* pointedAt;
    } cases[] = {{4, gui->sageBtn.get()},
                 {3, gui->fastRewardIcon.get()},
                 {2, gui->chest.get()},
                 {1, nullptr}};
    for (const auto& c : cases) {
        tut.currentIndex = c.step;
        tut.setPixieDiaLogue();
        tut.setPixieDiaLogue();  // arming twice leaves one listener per button
        ASSERT_TRUE(tut.bts.front()->gameObject()->activeSelf());
        tut.bts.front()->click();
        EXPECT_FALSE(shown(tut.boxPixie)) << c.step;
        EXPECT_TRUE(shown(tut.blockingRay)) << c.step;
        EXPECT_EQ(handParent(tut), c.pointedAt) << c.step;
        // The chest is also raised by sorting order. Its fill has a canvas of its own, starting at
        // 2, and must end above the chest: 107 for the chest, 108 for the fill. Left at 2, the
        // fill would be drawn beneath it.
        if (c.step == 2) {
            EXPECT_EQ(gui->chest->getComponent<engine::Canvas>()->sortingOrder(), 107);
            EXPECT_EQ(chestFill->getComponent<engine::Canvas>()->sortingOrder(), 108);
        }
        // Puts the hand away and reopens the box, so the next row's result can't come from this
        // one.
        tut.Hand_Hide();
        tut.showDialoguePixie(true, true);
    }
    // Step 5 is not closed by the button, which is switched off instead of armed.
    tut.currentIndex = 5;
    tut.setPixieDiaLogue();
    EXPECT_FALSE(tut.bts.front()->gameObject()->activeSelf());
}

// First the step runs with no academy on screen: no hand is made and the pixie box stays hidden.
// The second half repeats the same step with the academy and its button present.
TEST_F(TutorialStepsTest, TheSageAcademyStepPointsAtItsButtonOnlyWhenTheAcademyIsThere) {
    TutorialManage& tut = startTutorial("0,52,0,1", {-1, 12, 11, 13, 10});
    tut.curTUT = 52;
    tut.currentIndex = 3;
    tut.setPixieDiaLogue();
    EXPECT_FALSE(tut.hand_tut.alive());
    EXPECT_FALSE(shown(tut.boxPixie));

    // Opening the academy enters the sequence at step 1; its third step points at the button.
    engine::GameObject* screen = child(screens, "SageAcademy", true);
    auto* academy = screen->addComponent<SageAcademy>();
    // Adding the component to an active object wakes it at once, which sets the instance and moves
    // the step from 3 back to 1. That is why step 3 has to be set again below.
    ASSERT_EQ(SageAcademy::instance, academy);
    EXPECT_EQ(tut.currentIndex, 1);
    engine::GameObject* button = child(screen, "BtnSageSkill", true);
    academy->btnSageSkill = button;
    tut.currentIndex = 3;
    tut.setPixieDiaLogue();
    EXPECT_EQ(handParent(tut), button);
    EXPECT_TRUE(shown(tut.blockingRay));
    // Destroyed immediately rather than at the end of a frame, so the academy is gone before the
    // test ends.
    engine::DestroyImmediate(screen);
}

TEST_F(TutorialStepsTest, ASaveMadeWhileLoggedOutGoesOutOnceAfterTheNextLogin) {
    TutorialManage& tut = startTutorial("0,1,0,1", {-1, 12, 11});
    tut.currentIndex = 3;
    // No logged-in connection exists yet, so the save is kept as pending.
    tut.UpdateStageTutorial();
    EXPECT_TRUE(TutorialManage::hasPendingSave());

    // The login brings the server's older record back; no client is left from elsewhere.
    SmartFoxConnection::clearRegistries();
    auto* connection =
        engine::GameObject::create("SmartFoxConnection")->addComponent<SmartFoxConnection>();
    // The record is overwritten before the resend, so the expected values can only come from the
    // kept save: step 3 returns in "0,1,0,3", and 12 and 11 are back in the finished list.
    user().stage = "0,1,0,1";
    user().listTutSuccess = {-1};
    connection->isLoggedIn = true;
    // The connection tells of every dropped send on the developer log (a home scene of an
    // earlier test may have raised the level).
    engine::log::setDeveloperEnabled(true);
    engine::log::setMinimumLevel(engine::LogLevel::Debug);
    testing_support::ScopedLogCapture log;
    TutorialManage::resendPendingSave();
    EXPECT_FALSE(TutorialManage::hasPendingSave());
    EXPECT_EQ(user().stage, "0,1,0,3");
    EXPECT_EQ(user().listTutSuccess, (std::vector<std::int32_t>{-1, 12, 11}));
    EXPECT_TRUE(log.contains("request to user"));  // handed to the connection

    // A second capture starts empty, so the request logged by the first resend can't be mistaken
    // for a new one.
    testing_support::ScopedLogCapture again;
    TutorialManage::resendPendingSave();  // nothing kept any more
    EXPECT_FALSE(again.contains("request to user"));
    engine::log::setDeveloperEnabled(false);
}

TEST_F(TutorialStepsTest, TemplateActionsSwitchTheTownTheStorysBoxAndTheTestSequence) {
    TutorialManage& tut = startTutorial("0,1,0,1", {-1, 12, 11, 13});
    tut.hideHomeScene();
    EXPECT_FALSE(homeScene->activeSelf());
    // Showing the town also makes the home screen the current scene, beyond switching the object
    // on.
    tut.showHomeScene();
    EXPECT_TRUE(homeScene->activeSelf());
    EXPECT_EQ(CacheManager::getCurrentScene(), C_Enum::ScenceName::HomeGame);

    tut.SEV->setActive(true);  // the story screen exists once it has been shown
    tut.UpdateDownload(0.5f);
    ASSERT_NE(SEV_tutorial::instance, nullptr);
    EXPECT_EQ(SEV_tutorial::instance->txtPercent->text(), "50%");
    tut.SEV->setActive(false);

    // testNum alone has no effect; the test flag must be set too. Then sequence 52 starts from
    // step 1 whatever step was reached before, the blocker goes, and the dialogue key becomes
    // "TUT52_1".
    tut.testNum = 52;
    tut.applyTestSwitch();  // off: nothing changes
    EXPECT_EQ(tut.curTUT, 1);
    tut.test = true;
    tut.currentIndex = 3;
    tut.SetPnlBlock(true);
    tut.applyTestSwitch();
    EXPECT_EQ(tut.curTUT, 52);
    EXPECT_EQ(tut.currentIndex, 1);
    EXPECT_FALSE(shown(tut.pnlBlock));
    EXPECT_TRUE(shown(tut.TUT));
    EXPECT_EQ(tut.dialogue->text(), "TUT52_1");
}

}  // namespace
