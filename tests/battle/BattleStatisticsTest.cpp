// The battle statistics: MVP points, the split by side, the panel's tabs and its bars scaled
// to the largest value of each column over both sides.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ResultFixture.h"
#include "battle/ItemStatistical.h"
#include "data/C_Util.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using result_test::ResultFixture;

// The largest values are spread over both sides: R1 has the top damage of 2000, while X9 has the
// top healing of 600 and the top damage taken of 4000. X9 is left out of SetUp on purpose of the
// unknown actor case.
constexpr const char* kFight = R"({"statistical": [
    {"actor": "L1", "damage": 1000, "healing": 0, "damageTaken": 500},
    {"actor": "L2", "damage": 500, "healing": 300, "damageTaken": 0},
    {"actor": "R1", "damage": 2000, "healing": 0, "damageTaken": 0},
    {"actor": "SL", "damage": 0, "healing": 0, "damageTaken": 0},
    {"actor": "CL", "damage": 10, "healing": 0, "damageTaken": 0},
    {"actor": "X9", "damage": 5, "healing": 600, "damageTaken": 4000}]})";

class BattleStatistics : public ResultFixture {
protected:
    // The last argument is the side: 0 for the allies and 1 for the enemies. L1, L2 and R1 are
    // heroes, SL is a sage and CL a celestial beast, so each kind of row has an actor.
    void SetUp() override {
        ResultFixture::SetUp();
        addHero("L1", "T1001", 0);
        addHero("L2", "T1002", 0);
        addHero("R1", "T1003", 1);
        addSage("SL", C_Enum::CharacterType::Sage, 0);
        addSage("CL", C_Enum::CharacterType::Cel, 0);
    }

    // Returns the rows in the order of the children and skips any child without an
    // ItemStatistical. Call it again after a change of tab, since the same containers are filled
    // anew.
    static std::vector<ItemStatistical*> rows(const engine::ObjRef<engine::GameObject>& list) {
        std::vector<ItemStatistical*> found;
        for (engine::GameObject* row : liveChildren(list))
            if (auto* item = row->getComponent<ItemStatistical>()) found.push_back(item);
        return found;
    }
};

TEST(StatisticalRecord, MvpPointsAreDamageAndHealingPlusThreeTenthsOfDamageTaken) {
    struct Case {
        std::int32_t damage, healing, taken;
        float points;
    };
    // The first case is 1000 + 0 + 0.3 * 500 = 1150. The last one adds 1 to the largest 32-bit
    // integer, so the sum has to be made in floating point; in 32-bit integers it would overflow.
    for (const Case& c : {Case{1000, 0, 500, 1150.0f}, Case{0, 1000, 0, 1000.0f},
                          Case{0, 0, 0, 0.0f}, Case{2147483647, 1, 0, 2147483648.0f}}) {
        M_Statistical record;
        record.damage = c.damage;
        record.healing = c.healing;
        record.damageTaken = c.taken;
        EXPECT_FLOAT_EQ(record.getMVPPoint(), c.points) << c.damage << "/" << c.healing;
    }
}

TEST_F(BattleStatistics, EntriesSplitBySideWithTheirFightersRecords) {
    const M_Statistical::Sides sides = M_Statistical::readSides(statisticsOf(kFight));
    // The keys are collected in iteration order, which is the order of the entries in the answer
    // and not an alphabetical one: SL comes before CL.
    std::vector<std::string> allies, enemies;
    for (const auto& [actor, record] : sides.allies) allies.push_back(actor);
    for (const auto& [actor, record] : sides.enemies) enemies.push_back(actor);
    // An actor the engine does not know keeps a blank record (team 0) and type -1.
    EXPECT_EQ(allies, (std::vector<std::string>{"L1", "L2", "SL", "CL", "X9"}));
    EXPECT_EQ(enemies, std::vector<std::string>{"R1"});
    // The full table holds both sides: five allies and one enemy.
    EXPECT_EQ(sides.all.size(), 6u);
    EXPECT_EQ(sides.allies.find("L1")->type, 0);
    EXPECT_EQ(sides.allies.find("L1")->character.id, "T1001");
    EXPECT_EQ(sides.allies.find("SL")->type, 1);
    EXPECT_EQ(sides.allies.find("CL")->character.type, C_Enum::CharacterType::Cel);
    EXPECT_EQ(sides.allies.find("X9")->type, -1);
}

TEST_F(BattleStatistics, WithoutThePlaybackEngineNoSideIsFilled) {
    // Destroy takes effect during the engine step, so the step is needed before the instance is
    // checked.
    engine::Destroy(playback->gameObject());
    engine.step();
    ASSERT_EQ(PlayGame::instance, nullptr);
    const M_Statistical::Sides sides = M_Statistical::readSides(statisticsOf(kFight));
    // Without the engine no entry is kept at all, unlike an unknown actor, which still gets a
    // blank record when the engine is there.
    EXPECT_TRUE(sides.all.empty());
    EXPECT_TRUE(sides.allies.empty());
}

