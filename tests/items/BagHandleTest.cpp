// The bag's reply handlers: the player caches follow the server, the screens that asked get
// the records, and refused or malformed replies change nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BagFixture.h"
#include "data/Stat.h"
#include "heroes/M_Hero.h"
#include "heroes/M_HeroCache.h"
#include "shop/M_MoneyCache.h"
#include "support/LogCapture.h"

namespace {

using bag_test::BagTest;

// Sends replies to the bag's handler and checks the caches and screen hooks afterwards. Each reply
// is chosen by its cmdid: lists fill a cache and set its flag, pushes and results change single
// records, and some replies call a hook that a screen would have set. Tests therefore set up
// kinds, caches and hooks first, send the reply and then read the result. The amounts are read
// through a helper that gives 0 both for a cache not yet loaded and for a missing record, so a
// test that must tell these apart looks in the dictionary itself. The last tests compare gained
// heroes with one built directly.
std::int64_t held(const auto& cache, const std::string& key) {
    const auto* stored = cache.Dict();
    const auto record = stored ? stored->find(key) : nullptr;
    return record ? record->amount : 0;
}

TEST_F(BagTest, TheMoneyPushReplacesBalancesAndRefreshesEveryOpenCounterInOrder) {
    std::vector<std::string> refreshed;
    // Makes a hook that appends its own name. The name is held by value because the hook outlives
    // this call, and the list by reference so that all hooks write to one sequence and their order
    // can be compared.
    const auto record = [&](const char* name) {
        return [&refreshed, name] { refreshed.push_back(name); };
    };
    BagHandle::screens.summonUpdateMoney = record("summon");
    BagHandle::screens.tavernUpdateMoney = record("tavern");
    BagHandle::screens.guildUpdateMoney = record("guild");
    BagHandle::screens.storeUpdateMoney = record("store");
    BagHandle::screens.mirageUpdateMoney = record("mirage");
    BagHandle::screens.friendUpdateMoney = record("friend");
    BagHandle::screens.heroLibraryUpdateMoney = record("heroLibrary");
    BagHandle::screens.campaignUpdateMoney = record("campaign");
    BagHandle::screens.shopUpdateMoney = record("shop");
    BagHandle::screens.exchangeChristmasUpdateMoney = record("christmas");
    const std::vector<std::string> order = {"summon", "tavern",   "guild",       "store",
                                            "mirage", "friend",   "heroLibrary", "campaign",
                                            "shop",   "christmas"};
    // The push updates a money cache that is already in place, so the cache is initialised and
    // given one balance before the first push arrives.
    CacheManager::Moneys.Init();
    reply(R"({"cmdid": 20020, "list": [{"id": "MON1001", "amount:long": 10}]})");

    // MON1003 was not in the list loaded above, so this push has to insert a record and not just
    // change one.
    reply(R"({"cmdid": 1011, "cresource": [{"rType": "MON1003", "resource:long": 7}]})");
    EXPECT_EQ(refreshed, order);
    EXPECT_EQ(held(CacheManager::Moneys, "MON1003"), 7) << "a new currency is inserted";

    refreshed.clear();
    reply(R"({"cmdid": 1011})");
    EXPECT_EQ(refreshed, order) << "a push with neither array still refreshes";

    // Both arrays name MON1001 with different amounts. The final 6000000000 shows that cresource
    // is applied after cmoney and that amounts replace each other instead of adding up to
    // 11000000000. Both amounts are also too large for 32 bits.
    reply(R"({"cmdid": 1011, "cmoney": [{"mType": "MON1001", "money:long": 5000000000}],
              "cresource": [{"rType": "MON1001", "resource:long": 6000000000}]})");
    EXPECT_EQ(held(CacheManager::Moneys, "MON1001"), 6'000'000'000) << "replaced, cmoney first";
}

TEST_F(BagTest, SageExperienceSetsTheLevelAndOnlyThePushRefreshesTheSpecialSummonCard) {
    // The thresholds are 0, 100 and 300, and the level is the highest one reached: 150 lies
    // between 100 and 300 and gives level 2, while the later 400 passes 300 and gives level 3.
    manager->levelMageDics.add(1, 0);
    manager->levelMageDics.add(2, 100);
    manager->levelMageDics.add(3, 300);
    int summonRefreshes = 0;
    BagHandle::screens.tavernSpecialSummon = [&] { ++summonRefreshes; };
    reply(R"({"cmdid": 20020, "list": [{"id": "MON1018", "amount:long": 150},
                                      {"id": "MON1010", "amount:long": 1},
                                      {"id": "MON9999", "amount:long": 3}]})");
    EXPECT_EQ(manager->m_User.level, 2);
    // The list held MON1010 as well, and still the summon hook was not called. The push further
    // down carries the same currency and calls it once.
    EXPECT_EQ(summonRefreshes, 0);
    EXPECT_TRUE(CacheManager::isGetMoneys);
    const auto unknown = CacheManager::Moneys.Dict()->find("MON9999");
    ASSERT_TRUE(unknown);
    // A currency without a known name is kept with an empty one, so its balance is not lost.
    EXPECT_EQ(unknown->name, "");
    EXPECT_EQ(CacheManager::Moneys.Dict()->find("MON1010")->name.empty(), false);

    reply(R"({"cmdid": 1011, "cmoney": [{"mType": "MON1018", "money:long": 400},
                                       {"mType": "MON1010", "money:long": 2}]})");
    EXPECT_EQ(manager->m_User.level, 3);
    EXPECT_EQ(summonRefreshes, 1);
}

