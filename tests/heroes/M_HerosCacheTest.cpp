#include <gtest/gtest.h>

#include "HeroFixture.h"
#include "connection/CmdDefine.h"
#include "support/LogCapture.h"

namespace {

using hero_fixture::HeroTest;

class M_HerosCacheTest : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        heroes().Init();
    }
    static M_HerosCache& heroes() { return CacheManager::Heros; }
    static void own(const std::vector<std::shared_ptr<M_HeroCache>>& list) {
        heroes().Update(list);
    }
    static bool listedBlessed(const std::string& hash) {
        int times = 0;
        for (const auto& hero : heroes().blessings) times += hero->hash == hash;
        EXPECT_LE(times, 1) << hash;
        return times == 1;
    }
};

TEST_F(M_HerosCacheTest, BlessedHeroesTakeTheReferenceHerosLevelCappedByTheirKindsHighestStar) {
    const struct {
        const char* what;
        std::vector<int> ownLevels;  // the unblessed heroes, kind T1
        int blessedOwn;
        std::string blessedKind;
        int expected;
    } cases[] = {
        // own levels 50, 40 (blessed), 30: the reference is the level-30 hero
        {"three heroes: the last", {50, 30}, 40, "T1", 30},
        {"seven heroes: the fifth", {70, 60, 50, 40, 30, 20}, 10, "T1", 30},
        {"kind capped at 100, reference at 120", {150, 140, 130, 125, 120}, 10, "T2", 100},
    };
    for (const auto& c : cases) {
        heroes().Clear();
        heroes().Init();
        std::vector<std::shared_ptr<M_HeroCache>> list;
        for (std::size_t i = 0; i < c.ownLevels.size(); ++i)
            list.push_back(hero("h" + std::to_string(i), c.ownLevels[i]));
        const auto favourite = blessed("b", c.blessedOwn, 1, c.blessedKind);
        list.push_back(favourite);
        own(list);
        heroes().CheckBlessingLevel();
        EXPECT_EQ(favourite->level, c.expected) << c.what;
        EXPECT_TRUE(favourite->blessing) << c.what;
        EXPECT_EQ(favourite->oldLevel, c.blessedOwn) << c.what;
        EXPECT_EQ(favourite->power, hero("x", c.expected, c.blessedKind)->power) << c.what;
    }
}

TEST_F(M_HerosCacheTest, ABlessedReferenceHeroIsUnblessedBackToItsOwnLevel) {
    const auto reference = blessed("c", 30, 60);
    own({hero("a", 50), hero("b", 40), reference});
    const int blessedPower = reference->power;
    heroes().CheckBlessingLevel();
    EXPECT_FALSE(reference->blessing);
    EXPECT_EQ(reference->level, 30);
    EXPECT_FALSE(listedBlessed("c"));
    EXPECT_LT(reference->power, blessedPower);
    EXPECT_EQ(reference->power, hero("x", 30)->power);
}

TEST_F(M_HerosCacheTest, WithoutOwnedHeroesTheBlessingCheckChangesNothing) {
    heroes().CheckBlessingLevel();
    heroes().Clear();
    heroes().CheckBlessingLevel();
    EXPECT_FALSE(heroes().isLoaded());
    EXPECT_TRUE(sent.empty());
}

TEST_F(M_HerosCacheTest, UpdateListsABlessedHeroOnceAndDropsAnUnblessedOne) {
    const auto first = blessed("b", 10, 20);
    own({first});
    heroes().Update(first);
    const auto replacement = blessed("b", 10, 25);
    heroes().Update(replacement);
    ASSERT_TRUE(listedBlessed("b"));
    EXPECT_EQ(heroes().blessings.front(), replacement);  // the dictionary's record
    EXPECT_EQ(heroes().Get("b"), replacement);

    heroes().Update(hero("b", 10));
    EXPECT_FALSE(listedBlessed("b"));
    EXPECT_EQ(heroes().Dict()->size(), 1u);
}

TEST_F(M_HerosCacheTest, RemoveDropsTheHeroAndItsBlessingAndAnUnknownHashIsLogged) {
    own({blessed("b", 10, 20), hero("a", 5)});
    heroes().Remove(hero("b", 20));
    EXPECT_FALSE(heroes().Dict()->contains("b"));
    EXPECT_FALSE(listedBlessed("b"));

    testing_support::ScopedLogCapture log;
    heroes().Remove(hero("zz", 1));
    EXPECT_TRUE(log.contains("Cache: Not Exit: zz"));
    EXPECT_EQ(heroes().Dict()->size(), 1u);
}

