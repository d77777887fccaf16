// Coming back to the home town: the special-offer banner pops up by itself at most once per
// pause, and while the cottage's tutorial is ahead the home's story dialogue plays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HomeSceneFixture.h"
#include "ScriptedDialogues.h"
#include "shell/DialogueTrigger.h"
#include "shell/TutorialManage.h"
#include "shell/TutorialTemplate.h"
#include "shop/IAPEvent.h"
#include "shop/SevenDayTemplates.h"

namespace {

using shell_test::HomeSceneFixture;
using Tut = C_Enum::TUTORIAL;

class HomeEnter : public HomeSceneFixture {
protected:
    static void goToTheMapAndBack() {
        header().showAdventure(true);
        header().showAdventure(false);
    }
    static bool bannerShown() { return IAPEvent::Instance->Parent->activeSelf(); }
};

TEST_F(HomeEnter, BackInTheHomeTownTheOfferBannerPopsUpOncePerPause) {
    seven_day_templates::registerTemplates();
    buildHome();
    ASSERT_NE(IAPEvent::Instance, nullptr);
    IAPEvent::Instance->UpdateUI({{.id = "sale", .seconds = 3600, .noti = false}}, {});
    ASSERT_FALSE(bannerShown());

    goToTheMapAndBack();
    EXPECT_TRUE(bannerShown());
    EXPECT_FALSE(home().isSpamSpecialEvents);

    IAPEvent::Instance->showContentBanner(false);
    goToTheMapAndBack();
    EXPECT_FALSE(bannerShown()) << "the pause holds it back";
}

class HomeStoryDialogue : public HomeEnter {
protected:
    void SetUp() override {
        HomeSceneFixture::SetUp();
        shell_test::addScriptedDialogues(*manager);
        registerTutorialTemplate();
    }
    void startTutorial(std::vector<std::int32_t> finished) {
        manager->m_User.stage = "0,7,0,5";
        manager->m_User.listTutSuccess = std::move(finished);
        manager->m_User.first_server = true;
        buildHome();
        if (!TutorialManage::instance) UiManager::instance->showTutorial();
        engine.step();
        ASSERT_NE(TutorialManage::instance, nullptr);
    }
    static DialogueTrigger& trigger() { return *TutorialManage::instance->DialogTrigger.get(); }
    static bool boxShown() { return trigger().DialogueSystem->activeSelf(); }
};

TEST_F(HomeStoryDialogue, BackHomeBeforeTheCottageTheHomeScriptPlays) {
    const std::vector<std::int32_t> beforeCottage = {-1, 12, 11, 13, 2, 3, 9, 61, 6, 4, 52, 10, 7};
    startTutorial(beforeCottage);
    ASSERT_FALSE(boxShown());
    header().showAdventure(true);
    EXPECT_FALSE(boxShown()) << "the map plays no home script";
    header().showAdventure(false);
    ASSERT_TRUE(boxShown());
    EXPECT_EQ(trigger().cur_dialog, "DIA006_01");
    EXPECT_EQ(trigger().m_listCurDialog.size(), DialogueTrigger::arrDialogHome.size() - 1);
    EXPECT_TRUE(home().isSpamSpecialEvents) << "the banner waits for the tutorial's end";
}

TEST_F(HomeStoryDialogue, OnceTheCottageIsDoneTheHomeScriptStaysAway) {
    const std::vector<std::int32_t> afterCottage = {-1, 12, 11, 13, 2, 3, 9, 61, 6, 4, 10, 7, 8};
    startTutorial(afterCottage);
    goToTheMapAndBack();
    EXPECT_FALSE(boxShown());
}

}  // namespace
