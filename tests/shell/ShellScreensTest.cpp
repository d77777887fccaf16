// The screens the game manager opens (hero detail, quests) and the summon timer.

#include <gtest/gtest.h>

#include <memory>

#include "ShellFixture.h"
#include "modes/QuestUI.h"
#include "modes/quests/NodeAllTimeQuest.h"
#include "modes/quests/NodePointQuest.h"
#include "platform/ui/Button.h"
#include "shell/UiManager.h"
#include "shell/playerGUIPrf.h"
#include "shop/TavernScene.h"

namespace {

using shell_test::ShellFixture;

class ShellScreens : public ShellFixture {};

TEST_F(ShellScreens, HeroInfoSetsTheHeroContextOnlyForAKnownHero) {
    auto hero = std::make_shared<M_Hero>();
    hero->id = "T1001";
    manager->herosDic.add("T1001", hero);
    manager->status = C_Enum::status::library;

    manager->showHeroInfo("T9999");
    EXPECT_EQ(manager->status, C_Enum::status::library);
    EXPECT_EQ(manager->m_Hero, nullptr);

    manager->showHeroInfo("T1001");  // no router: only the context changes
    EXPECT_EQ(manager->status, C_Enum::status::showInfo);
    EXPECT_EQ(manager->m_Hero, hero);
}

TEST_F(ShellScreens, TheQuestPanelOpensOnTheDailyTabOrFromTheCampaignOnTheAllTimeTab) {
    playerGUIPrf* header = engine::GameObject::create("playerGUIPrf")->addComponent<playerGUIPrf>();
    const struct {
        bool fromCampaign;
        std::int32_t tab;
    } cases[] = {{false, QuestUI::kDaily}, {true, QuestUI::kAllTime}, {false, QuestUI::kDaily}};
    for (const auto& c : cases) {
        manager->ShowQuestUI(c.fromCampaign);
        ASSERT_NE(QuestUI::instance, nullptr);
        QuestUI& quests = *QuestUI::instance;
        EXPECT_TRUE(quests.gameObject()->activeSelf());
        EXPECT_EQ(header->curPopup, QuestUI::kPopupId);
        EXPECT_EQ(quests.currType, c.tab) << c.fromCampaign;
        EXPECT_EQ(quests.NodeDailyQuest->gameObject()->activeSelf(), c.tab == QuestUI::kDaily);
        EXPECT_EQ(quests.NodeAllTimeQuest->gameObject()->activeSelf(), c.tab == QuestUI::kAllTime);
        for (std::int32_t i = 0; i < 3; ++i) {
            EXPECT_EQ(quests.ArrayButton[static_cast<std::size_t>(i)]->interactable(), i != c.tab)
                << i;
        }
        quests.CloseBox();
        EXPECT_EQ(header->curPopup, -1);
    }
}

TEST_F(ShellScreens, ATabButtonSwitchesThePanel) {
    manager->ShowQuestUI(false);
    QuestUI& quests = *QuestUI::instance;
    EXPECT_TRUE(quests.ArrayButton[QuestUI::kWeekly]->click());
    EXPECT_EQ(quests.currType, QuestUI::kWeekly);
    EXPECT_TRUE(quests.NodeWeeklyQuest->gameObject()->activeSelf());
    EXPECT_FALSE(quests.NodeDailyQuest->gameObject()->activeSelf());
    EXPECT_FALSE(quests.ArrayButton[QuestUI::kWeekly]->click());  // the selected tab takes no taps
}

TEST_F(ShellScreens, TheSummonTimerCountsOnlyWhileTheTavernIsOpen) {
    manager->isSummonRequest = true;
    engine.runFor(0.5);
    EXPECT_EQ(manager->summonTime, 0.0) << "no tavern";

    engine::GameObject* tavern = engine::GameObject::create("Tavern");
    tavern->addComponent<TavernScene>();
    engine.step();  // the tavern starts
    const double before = manager->summonTime;
    engine.runFor(1.0);
    EXPECT_NEAR(manager->summonTime - before, 1.0, 0.05);

    tavern->setActive(false);
    const double paused = manager->summonTime;
    engine.runFor(0.5);
    EXPECT_EQ(manager->summonTime, paused);

    tavern->setActive(true);
    manager->isSummonRequest = false;  // the reply came: the time is logged and reset
    engine.step();
    EXPECT_EQ(manager->summonTime, 0.0);
}

}  // namespace