TEST_F(BagTest, EnergyStateAndPurchases) {
    reply(R"({"cmdid": 20027, "timeR": 300, "max": 100, "point": 90, "odd": 20,
              "energy": [{"id": "0", "count": 2}, {"id": "1", "count": 0}]})");
    EXPECT_EQ(CacheManager::EnergyPoint, 90);
    // Ten points are missing at 300 seconds each, less the 20 already elapsed: 10 x 300 - 20 =
    // 2980.
    EXPECT_EQ(CacheManager::EnergyTimeFull, 10 * 300 - 20);
    EXPECT_EQ(CacheManager::dicsEnergyCanBuy["0"], 2);

    std::vector<std::string> bought;
    BagHandle::screens.energyBought = [&](const std::string& id) { bought.push_back(id); };
    reply(R"({"cmdid": 20028, "id": "1"})");
    // Offer 1 adds 100 to the 90 held. The result is above the maximum of 100, so no time is left
    // until full. Its count was 0 already and stays there.
    EXPECT_EQ(CacheManager::EnergyPoint, 190) << "no cap at the maximum";
    EXPECT_EQ(CacheManager::EnergyTimeFull, 0);
    EXPECT_EQ(CacheManager::dicsEnergyCanBuy["1"], 0) << "never below 0";

    reply(R"({"cmdid": 20028, "id": "free"})");
    // The free offer adds 25 to 190. It has no entry in the counts, and using it must not create
    // one.
    EXPECT_EQ(CacheManager::EnergyPoint, 215) << "an offer id the counts lack still adds";
    EXPECT_FALSE(CacheManager::dicsEnergyCanBuy.contains("free"));
    reply(R"({"cmdid": 20028, "id": "0"})");
    EXPECT_EQ(CacheManager::dicsEnergyCanBuy["0"], 1);
    // The hook is told about each purchase in the order of the replies, including the offer
    // without a count.
    EXPECT_EQ(bought, (std::vector<std::string>{"1", "free", "0"}));
    EXPECT_EQ(BagHandle::energyPointsOf("7"), 0);
}

TEST_F(BagTest, EquipmentListWithAndWithoutSocketedGems) {
    addItemKind("EQU1");
    addGemKind("GEM1", 2);
    // The two items agree in kind, level and star and differ in the gem, so their difference in
    // power can be put down to the gem alone.
    reply(R"({"cmdid": 20025, "list": [
        {"hash": "a", "id": "EQU1", "level": 2, "count": 1, "star": 4, "expW": 9,
         "list_gem": [{"hash": "g", "id": "GEM1", "level": 3}]},
        {"hash": "b", "id": "EQU1", "level": 2, "count": 3, "star": 4, "expW": 0}]})");
    ASSERT_TRUE(CacheManager::isGetEquips);
    const auto socketed = CacheManager::Equips.Dict()->find("a");
    const auto plain = CacheManager::Equips.Dict()->find("b");
    ASSERT_TRUE(socketed && plain);
    EXPECT_EQ(plain->ListNgoc->size(), 0u);
    EXPECT_GT(plain->power, 0);
    ASSERT_EQ(socketed->ListNgoc->size(), 1u);
    const auto& gem = socketed->ListNgoc->front();
    EXPECT_EQ(socketed->power, plain->power + gem->power);
    EXPECT_GT(gem->power, 0);
    // The gem points back to its item through a weak link, so item and gem do not keep each other
    // alive. It must lead to the very record in the cache, not to a copy.
    EXPECT_EQ(gem->itemEquip.lock(), socketed);
    EXPECT_EQ(socketed->exp, 9);
    EXPECT_EQ(plain->amount, 3);
    // A socketed gem is also listed among the equipped gems under its own hash, apart from the
    // loose ones.
    EXPECT_TRUE(CacheManager::GemsEquiped.Dict()->contains("g"));
}

