// The monster hunt against its replies: the monsters and their health, the rewards, the
// energy check of the begin button, the energy spent on an accepted fight and the repeat
// guard of the showing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "connection/LoadingManager.h"
#include "data/CacheManager.h"
#include "data/QuickFunction.h"
#include "heroes/HeroFixture.h"
#include "modes/hunt/HandleMonsterHunt.h"
#include "modes/hunt/MonsterHunt.h"
#include "modes/hunt/MonsterHuntSendUtil.h"
#include "platform/core/Templates.h"
#include "shell/rewardPrf.h"

namespace {

using hero_fixture::HeroTest;
using hero_fixture::reply;

// The health is passed as text and pasted in without quotes, so it becomes a JSON number and a
// test can send values such as "12.5" or "-3".
std::string monster(const std::string& id, const std::string& hp) {
    return R"({"id": ")" + id + R"(", "type": 2, "star": 3, "level": 20, "power": 700,
               "kingdom": "2", "element": "402", "current_hp:float": )" +
           hp + "}";
}

// Tests call open() themselves, because opening sends the hunt request and some of them need no
// screen.
class MonsterHuntTest : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        engine::Templates::add("Prefabs/rewardPrf", &rewardPrf::build);
        // Only these three ids have a model. A monster with another id therefore has none to show.
        for (const char* id : {"M0", "M2", "M4"})
            engine::Templates::add(std::string("Prefabs/Hero/") + id, [](const engine::Template&) {
                return engine::GameObject::create("Model");
            });
        MonsterHunt::registerTemplates();
        HandleMonsterHunt::registerHandler();
        loading = engine::GameObject::create("Loading")->addComponent<LoadingManager>();
        // The repeat guard and the energy are static. Without the reset, a showing in the previous
        // test could make this test's first showing count as a repeat.
        QuickFunction::resetGuard();
        CacheManager::EnergyPoint = 0;
    }
    void TearDown() override {
        // Null in tests that never opened the screen.
        if (screen) engine::DestroyImmediate(screen->gameObject());
        CacheManager::EnergyPoint = 0;
        HeroTest::TearDown();
    }
    // A failed ASSERT in here ends only this helper and not the test that called it.
    void open() {
        engine::GameObject* root =
            engine::Instantiate(QuickFunction::getObject(MonsterHunt::kTemplate));
        ASSERT_NE(root, nullptr);
        root->setActive(true);
        screen = root->getComponent<MonsterHunt>();
        ASSERT_EQ(MonsterHunt::instance, screen);
    }
    static void receive(std::string_view json) { HandleMonsterHunt::onMessage(reply(json)); }
    bool popupShown() const { return screen->energyPopup.get()->activeSelf(); }

    LoadingManager* loading = nullptr;
    MonsterHunt* screen = nullptr;
};

TEST_F(MonsterHuntTest, HealthInPercentBecomesPointsOfTenThousandClampedAndCut) {
    struct Case {
        float percent;
        std::int32_t points;
    };
    // Percent times 100, cut and not rounded: 12.5 gives 1250, and 0.019 gives 1.9 and so 1. The
    // result stays within 0 to 10000 even for infinity, and NaN becomes 0, since converting it to
    // an integer is undefined in C++.
    for (const Case& c : {Case{100.0f, 10000}, Case{12.5f, 1250}, Case{0.019f, 1},
                          Case{std::numeric_limits<float>::quiet_NaN(), 0}, Case{150.0f, 10000},
                          Case{-3.0f, 0}, Case{std::numeric_limits<float>::infinity(), 10000}})
        EXPECT_EQ(MonsterHunt::healthPoints(c.percent), c.points) << c.percent;
}

TEST_F(MonsterHuntTest, NullEntriesLeaveTheirPositionsEmptyAndTheTeamInOrder) {
    // Five entries with nulls in second and fourth place, and health that is full, partial and
    // below zero.
    open();
    receive(R"({"cmdid": 32002, "ec:short": 0, "enemy": [)" + monster("M0", "100") + ", null, " +
            monster("M2", "12.5") + ", null, " + monster("M4", "-3") +
            R"(], "reward": [{"id": "MON1001", "amount": 500}, {"id": "MON1000", "amount": 5}]})");
    // The nulls are left out of the team, so its indexes 0, 1 and 2 belong to the screen positions
    // 0, 2 and 4. An index into one must not be used for the other.
    ASSERT_EQ(manager->listEnemies.size(), 3u);
    const std::vector<std::string> ids{manager->listEnemies[0]->id, manager->listEnemies[1]->id,
                                       manager->listEnemies[2]->id};
    EXPECT_EQ(ids, (std::vector<std::string>{"M0", "M2", "M4"}));
    const M_Character& first = *manager->listEnemies[0];
    EXPECT_EQ(first.current_hp, 10000);
    EXPECT_EQ(first.max_hp, 10000);
    EXPECT_EQ(first.mode, C_Enum::HeroMode::BossDR);
    EXPECT_EQ(first.level, 20);
    EXPECT_EQ(first.element, "402");
    EXPECT_EQ(manager->listEnemies[1]->current_hp, 1250);
    // -3 percent is raised to 0, and the monster still stays in the team.
    EXPECT_EQ(manager->listEnemies[2]->current_hp, 0);
    const std::vector<int> models{
        screen->CreepArray[0].get()->childCount(), screen->CreepArray[1].get()->childCount(),
        screen->CreepArray[2].get()->childCount(), screen->CreepArray[3].get()->childCount(),
        screen->CreepArray[4].get()->childCount()};
    // The models keep the places of the reply, with gaps where it had null.
    EXPECT_EQ(models, (std::vector<int>{1, 0, 1, 0, 1}));
    ASSERT_EQ(manager->listRewardWhenWin.size(), 2u);
    EXPECT_EQ(manager->listRewardWhenWin[1].id, "MON1000");
    EXPECT_EQ(screen->content.get()->childCount(), 2);
}

