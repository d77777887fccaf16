// The launcher's campaign fight: the replay station or else the current one, "team" always and
// no sage skill key without a chosen skill, and the analytics parameter of the chapter.
#include <gtest/gtest.h>

#include "BattleSetupFixture.h"
#include "connection/AnalyticsManager.h"
#include "platform/sdk/EventLog.h"
#include "platform/ui/Button.h"

namespace {

using setup_test::BattleSetupFixture;

class BattleSetupCampaignLaunchTest : public BattleSetupFixture {};

TEST_F(BattleSetupCampaignLaunchTest, TheReplayStationOrElseTheCurrentOneIsFought) {
    engine::GameObject::create("AnalyticsManager")->addComponent<AnalyticsManager>();
    engine.step();
    // Battle type 0 is the campaign. The mode, area and station are set before the answer, which
    // dresses the screen from them.
    manager->typeBattle = 0;
    manager->current_area = 0;
    manager->current_station = 5;
    answer();
    struct Case {
        std::int32_t rebattle;
        std::int32_t fought;
    };
    // With a replay station of 2 the fight is at 2, although the current station is 5. The value
    // -1 means no replay, so 5 is fought.
    for (const Case& test : {Case{2, 2}, Case{-1, 5}}) {
        SCOPED_TRACE(test.rebattle);
        sent.clear();
        engine::sdk::eventLog().clear();
        // The default answer names S1 as a current sage skill. Emptying the list makes this the
        // case without a chosen skill, in which the key is left out altogether.
        manager->m_listSkillSage.clear();
        manager->rebattle_station = test.rebattle;
        // A campaign launch leaves the button disabled, so it is enabled again for each pass.
        screen->btnStartBattle->setInteractable(true);
        screen->RequestUpdateTeam();
        const auto fight = requests(22000);
        ASSERT_EQ(fight.size(), 1u);
        EXPECT_EQ(fight[0].params.getInt("station"), test.fought);
        EXPECT_TRUE(fight[0].params.containsKey("team"));
        EXPECT_FALSE(fight[0].params.containsKey("sage_current_skill_list"));
        EXPECT_FALSE(fight[0].params.containsKey("ist"));
        const auto logged = engine::sdk::eventLog().find("analytics", "CAMPAIGN");
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_NE(logged[0].toJson().find("Campaign-0"), std::string::npos);
        versus->vsScreen->setActive(false);
    }
}

}  // namespace