TEST_F(BagTest, GemListKeepsTheItemAndWearerItNames) {
    addGemKind("GEM1", 2);
    // The first gem is a loose stack, the second sits in an item worn by a hero, and the third has
    // a number where the id should be text. The bad entry is dropped by itself and the other two
    // are still stored.
    reply(R"({"cmdid": 20002, "listS": [
        {"idS": "GEM1", "hashS": "s1", "levelS": 2, "countS": 4},
        {"idS": "GEM1", "hashS": "s2", "levelS": 1,
         "equip": {"id": "EQU1", "hashW": "w", "star": 3, "level": 5},
         "hero": {"id": "T1001", "hashH": "h", "star": 2, "level": 9}},
        {"idS": 5}]})");
    ASSERT_TRUE(CacheManager::isGetGems);
    EXPECT_EQ(held(CacheManager::Gems, "s1"), 4);
    const auto worn = CacheManager::Gems.Dict()->find("s2");
    ASSERT_TRUE(worn);
    const auto item = worn->itemEquip.lock();
    const auto hero = worn->owner.lock();
    // The links to the item and the hero are weak, so this passes only if something still owns
    // both records after the reply has been handled.
    ASSERT_TRUE(item && hero);
    EXPECT_EQ(item->hash, "w");
    EXPECT_EQ(item->lv, 5);
    EXPECT_EQ(hero->hash, "h");
    EXPECT_EQ(hero->level, 9);
    EXPECT_EQ(CacheManager::Gems.Dict()->size(), 2u) << "the malformed entry is left out";
}

TEST_F(BagTest, FragmentsOfAnUnknownKindAreLoggedAndKept) {
    testing_support::ScopedLogCapture logs;
    // No fragment kind is configured in this test, so the id FRAT9 cannot be found. The amount is
    // stored all the same, and the log names the id.
    reply(R"({"cmdid": 20016, "list": [{"id": "FRAT9", "amount": 4}]})");
    EXPECT_EQ(held(CacheManager::Fragments, "FRAT9"), 4);
    EXPECT_TRUE(CacheManager::isGetFragments);
    EXPECT_TRUE(logs.contains("FRAT9"));
}

TEST_F(BagTest, ARefusedReplyTouchesNoCacheAndShowsTheCodeExceptForFragments) {
    // The reply carries a valid list beside its error code, which proves that the code is looked
    // at before the list.
    reply(R"({"cmdid": 20015, "ec:short": 7, "list": [{"id": "SPI1", "amount": 1}]})");
    EXPECT_FALSE(CacheManager::SPItems.isLoaded());
    EXPECT_FALSE(CacheManager::isGetSPItems);
    EXPECT_EQ(toastCount(), 1);
    EXPECT_FALSE(lastToast().empty());

    reply(R"({"cmdid": 20016, "ec:short": 7})");
    // The count is still 1 from the refusal above; a second toast would have made it 2.
    EXPECT_EQ(toastCount(), 1) << "no toast for a refused fragment list";
    EXPECT_FALSE(CacheManager::isGetFragments);
}