TEST_F(M_HerosCacheTest, AddIdKeepsArrivalOrderWithoutRepeats) {
    heroes().AddId({"T3", "T1"});
    heroes().AddId({"T1", "T2", "T3"});
    EXPECT_EQ(heroes().Ids(), (std::vector<std::string>{"T3", "T1", "T2"}));
}

TEST_F(M_HerosCacheTest, TheWornItemIndexRefusesADuplicateAndLogsAMissingRemoval) {
    const auto worn = item("w1", "ITM1");
    testing_support::ScopedLogCapture log;
    heroes().AddEquip(worn);
    heroes().AddEquip(item("w1", "ITM1"));
    EXPECT_TRUE(log.contains("Cache: Add Equip Same Hash In Hero: w1"));
    EXPECT_EQ(heroes().Equips().at("w1"), worn);

    const auto newer = item("w1", "ITM1");
    heroes().UpdateEquip(newer);
    EXPECT_EQ(heroes().Equips().at("w1"), newer);
    heroes().UpdateEquip(item("w2", "ITM1"));
    EXPECT_EQ(heroes().Equips().size(), 2u);

    heroes().RemoveEquip(newer);
    heroes().RemoveEquip(newer);
    EXPECT_TRUE(log.contains("Cache: Equip In Hero Not Exit: w1"));
    EXPECT_FALSE(heroes().Equips().contains("w1"));
}

TEST_F(M_HerosCacheTest, SetBlessingHeroBlessesAndUnblessesOnceEach) {
    const auto favourite = hero("a", 12);
    own({favourite});
    testing_support::ScopedLogCapture log;
    heroes().SetBlessingHero("a", true, 80);
    EXPECT_TRUE(favourite->blessing);
    EXPECT_EQ(favourite->oldLevel, 12);
    EXPECT_EQ(favourite->level, 80);
    EXPECT_EQ(favourite->power, hero("x", 80)->power);
    EXPECT_TRUE(listedBlessed("a"));
    EXPECT_EQ(log.errors(), 0);

    heroes().SetBlessingHero("a", true, 80);
    EXPECT_TRUE(log.contains("Cache: Blessing Hero: a Blessinged"));
    EXPECT_TRUE(listedBlessed("a"));

    heroes().SetBlessingHero("a", false, 12);
    EXPECT_FALSE(favourite->blessing);
    EXPECT_EQ(favourite->level, 12);
    EXPECT_FALSE(listedBlessed("a"));
    heroes().SetBlessingHero("a", false, 12);
    EXPECT_TRUE(log.contains("Cache: Blessing Hero: a Not Blessinged"));

    log.clear();
    heroes().SetBlessingHero("nobody", true, 50);
    EXPECT_EQ(log.errors(), 0);
    EXPECT_TRUE(heroes().blessings.empty());
}

TEST_F(M_HerosCacheTest, ClearEmptiesEveryListAndUnloads) {
    own({blessed("b", 1, 2)});
    heroes().AddId({"T1"});
    heroes().AddEquip(item("w", "ITM1"));
    heroes().Clear();
    EXPECT_FALSE(heroes().isLoaded());
    EXPECT_TRUE(heroes().blessings.empty());
    EXPECT_TRUE(heroes().equips.empty());
    EXPECT_TRUE(heroes().ids.empty());
}

TEST_F(M_HerosCacheTest, AChangeToTheUnloadedCacheSendsTheListRequestAndTheReplyEndsTheWait) {
    heroes().Clear();
    testing_support::ScopedLogCapture log;
    heroes().Update(hero("a", 3));
    EXPECT_TRUE(log.contains("Cache: Error Cache Data Null"));
    ASSERT_EQ(sentWith(CmdDefine::USERLH).size(), 1u);
    EXPECT_EQ(requests.back().extension, "hero");
    EXPECT_FALSE(heroes().isLoaded());

    engine.step(3);
    EXPECT_TRUE(log.contains("Cache: Loading...: Heros"));
    HandleHeroInfo::onMessage(hero_fixture::reply(
        R"({"cmdid": 16000, "ec:short": 0, "listHero": [], "count:byte": 0, "maxBagHero:short": 50})"));
    EXPECT_TRUE(heroes().isLoaded());
    EXPECT_TRUE(CacheManager::isGetHeros);
    engine.step();  // the routine sees the flag and ends
    log.clear();
    engine.step(5);
    EXPECT_FALSE(log.contains("Cache: Loading..."));
    EXPECT_EQ(sentWith(CmdDefine::USERLH).size(), 1u);
}

}  // namespace
