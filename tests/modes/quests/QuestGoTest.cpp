// A quest's go on the built home: the base it leads to, and a keyword that leads nowhere.

#include <gtest/gtest.h>

#include "modes/hunt/MonsterHunt.h"
#include "modes/quests/QuestRules.h"
#include "shell/HomeSceneFixture.h"
#include "shell/UiManager.h"
#include "shell/playerGUIPrf.h"

namespace {

class QuestGoTest : public shell_test::HomeSceneFixture {
protected:
    void SetUp() override {
        HomeSceneFixture::SetUp();
        MonsterHunt::registerTemplates();  // a go closes it: its closing shows the map
        buildHome();
    }
    static bool onMap() {
        const UiManager& screens = *UiManager::instance;
        return screens.InAdventureScene && screens.AdventureScene->activeSelf() &&
               !screens.HomeScene->activeSelf();
    }
    static bool atHome() {
        const UiManager& screens = *UiManager::instance;
        return !screens.InAdventureScene && !screens.AdventureScene->activeSelf() &&
               screens.HomeScene->activeSelf();
    }
};

TEST_F(QuestGoTest, AGoLeadsToItsBaseAndAKeywordWithNoTargetLeavesTheBaseAsItIs) {
    quest_rules::goToScene("fight", false);
    EXPECT_TRUE(atHome()) << "the map must not show under the home town's header";
    quest_rules::goToScene("afk", false);
    EXPECT_TRUE(onMap());
    EXPECT_EQ(header().SceneName, "Adventure");
    quest_rules::goToScene("fight", false);
    EXPECT_TRUE(onMap());
    quest_rules::goToScene("tavern", false);
    EXPECT_TRUE(atHome());
    EXPECT_EQ(header().SceneName, "HomeGame");
}

}  // namespace