TEST_F(BagTest, ASpecialItemUsedWhileTheBagIsClosedStillUpdatesTheCaches) {
    addItemKind("EQU1");
    addGemKind("GEM1", 1);
    addSpecialKind("SPI1004", true);
    // The caches that take the gains are initialised by hand, as no list reply has loaded them
    // here. No bag hook is set, which stands for the closed bag.
    CacheManager::SPItems.Init();
    auto chest = std::make_shared<M_ItemRes>();
    chest->id = "SPI1004";
    chest->amount = 5;
    CacheManager::SPItems.Add(chest);
    CacheManager::Equips.Init();
    CacheManager::Gems.Init();
    CacheManager::Fragments.Init();
    CacheManager::Heros.Init();
    // Spending comes as a negative amount that is added to the stack: 5 + (-2) = 3. Each reward
    // goes to a cache picked from its id, and the last id, which fits no kind used here, must not
    // upset the ones before it.
    reply(R"({"cmdid": 20018,
        "list_spending": [{"id": "SPI1004", "amount:long": -2}],
        "list_reward": [{"id": "MON1001", "amount:long": 100},
                        {"id": "FRAT1001", "amount:long": 3},
                        {"id": "T1001", "amount:long": 1, "hash": "hx"},
                        {"id": "EQU1", "amount:long": 1, "hash": "e1", "star": 5, "level": 2},
                        {"id": "GEM1", "amount:long": 2, "hash": "g1", "level": 3},
                        {"id": "XYZ1", "amount:long": 1}]})");
    EXPECT_EQ(held(CacheManager::SPItems, "SPI1004"), 3);
    EXPECT_EQ(held(CacheManager::Fragments, "FRAT1001"), 3);
    const auto weapon = CacheManager::Equips.Dict()->find("e1");
    ASSERT_TRUE(weapon);
    EXPECT_EQ(weapon->star, 5);
    EXPECT_EQ(weapon->lv, 2);
    const auto gem = CacheManager::Gems.Dict()->find("g1");
    ASSERT_TRUE(gem);
    EXPECT_EQ(gem->level, 3);
    EXPECT_EQ(gem->amount, 2);
    const auto hero = CacheManager::Heros.Dict()->find("hx");
    ASSERT_TRUE(hero);
    // The expected star is taken from a fresh record, so the test still holds if the default is
    // changed.
    EXPECT_EQ(hero->star, M_HeroCache{}.star) << "no \"star\": the default star";
    EXPECT_EQ(hero->type, C_Enum::CharacterType::Hero);
}

TEST_F(BagTest, CombiningFragmentsTakesHeroesTimesNeedOffTheCacheWithoutTheBag) {
    addFragmentKind("FRAT1001", 50);
    // The list loads 130 fragments at 50 a hero. The reply below brings two heroes, so 130 - 2 x
    // 50 = 30 must remain. Its third entry is an item; counted as a hero it would ask for 150,
    // more than there are.
    reply(R"({"cmdid": 20016, "list": [{"id": "FRAT1001", "amount": 130}]})");
    CacheManager::Heros.Init();
    reply(R"({"cmdid": 20019, "list": [{"id": "T1001", "hash": "h1", "level": 1, "star": 3},
                                      {"id": "T1001", "hash": "h2", "level": 1},
                                      {"id": "SPI1001", "hash": "x", "level": 1}]})");
    EXPECT_EQ(held(CacheManager::Fragments, "FRAT1001"), 30);
    EXPECT_TRUE(CacheManager::Heros.Dict()->contains("h1"));
    EXPECT_TRUE(CacheManager::Heros.Dict()->contains("h2"));
    // The entry SPI1001 does not become a hero either, although it comes in the same list with a
    // hash and a level.
    EXPECT_FALSE(CacheManager::Heros.Dict()->contains("x"));
}

