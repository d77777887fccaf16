#include "data/Stat.h"

#include <gtest/gtest.h>

#include <cmath>

#include "data/M_ItemRes.h"
#include "heroes/M_Hero.h"
#include "platform/core/GameObject.h"
#include "shell/GameManager.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"

namespace {

class StatFormulas : public testing_support::EngineTest {
protected:
    void SetUp() override {
        manager = engine::GameObject::create("GameManager")->addComponent<GameManager>();
        Stat::levelUpTableChanged();
    }
    void TearDown() override { Stat::levelUpTableChanged(); }

    /// Levels 1..count in the level-up table; the listed ones cost "MON1003".
    void levelTable(int count, std::initializer_list<int> breakthroughs) {
        manager->heroLvUpConfig = {};
        for (int level = 1; level <= count; ++level) {
            M_ItemRes gold;
            gold.id = "MON1001";
            std::vector<M_ItemRes> costs{gold};
            for (int b : breakthroughs) {
                if (b != level) continue;
                M_ItemRes elixir;
                elixir.id = "MON1003";
                costs.push_back(elixir);
            }
            manager->heroLvUpConfig.add(std::to_string(level), costs);
        }
        Stat::levelUpTableChanged();
    }
    /// A hero kind at star 1, level 1: every stat `base`, growth per star 0.5 and per level
    /// 0.5 (health only: the other stats share them).
    std::shared_ptr<M_Hero> heroKind(float base) {
        auto kind = std::make_shared<M_Hero>();
        kind->id = "HER1";
        for (float* stat : {&kind->health, &kind->strength, &kind->intelligence, &kind->armor,
                            &kind->magicResistance, &kind->dexterity, &kind->agility,
                            &kind->elusivness, &kind->armorPenetration, &kind->magicPenetration,
                            &kind->crit, &kind->critBonus, &kind->tenacity})
            *stat = base;
        kind->healthStatGrowByStar = 0.5f;
        kind->healthStatGrowByLevel = 0.5f;
        kind->tenacityStatGrowByStar = 1.0f;
        manager->herosDic.add(kind->id, kind);
        return kind;
    }
    GameManager* manager = nullptr;
};

TEST_F(StatFormulas, StarFactorRaisesOnePlusGrowthToTheSteps) {
    EXPECT_FLOAT_EQ(Stat::calculationStatCharacterByStar(100.0f, 0, 0.5f), 100.0f);
    EXPECT_FLOAT_EQ(Stat::calculationStatCharacterByStar(100.0f, 2, 0.5f), 225.0f);
    EXPECT_FLOAT_EQ(Stat::calculationStatCharacterByStar(100.0f, -1, 1.0f), 50.0f);
    // (1 + g) is single precision before the double power: 1.1f squared, not 1.21.
    const double q = static_cast<double>(1.0f + 0.1f);
    EXPECT_EQ(Stat::calculationStatCharacterByStar(100.0f, 2, 0.1f),
              static_cast<float>(q * q * 100.0));
}

TEST_F(StatFormulas, BreakthroughBonusRepeatsTheLastPercentage) {
    manager->HeroBreakthroughtStat = {10, 20};
    EXPECT_FLOAT_EQ(Stat::calculationBreakThought(3, 100.0f), 50.0f);
    EXPECT_FLOAT_EQ(Stat::calculationBreakThought(1, 100.0f), 10.0f);
    EXPECT_FLOAT_EQ(Stat::calculationBreakThought(0, 100.0f), 0.0f);
    EXPECT_FLOAT_EQ(Stat::calculationBreakThought(-2, 100.0f), 0.0f);
}

TEST_F(StatFormulas, BreakthroughCountIncludesTheHerosOwnLevel) {
    levelTable(12, {5, 10});
    const struct {
        int level;
        int count;
    } cases[] = {{0, 0}, {4, 0}, {5, 1}, {9, 1}, {10, 2}, {12, 2}};
    for (const auto& c : cases) {
        M_Character hero;
        hero.level = c.level;
        EXPECT_EQ(Stat::getBreakthroughtCount(hero), c.count) << c.level;
    }
    // A reloaded table is counted afresh.
    levelTable(12, {3});
    M_Character hero;
    hero.level = 12;
    EXPECT_EQ(Stat::getBreakthroughtCount(hero), 1);
}

TEST_F(StatFormulas, HeroStatsFollowStarsBreakthroughsAndLevels) {
    heroKind(100.0f);
    manager->HeroBreakthroughtStat = {10, 20};
    levelTable(10, {5, 10});
    M_Character hero;
    hero.id = "HER1";
    hero.star = 3;
    hero.level = 10;
    Stat::calcStatChangeLevel(hero);
    // s = 100 × 1.5² = 225; bonus 22.5 + 45; level term (0.5 × 225) × (10 − 1 − 2).
    EXPECT_FLOAT_EQ(hero.health, 225.0f + 67.5f + 787.5f);
    // No growth: s = 100, bonus 30, no level term.
    EXPECT_FLOAT_EQ(hero.strength, 130.0f);
    // Growth per star 1: s = 400, bonus 120.
    EXPECT_FLOAT_EQ(hero.tenacity, 520.0f);
}

TEST_F(StatFormulas, HeroAtItsKindsStarAndLevelGetsTheBaseStats) {
    heroKind(42.0f);
    levelTable(3, {});
    M_Character hero;
    hero.id = "HER1";
    Stat::calcStatChangeLevel(hero);
    EXPECT_EQ(hero.health, 42.0f);
    EXPECT_EQ(hero.critBonus, 42.0f);
}

TEST_F(StatFormulas, LowStarAndLevelAreNotClamped) {
    auto kind = heroKind(100.0f);
    kind->star = 3;
    kind->level = 5;
    levelTable(2, {});
    M_Character hero;
    hero.id = "HER1";
    hero.star = 2;
    hero.level = 1;
    Stat::calcStatChangeLevel(hero);
    // s = 100 / 1.5; level term (0.5 × s) × (1 − 5).
    const float s = static_cast<float>(100.0 / 1.5);
    EXPECT_FLOAT_EQ(hero.health, s + (0.5f * s) * -4.0f);
}

TEST_F(StatFormulas, ConfigurationGapsLeaveEveryStatUnchanged) {
    heroKind(100.0f);
    levelTable(5, {2});
    const struct {
        const char* what;
        const char* id;
        int level;
        bool emptyBreakthroughs;
    } cases[] = {
        {"unknown kind", "HER404", 3, false},
        {"level missing from the table", "HER1", 6, false},
        {"breakthrough without percentages", "HER1", 3, true},
    };
    for (const auto& c : cases) {
        manager->HeroBreakthroughtStat =
            c.emptyBreakthroughs ? std::vector<int>{} : std::vector<int>{10};
        testing_support::ScopedLogCapture logs;
        M_Character hero;
        hero.id = c.id;
        hero.level = c.level;
        hero.health = -7.0f;
        hero.tenacity = -9.0f;
        Stat::calcStatChangeLevel(hero);
        EXPECT_EQ(hero.health, -7.0f) << c.what;
        EXPECT_EQ(hero.tenacity, -9.0f) << c.what;
        EXPECT_GE(logs.errors(), 1) << c.what;
    }
}

TEST_F(StatFormulas, HeroPowerWeighsEveryStatAndTruncatesTowardZero) {
    M_Character hero;
    hero.health = 1000;
    hero.strength = 10;
    hero.intelligence = 5;
    hero.armor = 2;
    hero.magicResistance = 1;
    hero.dexterity = 1;
    hero.agility = 1;
    hero.elusivness = 1;
    hero.armorPenetration = 0.5f;
    hero.magicPenetration = 0.25f;
    hero.crit = 0.25f;
    hero.critBonus = 0.5f;
    hero.tenacity = 2.5f;
    // 200 + 20 + 10 + 7 + 3.5 + 40 + 4 + 4 + 500 + 250 + 375 + 125 + 12.5 = 1551
    EXPECT_EQ(Stat::getPowerHero(hero), 1551);

    M_Character fraction;
    fraction.health = 6174.5f;  // 1234.9
    EXPECT_EQ(Stat::getPowerHero(fraction), 1234);
    M_Character negative;
    negative.health = -6.0f;  // -1.2
    EXPECT_EQ(Stat::getPowerHero(negative), -1);
}

TEST_F(StatFormulas, ItemPowerTakesTheLastPlainEntryAndAddsCompoundOnes) {
    const struct {
        const char* what;
        std::vector<M_Attribute> attributes;
        int power;
    } cases[] = {
        {"empty", {}, 0},
        // strength 9 and intelligence 2: 18 + 4
        {"last strength wins, attack adds to both", {{1, 5.0f}, {1, 7.0f}, {3, 2.0f}}, 22},
        // armor 1 + 4, resistance 4: (5 + 4) × 3.5
        {"defence adds to armor and resistance", {{4, 1.0f}, {6, 4.0f}}, 31},
        // penetrations 0.5 each: 1000
        {"defence penetration adds to both", {{12, 0.5f}}, 1000},
        {"unknown index ignored", {{16, 99.0f}, {-1, 99.0f}, {0, 10.0f}}, 2},
    };
    for (const auto& c : cases) EXPECT_EQ(Stat::getPowerItem(c.attributes), c.power) << c.what;
}

}  // namespace