TEST_F(BattleStatistics, BarsAreScaledToTheLargestValueOfBothSides) {
    statistics->SetDataStatistical(statisticsOf(kFight));
    // The keys name the actor with the largest value in each column. R1 is an enemy, yet it sets
    // the scale for the allies' damage bars.
    EXPECT_EQ(statistics->keyOfMaxValueDamage, "R1");
    EXPECT_EQ(statistics->keyOfMaxValuehp, "X9");
    EXPECT_EQ(statistics->keyOfMaxValuedTk, "X9");
    statistics->gameObject()->setActive(true);  // shows the allies

    const std::vector<ItemStatistical*> heroes = rows(statistics->boxListHero);
    ASSERT_EQ(heroes.size(), 2u);
    EXPECT_EQ(heroes[0]->statistical.actor, "L1");
    // L1 has 1000 of R1's 2000 damage, which gives 0.5. Below, its 500 of 4000 damage taken gives
    // 0.125, and L2's 300 of 600 healing gives 0.5.
    EXPECT_FLOAT_EQ(heroes[0]->imgDamage->fillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(heroes[0]->imgDamageTaken->fillAmount(), 500.0f / 4000.0f);
    EXPECT_FLOAT_EQ(heroes[1]->imgHP->fillAmount(), 0.5f);
    EXPECT_EQ(heroes[0]->txtDamage->text(), C_Util::formatMoneyByText(1000));

    // The sage, the celestial beast and the unknown actor stand in the sage container, each
    // with its own picture (the unknown one shows the hero cell).
    const std::vector<ItemStatistical*> others = rows(statistics->boxListSageCelestal);
    ASSERT_EQ(others.size(), 3u);
    EXPECT_TRUE(shown(others[0]->boxSage));
    EXPECT_FALSE(shown(others[0]->boxCels));
    EXPECT_FALSE(shown(others[0]->heroPrefab));
    EXPECT_TRUE(shown(others[1]->boxCels));
    EXPECT_FALSE(shown(others[1]->boxSage));

    statistics->ShowBoxEnemies();
    // The enemies use the same containers, so the rows must be read again. R1 holds the damage
    // maximum itself, 2000 of 2000, and its bar is full.
    const std::vector<ItemStatistical*> enemies = rows(statistics->boxListHero);
    ASSERT_EQ(enemies.size(), 1u);
    EXPECT_FLOAT_EQ(enemies[0]->imgDamage->fillAmount(), 1.0f);
    EXPECT_TRUE(rows(statistics->boxListSageCelestal).empty());
}

// Each handler turns off its own button and turns the other back on, so the pair must be checked
// after both touches.
TEST_F(BattleStatistics, TheShownTabCannotBePressedAgain) {
    statistics->SetDataStatistical(statisticsOf(kFight));
    statistics->onTouchBtnAllies();
    EXPECT_FALSE(statistics->btnAllies->interactable());
    EXPECT_TRUE(statistics->btnEnemy->interactable());
    statistics->OnTouchBtnEnemy();
    EXPECT_TRUE(statistics->btnAllies->interactable());
    EXPECT_FALSE(statistics->btnEnemy->interactable());
}

// Healing and damage taken have a maximum of 0 here, so a plain division would be 0 / 0 and give
// no number. Damage has a maximum of 40 from R1, and L1's bar is empty there because its own value
// is 0.
TEST_F(BattleStatistics, AColumnWhoseMaximumIsZeroFillsNothing) {
    statistics->SetDataStatistical(statisticsOf(R"({"statistical": [
        {"actor": "L1", "damage": 0, "healing": 0, "damageTaken": 0},
        {"actor": "R1", "damage": 40, "healing": 0, "damageTaken": 0}]})"));
    statistics->ShowBoxAllies();
    const std::vector<ItemStatistical*> heroes = rows(statistics->boxListHero);
    ASSERT_EQ(heroes.size(), 1u);
    for (const auto* bar : {&heroes[0]->imgDamage, &heroes[0]->imgHP, &heroes[0]->imgDamageTaken})
        EXPECT_EQ((*bar)->fillAmount(), 0.0f);
    EXPECT_EQ(ItemStatistical::fillOf(0, 0), 0.0f);
    EXPECT_FLOAT_EQ(ItemStatistical::fillOf(20, 40), 0.5f);
}

TEST_F(BattleStatistics, ShowingThePanelFillsThePlayerAndTheAlliesTab) {
    manager->m_User.dName = "Mira";
    manager->m_User.level = 27;
    // Data and stage text are set while the panel is still hidden. Showing it afterwards must fill
    // in the player and the allies without a touch on a tab.
    statistics->SetDataStatistical(statisticsOf(kFight));
    statistics->UpdateTextStage("Floor 12");
    statistics->gameObject()->setActive(true);
    EXPECT_EQ(statistics->txtName->text(), "Mira");
    EXPECT_EQ(statistics->txtLevel->text(), "27");
    EXPECT_EQ(statistics->txtStage->text(), "Floor 12");
    EXPECT_EQ(rows(statistics->boxListHero).size(), 2u);
}

}  // namespace