TEST_F(BagTest, EnhancementResultGivesBackMaterialsAndFreedGems) {
    addGemKind("GEM1", 1);
    CacheManager::Gems.Init();
    // Three gems cover the three places where a returned gem may be found: "held" is in the cache,
    // "boxed" is known to the enhancement screen alone, and "nowhere" is known to neither.
    auto stored = std::make_shared<M_GemCache>();
    stored->id = "GEM1";
    stored->hash = "held";
    stored->level = 1;
    CacheManager::Gems.Add(stored);
    auto inBox = std::make_shared<M_GemCache>();
    inBox->id = "GEM1";
    inBox->hash = "boxed";
    std::vector<std::string> asked;
    std::vector<M_ItemSpecial> given;
    BagHandle::screens.enhancementGem = [&](const std::string& hash) {
        asked.push_back(hash);
        // A null answer tells the handler that the screen does not know the gem, and nothing is
        // then added for that hash.
        return hash == "boxed" ? inBox : nullptr;
    };
    BagHandle::screens.enhancementAddHammer = [&](const std::vector<M_ItemSpecial>& hammers) {
        given = hammers;
    };
    reply(R"({"cmdid": 20003, "list": [{"id": "RES1001", "amount": 4, "hash": ""},
                                      {"id": "GEM1", "amount": 1, "hash": "held"},
                                      {"id": "GEM1", "amount": 1, "hash": "boxed"},
                                      {"id": "GEM1", "amount": 1, "hash": "nowhere"}]})");
    EXPECT_EQ(held(CacheManager::Gems, "held"), 2) << "one more in the stored stack";
    // The record put in the cache is the screen's own object, not a copy made from the reply, so
    // what the screen knew about the gem is kept.
    EXPECT_EQ(CacheManager::Gems.Dict()->find("boxed"), inBox);
    EXPECT_FALSE(CacheManager::Gems.Dict()->contains("nowhere"));
    // The screen is asked after the cache has failed to find the hash, which is why "held" is
    // missing here.
    EXPECT_EQ(asked, (std::vector<std::string>{"boxed", "nowhere"}));
    // The material has an empty hash and goes to the screen as a hammer; the gems of the same
    // reply must not appear in that list.
    ASSERT_EQ(given.size(), 1u);
    EXPECT_EQ(given[0].id, "RES1001");
    EXPECT_EQ(given[0].amount, 4);
}

TEST_F(BagTest, WorksRepliesReachTheirScreens) {
    // The hooks write into one list, so a single comparison shows which of them ran, with what
    // values and in which order.
    std::vector<std::string> seen;
    BagHandle::screens.itemsInfoGemEquip = [&](const std::string& h) { seen.push_back("eq " + h); };
    BagHandle::screens.itemsInfoGemRemove = [&](const std::string& h) {
        seen.push_back("rm " + h);
    };
    BagHandle::screens.gemWorksNewGem = [&](const std::string& h) { seen.push_back("new " + h); };
    BagHandle::screens.gemWorksFilter = [&] { seen.push_back("filter"); };
    BagHandle::screens.itemsInfoAutoEquip = [&](const std::shared_ptr<M_GemCache>& gem,
                                                std::int32_t power) {
        seen.push_back("auto " + gem->hash + " " + std::to_string(gem->power) + " " +
                       std::to_string(power));
    };
    BagHandle::screens.armoryItem = [&](const std::shared_ptr<M_ItemCache>& item) {
        seen.push_back("craft " + item->hash);
    };
    reply(R"({"cmdid": 20004, "hashS": "s"})");
    reply(R"({"cmdid": 20005, "hashS": "s"})");
    reply(R"({"cmdid": 20013, "stone": "n"})");
    // The same command leads to two hooks: with a stone it reports the new gem, and with an error
    // code it calls the filter hook instead.
    reply(R"({"cmdid": 20013, "ec:short": 3})");
    // An empty hash means that no gem was fitted, so this reply leaves no line in the list.
    reply(R"({"cmdid": 20022, "hash": ""})");
    // powerS goes into the gem and power is passed on as the second argument, giving 8 and 90. The
    // two numbers differ so that a swap would be noticed.
    reply(R"({"cmdid": 20022, "hash": "q", "id": "GEM1", "level": 2, "powerS": 8, "power": 90})");
    reply(R"({"cmdid": 20011, "equip": {"id": "EQU1", "hash": "c"}})");
    // This craft reply has no equip object, so the armory hook is not called. Eight replies thus
    // leave six lines.
    reply(R"({"cmdid": 20012})");
    EXPECT_EQ(seen, (std::vector<std::string>{"eq s", "rm s", "new n", "filter", "auto q 8 90",
                                              "craft c"}));
}

}  // namespace