TEST_F(MonsterHuntTest, AMissingModelLeavesThePositionEmptyButTheMonsterFights) {
    open();
    // No template is registered for this id, so the position gets no child, while the enemy list
    // still takes the monster.
    receive(R"({"cmdid": 32002, "ec:short": 0, "enemy": [)" + monster("NoModel", "50") + R"(],
               "reward": []})");
    ASSERT_EQ(manager->listEnemies.size(), 1u);
    EXPECT_EQ(screen->CreepArray[0].get()->childCount(), 0);
}

TEST_F(MonsterHuntTest, TwoShowingsInQuickSuccessionSendOneRequestAndTheGuardNotice) {
    open();
    // Hiding and showing again at once falls within the guard's time: the second showing sends
    // nothing and leaves a toast.
    screen->gameObject()->setActive(false);
    screen->gameObject()->setActive(true);
    EXPECT_EQ(sentWith(32002).size(), 1u);
    EXPECT_EQ(sentWith(32000).size(), 0u);
    EXPECT_EQ(toastTexts().size(), 1u);
    // No reply has come for the first request, so its loading display must still be up.
    EXPECT_TRUE(loading->isLoading());
}

TEST_F(MonsterHuntTest, TheBeginButtonNeedsTwentyTwoEnergyAndTheAcceptedFightSpendsThem) {
    open();
    // One short of the 22 needed: the popup opens, and neither the setup request goes out nor the
    // battle type changes.
    CacheManager::EnergyPoint = 21;
    screen->BeginHunt();
    EXPECT_TRUE(popupShown());
    EXPECT_TRUE(sentWith(16018).empty());
    EXPECT_NE(manager->typeBattle, 2);

    screen->energyPopup.get()->setActive(false);
    CacheManager::EnergyPoint = 22;
    // Exactly 22 is enough. The energy isn't spent here yet, only when the fight's reply accepts
    // it.
    screen->BeginHunt();
    EXPECT_FALSE(popupShown());
    EXPECT_EQ(manager->typeBattle, 2);
    const auto setups = sentWith(16018);
    ASSERT_EQ(setups.size(), 1u);
    // The battle type travels as text here, while typeBattle holds it as a number.
    EXPECT_EQ(setups[0].getText("type"), "2");

    // A refused fight costs nothing, so the 22 are still there for the accepted one, which leaves
    // 22 - 22 = 0.
    receive(R"({"cmdid": 32004, "ec:short": 7})");
    EXPECT_EQ(CacheManager::EnergyPoint, 22);
    receive(R"({"cmdid": 32004, "ec:short": 0})");
    EXPECT_EQ(CacheManager::EnergyPoint, 0);
}

TEST_F(MonsterHuntTest, AnErrorOnTheHuntKeepsTheScreenAndShowsTheCode) {
    open();
    // This first reply gives the team a monster to lose. The refused one carries an empty list,
    // which would clear the team if it were applied.
    receive(R"({"cmdid": 32002, "ec:short": 0, "enemy": [)" + monster("M0", "100") +
            R"(], "reward": []})");
    receive(R"({"cmdid": 32002, "ec:short": 9, "enemy": [], "reward": []})");
    EXPECT_EQ(manager->listEnemies.size(), 1u);
    // A refusal has to end the loading as well, or the player would stay stuck behind it.
    EXPECT_FALSE(loading->isLoading());
    EXPECT_EQ(toastTexts().size(), 1u);
}

TEST_F(MonsterHuntTest, TheHuntRequestAlwaysCarriesTheTeamAndSageSkillsOnlyWhenChosen) {
    // With both lists empty the request still has its team key, but the key for the skills is left
    // out and not sent as an empty list.
    MonsterHuntSendUtil::RequestStartHunt({}, {});
    MonsterHuntSendUtil::RequestStartHunt({}, {"S1", "S2"});
    const auto fights = sentWith(32004);
    ASSERT_EQ(fights.size(), 2u);
    EXPECT_EQ(requests.front().extension, "hunt");
    EXPECT_NE(fights[0].tryGetArray("team"), nullptr);
    EXPECT_FALSE(fights[0].tryGetArray("sage_current_skill_list"));
    EXPECT_EQ(fights[1].getTextArray("sage_current_skill_list"),
              (std::vector<std::string>{"S1", "S2"}));
}

}  // namespace