namespace {

using bag_test::BagTest;

/// A hero gained from the bag against the same hero built as every other owned hero is.
class BagHeroGainTest : public BagTest {
protected:
    void SetUp() override {
        BagTest::SetUp();
        // The kind gets stats, growth rates, a kingdom and three skills, so a gained hero that
        // skipped one of the steps would show a missing value in the comparison.
        auto kind = std::make_shared<M_Hero>();
        kind->id = "T1001";
        kind->name = "T1001_name";
        kind->kingdom = "2";
        kind->health = 1200;
        kind->strength = 90;
        kind->armor = 30;
        kind->healthStatGrowByLevel = 0.1f;
        kind->strengthStatGrowByLevel = 0.1f;
        kind->healthStatGrowByStar = 0.2f;
        kind->strengthStatGrowByStar = 0.2f;
        for (const char* skill : {"SK1", "SK2", "SK3"}) {
            M_Skill entry;
            entry.sId = skill;
            kind->skills->push_back(entry);
        }
        manager->herosDic.add("T1001", kind);
        // The level table needs rows for the levels used here, up to 10; the costs can stay empty
        // because no hero is levelled up.
        for (int level = 1; level <= 10; ++level)
            manager->heroLvUpConfig.add(std::to_string(level), std::vector<M_ItemRes>{});
        // Stat is told after the table has been filled, so that nothing it worked out from the
        // earlier table is used for these heroes.
        Stat::levelUpTableChanged();
        CacheManager::Heros.Init();
        CacheManager::Fragments.Init();
        CacheManager::SPItems.Init();
    }
    void TearDown() override {
        // The table is emptied and Stat told again before the base class takes its turn, so later
        // tests do not work with these ten levels.
        manager->heroLvUpConfig.clear();
        Stat::levelUpTableChanged();
        BagTest::TearDown();
    }
    // Builds the hero to compare with. Star and level are set before calcPower, as the result
    // depends on both.
    static M_HeroCache reference(std::int32_t star, std::int32_t level) {
        M_HeroCache hero;
        hero.id = "T1001";
        hero.star = star;
        hero.level = level;
        hero.calcPower();
        return hero;
    }
    static void expectLikeEveryOtherHero(const M_HeroCache& gained, std::int32_t star,
                                         std::int32_t level) {
        const M_HeroCache expected = reference(star, level);
        // Guards the comparison below: if both powers were 0 they would be equal, and the test
        // would pass without proving anything.
        EXPECT_GT(expected.power, 0);
        EXPECT_EQ(gained.power, expected.power);
        EXPECT_EQ(gained.health, expected.health);
        EXPECT_EQ(gained.strength, expected.strength);
        // The kingdom is checked against the configured value itself and not against the reference
        // hero.
        EXPECT_EQ(gained.kingdom, "2");
        std::vector<std::string> skills;
        // The ids are gathered in list order, so a skill that is missing, doubled or out of place
        // fails the comparison. Each skill must start at level 1.
        for (const M_SkillCache& skill : gained.listSkill) {
            skills.push_back(skill.id);
            EXPECT_EQ(skill.levels, 1);
        }
        EXPECT_EQ(skills, (std::vector<std::string>{"SK1", "SK2", "SK3"}));
    }
};

TEST_F(BagHeroGainTest, AHeroFromAChestHasItsPowerStatsAndSkills) {
    // The reward names a star but no level, so the hero is expected at star 4 with the level of a
    // fresh record.
    reply(R"({"cmdid": 20018, "list_spending": [],
        "list_reward": [{"id": "T1001", "amount:long": 1, "hash": "hc", "star": 4}]})");
    const auto hero = CacheManager::Heros.Dict()->find("hc");
    ASSERT_TRUE(hero);
    expectLikeEveryOtherHero(*hero, 4, M_HeroCache{}.level);
}

TEST_F(BagHeroGainTest, AHeroFromFragmentsHasItsPowerStatsAndSkills) {
    addFragmentKind("FRAT1001", 50);
    // The fragments are loaded first, because the combine reply takes 50 of these 60 off the cache
    // while it adds the hero.
    reply(R"({"cmdid": 20016, "list": [{"id": "FRAT1001", "amount": 60}]})");
    reply(R"({"cmdid": 20019, "list": [{"id": "T1001", "hash": "hf", "level": 5, "star": 3}]})");
    const auto hero = CacheManager::Heros.Dict()->find("hf");
    ASSERT_TRUE(hero);
    // Here star 3 and level 5 both come from the reply, so the level must be set before the power
    // is worked out; otherwise the power would belong to another level.
    expectLikeEveryOtherHero(*hero, 3, 5);
}

}  // namespace
