// Loader rules on small tables: typing, keys, the loaders that catch and those that do not,
// and the positional keys, reversals and term patterns the tables build.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/JSonConvert.h"
#include "data/TableError.h"
#include "data/TableFixture.h"
#include "support/LogCapture.h"

namespace {

using testing_support::ScopedLogCapture;
using testing_support::TableFixture;

class JSonConvertTest : public ::testing::Test {
protected:
    TableFixture tables_;
};

void writeSkillTables(const TableFixture& tables, std::string_view heroInfo,
                      std::string_view mbossDesc = R"({"list":[]})") {
    tables.write("characters/CFG_hero/hero-skill-info", heroInfo);
    tables.write("characters/CFG_hero/hero-skill",
                 R"({"list":[{"id":"S1","name":"First"},{"id":"CX","name":"Renamed"}]})");
    tables.write("CFG_Celestial/celestial-skill-desc",
                 R"({"list":[{"sid":"CX","desc":["cx_a","cx_b"]}]})");
    tables.write("CFG_Celestial/celestial-skill-info", R"({"list":[{"id":"S2","name":"Late"}]})");
    tables.write("characters/CFG_mboss/mboss-skill-desc", mbossDesc);
    tables.write("characters/CFG_mboss/mboss-skill-info", R"({"list":[]})");
}

TEST_F(JSonConvertTest, SkillTextsMergeSixTables) {
    writeSkillTables(tables_, R"({"list":[{"sid":"S1","desc":["a","b","c"]},
                                          {"sid":"S2","desc":[]},{"sid":"S3","desc":["x"]}]})");
    const SkillDict skills = JSonConvert::getSkillsDesc();
    EXPECT_EQ((*skills.find("S1"))->sDesc,
              (std::vector<std::string>{"S1_desc_0", "S1_desc_1", "S1_desc_2"}));
    EXPECT_EQ((*skills.find("S1"))->sName, "First");
    EXPECT_TRUE((*skills.find("S2"))->sDesc.empty());
    EXPECT_EQ((*skills.find("S2"))->sName, "Late");  // named by a later table
    EXPECT_EQ((*skills.find("S3"))->sName, "");
    EXPECT_EQ((*skills.find("CX"))->sDesc, (std::vector<std::string>{"cx_a", "cx_b"}));
    EXPECT_FALSE(skills.contains("NOPE"));
}

TEST_F(JSonConvertTest, SkillIdRepeatedAcrossTablesFails) {
    writeSkillTables(tables_, R"({"list":[{"sid":"S1","desc":[]}]})",
                     R"({"list":[{"sid":"S1","desc":[]}]})");
    try {
        JSonConvert::getSkillsDesc();
        FAIL() << "no error";
    } catch (const TableError& error) {
        EXPECT_EQ(error.table(), "characters/CFG_mboss/mboss-skill-desc");
        EXPECT_NE(error.detail().find("S1"), std::string::npos);
    }
}

TEST_F(JSonConvertTest, HeroRowsAndGrowth) {
    tables_.write("characters/CFG_hero/Hero", R"({"listHero":[
        {"id":"H1","health":100.0,"elusiveness":0.05,"skill":["S1"]},
        {"id":"H2","skill":["S1"],"kingdom":"3","status":2}]})");
    tables_.write("characters/CFG_hero/HeroStatsGrowConfig", R"({"list":[
        {"id":"H1","enhanceLevel":{"hp":0.5,"critDmg":0.25},"enhanceStar":{"tenacity":1.5}}],
        "breakThoughtList":[10,20]})");
    SkillDict skills;
    skills.add("S1", std::make_shared<M_Skill>(M_Skill{.sName = "n", .sId = "S1", .sDesc = {"t"}}));

    const auto heroes = JSonConvert::GetListHero(skills);
    const M_Hero& first = **heroes.find("H1");
    EXPECT_FLOAT_EQ(first.elusivness, 0.05f);
    EXPECT_FLOAT_EQ(first.healthStatGrowByLevel, 0.5f);
    EXPECT_FLOAT_EQ(first.critBonusStatGrowByLevel, 0.25f);
    EXPECT_FLOAT_EQ(first.tenacityStatGrowByStar, 1.5f);
    EXPECT_EQ(first.kingdom, "");  // absent key: the getter's default replaces "1"
    EXPECT_EQ(first.status, 0);
    EXPECT_GT(first.power, 0);
    EXPECT_EQ((*first.skills)[0].sDesc, (std::vector<std::string>{"t"}));
    const M_Hero& second = **heroes.find("H2");
    EXPECT_EQ(second.kingdom, "3");
    EXPECT_FLOAT_EQ(second.healthStatGrowByLevel, 0.0f);  // no growth row
    EXPECT_EQ(JSonConvert::getListBreakthroughtStat(), (std::vector<int>{10, 20}));
}

TEST_F(JSonConvertTest, GrowthRowOfUnknownHeroFails) {
    tables_.write("characters/CFG_hero/Hero", R"({"listHero":[]})");
    tables_.write("characters/CFG_hero/HeroStatsGrowConfig",
                  R"({"list":[{"id":"HX","enhanceLevel":{},"enhanceStar":{}}]})");
    EXPECT_THROW(JSonConvert::GetListHero({}), TableError);
}

TEST_F(JSonConvertTest, MaxStatsReadByMemberName) {
    tables_.write("characters/CFG_hero/maxStatHero", R"({"listHero":[
        {"id":"H1","Level":120,"health":5000,"elusivness":0.5,"elusiveness":0.9,"extra":[1]}]})");
    const auto maxima = JSonConvert::MaxStatHero();
    const M_Hero& hero = **maxima.find("H1");
    EXPECT_EQ(hero.level, 120);  // letter case ignored
    EXPECT_FLOAT_EQ(hero.health, 5000.0f);
    EXPECT_FLOAT_EQ(hero.elusivness, 0.5f);
    EXPECT_EQ(hero.kingdom, "1");  // no key: the constructor's value stays
}

TEST_F(JSonConvertTest, SwitchCostRepeatedMoneyFails) {
    tables_.write("characters/CFG_kingdom/Kingdom", R"({"listKingdom":[{"id":"1",
        "cost":[{"id":"MON1000","amount":1},{"id":"MON1000","amount":2}]}]})");
    EXPECT_THROW(JSonConvert::GetListKingdom(), TableError);
}

TEST_F(JSonConvertTest, SummonPricesHoldBothCountsAndAnAbsentOneIsZero) {
    const struct {
        const char* value;
        std::int32_t one;
        std::int32_t ten;
    } cases[] = {
        {R"({"1":100,"10":900})", 100, 900},
        {R"({"10":900})", 0, 900},
        {R"({"1":100})", 100, 0},
        {R"({})", 0, 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.value);
        tables_.write("characters/CFG_summon/Summon",
                      std::string(R"({"listSummonBanner":[{"id":"B","cost":[{"money":"MON1008",)"
                                  R"("value":)") +
                          test.value + R"(}],"rate":[{"star":0,"rate":12.5}]}]})");
        const auto banners = JSonConvert::getListBanner();
        ASSERT_EQ(banners.size(), 1u);
        const auto* prices = banners[0]->money.find("MON1008");
        ASSERT_NE(prices, nullptr);
        ASSERT_EQ(prices->size(), 2u);
        EXPECT_EQ(*prices->find("1"), test.one);
        EXPECT_EQ(*prices->find("10"), test.ten);
    }
}

TEST_F(JSonConvertTest, SummonPriceOfAnotherKindFails) {
    for (const char* value : {R"({"1":1.0,"10":9})", R"({"1":1,"10":"9"})"}) {
        SCOPED_TRACE(value);
        tables_.write("characters/CFG_summon/Summon",
                      std::string(R"({"listSummonBanner":[{"id":"B","cost":[{"money":"MON1008",)"
                                  R"("value":)") +
                          value + R"(}],"rate":[]}]})");
        EXPECT_THROW(JSonConvert::getListBanner(), TableError);
    }
}

TEST_F(JSonConvertTest, CatchingLoadersLogAndKeepWhatTheyRead) {
    tables_.write("characters/CFG_summon/Summon", R"({"bonus":[
        {"idChest":"A","cost":1,"reward":[]},{"idChest":"A","cost":2,"reward":[]},
        {"idChest":"B","cost":3,"reward":[]}]})");
    tables_.write("CFG_Mission/MissionConfig",
                  R"({"listMission":[{"id":"M1","star":300},{"id":"M2","star":1.5}]})");
    tables_.write("CFG_Ads/AdMob_UnitID", R"({"a":"unit-a","b":7})");
    tables_.write("CFG_Mail/MailConfig", R"({"x":"1","y":2})");
    ScopedLogCapture log;

    const auto chests = JSonConvert::getListChest();
    ASSERT_EQ(chests.size(), 1u);
    EXPECT_EQ((*chests.find("A"))->cost, 1);
    const auto missions = JSonConvert::GetMissionConfig();
    ASSERT_EQ(missions.size(), 1u);
    EXPECT_EQ(missions.find("M1")->star, 44);  // the low 8 bits
    EXPECT_EQ(JSonConvert::getAdsUnit_ID().size(), 1u);
    EXPECT_EQ(JSonConvert::getMailConfig().size(), 1u);
    EXPECT_TRUE(JSonConvert::GetListAttribute().empty());  // table missing
    EXPECT_TRUE(JSonConvert::GetListTextLogGuild().list.empty());
    EXPECT_TRUE(JSonConvert::GetInfoBonusTeam().kingdom.empty());
    for (const char* table :
         {"characters/CFG_summon/Summon", "CFG_Mission/MissionConfig", "CFG_Ads/AdMob_UnitID",
          "CFG_Mail/MailConfig", "CFG_items/define_attribute", "CFG_Guild/log",
          "characters/CFG_hero/team-effect"})
        EXPECT_TRUE(log.contains("table " + std::string(table) + ": ")) << table;
}

TEST_F(JSonConvertTest, SageSkillTreeSkipsBadRows) {
    tables_.write("characters/CFG_mage/sage_skill_tree", R"({"skills":[
        {"id":"A","type":"Ultimate","tag":[],"dependent":[{"skill":"Z","level":2}],
         "desc":["x","y","z"],"paramsLevel":[1.5,2.0]},
        {"id":"B","type":"ultimate","tag":[],"dependent":[],"desc":[],"paramsLevel":[1,2]},
        {"id":"A","type":"Active","tag":[],"dependent":[],"desc":[],"paramsLevel":[]},
        {"id":"C","tag":[],"dependent":[],"desc":[],"paramsLevel":[]}]})");
    ScopedLogCapture log;
    const auto skills = JSonConvert::getSageSkill();
    EXPECT_EQ(log.errors(), 2);
    EXPECT_TRUE(log.contains("\"B\""));
    ASSERT_EQ(skills.size(), 2u);
    const M_SageSkill& a = **skills.find("A");
    EXPECT_EQ(a.type, C_Enum::SageType::Ultimate);
    EXPECT_EQ(a.desc, (std::map<int, std::string>{{1, ""}, {2, ""}, {3, ""}}));
    EXPECT_EQ(a.dependent[0].skill, "Z");
    EXPECT_EQ((*skills.find("C"))->type, C_Enum::SageType::Passive);
}

TEST_F(JSonConvertTest, ItemLevelsAndGemAttributes) {
    tables_.write("CFG_items/item_attribute", R"({"listAttrItem":[{"id":"E1","maxLevel":3,
        "listLevel":[{"expNeed":100,"level":2,"listAttr":[{"attr":0,"param":15.0}]}]}]})");
    const auto items = JSonConvert::GetListItems();
    const M_ItemLv& level = *items[0]->ExpNeedByLv.find(2);
    EXPECT_EQ(level.expNeed, 100);
    EXPECT_FLOAT_EQ(*level.AttrValueById.find(0), 15.0f);

    tables_.write("CFG_items/item_attribute", R"({"listAttrItem":[{"id":"E1",
        "listLevel":[{"level":2,"listAttr":[{"attr":0,"param":15}]}]}]})");
    EXPECT_THROW(JSonConvert::GetListItems(), TableError);

    tables_.write("CFG_items/stone_attribute", R"({"listAttrStone":[{"id":"G1","listLevel":[
        {"level":1,"listAttr":[]},{"level":1,"listAttr":[]}]}]})");
    RecordDict<std::string, M_Ngoc> stones;
    stones.add("G1", std::make_shared<M_Ngoc>());
    EXPECT_THROW(JSonConvert::updateAttrStoneDict(stones), TableError);
}

TEST_F(JSonConvertTest, SpecialItemsAndAttributeNumbers) {
    tables_.write("CFG_items/special_item", R"({"listItem":[{"id":"X","expFis":7,"using":true},
                                                            {"id":"Y"}]})");
    tables_.write("CFG_items/define_attribute", R"({"hp":9,"atk":"any","def":null})");
    const auto items = JSonConvert::GetListConfigItemSpecial();
    EXPECT_EQ(items[0]->desc, "X_desc");
    EXPECT_TRUE(items[0]->isUsing);
    EXPECT_EQ(items[0]->expFis, 7);
    EXPECT_FALSE(items[1]->isUsing);
    EXPECT_EQ(items[1]->expFis, 0);
    EXPECT_EQ(JSonConvert::GetListAttribute(), (std::vector<std::string>{"hp", "atk", "def"}));
}

TEST_F(JSonConvertTest, CampaignStationsByPosition) {
    tables_.write("CFG_GamePlay/main", R"({"area":[{"name":"A0","station":[]},{"name":"A1",
        "station":[{"name":"s","bossMode":true,"enemy":[{"id":"C1","type":1,"level":4},
        {"id":""},{"type":3}],"reward":{"loot":[{"id":"M","amount":1,"perMinute":2},
        {"id":"M","amount":5}]},"complete":[{"star":1,"reward":[]},{"star":2,"reward":[]}],
        "condition":["CD1"]}]}]})");
    const auto areas = JSonConvert::getArea();
    const M_Station& station = **(*areas.find(1))->listStation.find(0);
    EXPECT_EQ(station.idStation, 0);
    EXPECT_TRUE(station.bossMode);
    EXPECT_EQ(station.enemyTeam[0].type, C_Enum::CharacterType::Creep);
    EXPECT_EQ(station.enemyTeam[1].star, 1);  // empty slot keeps the constructor's values
    EXPECT_EQ(station.enemyTeam[1].kingdom, "1");
    EXPECT_EQ(station.enemyTeam[2].type, C_Enum::CharacterType::Boss);  // no id: filled
    EXPECT_EQ(station.enemyTeam[2].kingdom, "");
    ASSERT_EQ(station.AFKloot.size(), 2u);
    EXPECT_EQ(station.AFKloot[1].second.amount, 5);
    EXPECT_EQ(station.AFKloot[0].second.perminute, 2);
    EXPECT_EQ(station.lstComplete.size(), 2u);

    tables_.write("CFG_GamePlay/main", R"({"area":[{"station":[{"enemy":[],
        "reward":{"loot":[]},"condition":[]}]}]})");
    EXPECT_THROW(JSonConvert::getArea(), TableError);  // "complete" absent
}

TEST_F(JSonConvertTest, ModeTablesKeysReversalsAndTerms) {
    tables_.write("CFG_WoL/WoL", R"({"listWoL":[{"area":3,"list":[]},{"area":7,"list":[
        {"stage":5,"listChallenges":[{"condition":1,"reward1":{"id":"a","amount":1},
                                      "reward2":{"id":"b","amount":2}}]}]}]})");
    const auto milestones = JSonConvert::GetConfigWoL();
    const M_WoL& second = **milestones.find(7);
    EXPECT_EQ(second.name, "WoL_area_1_name");
    const M_WoLProgression& stage = *second.listWolProgress.find(5);
    EXPECT_EQ(stage.name, "WoL_area_1_stage_0_name");
    EXPECT_EQ(stage.listChallenges[0].desc, "WoL_area_1_stage_0_challenges_0");
    EXPECT_EQ(stage.listChallenges[0].reward2.amount, 2);

    tables_.write("CFG_Arena/RewardArena", R"({"daily":[{"top":[1],"range":[],"reward":[]},
        {"top":[2],"range":[],"reward":[]},{"top":[3],"range":[],"reward":[]}],"season":[]})");
    const auto arena = JSonConvert::GetArenaReward();
    const auto& daily = *arena.find("daily");
    ASSERT_EQ(daily.size(), 3u);
    EXPECT_EQ(daily[0].top, std::vector<int>{3});
    EXPECT_EQ(daily[2].top, std::vector<int>{1});

    tables_.write("CFG_TowerofTime/TowerConfig", R"({"list":[{"floor":2,"enemy":[],
        "reward":[{"id":"a","amount":0},{"id":"b","amount":-1},{"id":"c","amount":1}]}]})");
    const auto tower = JSonConvert::GetTowerConfig();
    ASSERT_EQ(tower.find(std::int16_t{2})->rewards.size(), 1u);
    EXPECT_EQ(tower.find(std::int16_t{2})->rewards[0].id, "c");

    tables_.write("CFG_Conditions/win-condition",
                  R"({"coditions":[{"id":"C","desc":"a"},{"id":"C","desc":"b"}]})");
    EXPECT_THROW(JSonConvert::GetDictCondition(), TableError);
    tables_.write("CFG_monsterHunt/RefreshHuntConfig", R"({"list":[{"cost":[]}]})");
    EXPECT_THROW(JSonConvert::GetMonsterHuntRefresh(), TableError);
}

TEST_F(JSonConvertTest, QuestsAndChests) {
    tables_.write("CFG_Quest/Quest", R"({"daily":[
        {"id":"Q0","status":0,"display":["1","2"],"condition":[1,2],"reward":[[{"id":"A","amount":1}],[{"id":"B","amount":2},
                                                              {"id":"C","amount":3}]]},
        {"id":"Q2","status":2,"display":[],"condition":[],"reward":[]},
        {"id":"Q3","status":3,"unique_quest":false,"display":[],"condition":[],"reward":[]}],
        "weekly":[],"allTime":[]})");
    const auto quests = JSonConvert::GetQuest();
    const auto& daily = *quests.find(0);
    ASSERT_EQ(daily.size(), 2u);
    EXPECT_TRUE(daily[0]->unique_quest);
    EXPECT_FALSE(daily[1]->unique_quest);
    EXPECT_EQ(daily[0]->description, "Quest_Q0_desc");
    ASSERT_EQ(daily[0]->rewards.size(), 2u);
    EXPECT_EQ(daily[0]->rewards[1][1].id, "C");

    tables_.write("CFG_Quest/QuestChest", R"({"daily":[],"weekly":[{"id":"W","point":5,
        "reward":[]}],"allTime":[{"id":"X","point":1,"reward":[]}]})");
    const auto chests = JSonConvert::GetQuestChest();
    EXPECT_EQ(chests.size(), 3u);
    EXPECT_TRUE(chests.find(2)->empty());
    EXPECT_EQ((*chests.find(1))[0]->name, "W");
    tables_.write("CFG_Quest/QuestChest", R"({"daily":[]})");
    EXPECT_THROW(JSonConvert::GetQuestChest(), TableError);
}

TEST_F(JSonConvertTest, StorePricesAndPositions) {
    tables_.write("CFG_IAP/IAPpackage", R"({"list":[{"id":"p1","cost":5,"reward":[]},
                                                    {"id":"p2","cost":4.99,"reward":[]}]})");
    tables_.write("CFG_IAP/IAPSpecialPackage", R"({"listPackage":[{"id":"p1","reward":[]}]})");
    EXPECT_THROW(JSonConvert::getIAPPackage(false), TableError);  // p1 in both tables
    tables_.write("CFG_IAP/IAPSpecialPackage", R"({"listPackage":[]})");
    const auto packages = JSonConvert::getIAPPackage(false);
    EXPECT_FLOAT_EQ((*packages.find("p1"))->cost, 5.0f);
    EXPECT_FLOAT_EQ((*packages.find("p2"))->cost, 4.99f);

    tables_.write("CFG_IAP/vip_description", R"([{"vip1":"a","vip2":"b"},{"vip1":"c"}])");
    const auto vip = JSonConvert::IAP_ListDescriptionVip();
    ASSERT_EQ(vip.size(), 2u);
    EXPECT_EQ(vip[1], (VipDescriptionRow{"vip_desc_1", "c", "", "vip_prefix_1"}));
    tables_.write("CFG_IAP/vip_description", R"({"rows":[]})");
    EXPECT_THROW(JSonConvert::IAP_ListDescriptionVip(), TableError);

    tables_.write("CFG_Store/store", R"({"listItem":[{"price":{"id":"M","amount":5},
        "item":{"ID":"X","amount":1}},{"item":{"id":"Y"}}]})");
    const auto items = JSonConvert::GetListItemInStore();
    EXPECT_EQ((*items.find(0))->item.id, "X");
    EXPECT_EQ((*items.find(1))->item.id, "Y");
    EXPECT_EQ((*items.find(1))->item.amount, 1);  // no key: the constructor's amount

    tables_.write("CFG_User/inviteReward", R"({"list":[{"id":"T","list":[
        {"id":"a","amount":1,"point":1},{"id":"b","amount":1,"point":1}]}]})");
    EXPECT_THROW(JSonConvert::listRewardReferral(), TableError);
}

TEST_F(JSonConvertTest, APackWhoseDayPointsAreNotItsDayIndicesIsLoggedAtLoad) {
    struct Case {
        const char* what;
        std::vector<int> points;  // the pack's tier points, in order
        int errors;
    };
    const Case cases[] = {
        {"days 0 to 2", {0, 1, 2}, 0},
        {"counted from 1", {1, 2, 3}, 3},
        {"one day skipped", {0, 2, 3}, 2},
    };
    const auto tiers = [](const std::vector<int>& points) {
        std::string text;
        for (const int point : points)
            text += (text.empty() ? "" : ",") + std::string(R"({"point":)") +
                    std::to_string(point) + R"(,"free":[],"predium":[]})";
        return text;
    };
    for (const Case& c : cases) {
        // Other passes keep any points.
        tables_.write("CFG_IAP/DungeonChallenge", R"({"list":[{"id":"pass_x","cost":1.5,
            "achievement":[)" + tiers({5, 9}) + "]}]}");
        tables_.write("CFG_IAP/IAPSpecialPackage", R"({"listChallenge":[
            {"id":"anese_7_day","cost":4.99,"achievement":[)" +
                                                       tiers(c.points) + "]}]}");
        ScopedLogCapture log;
        const auto passes = JSonConvert::GetIAPDungeon();
        EXPECT_EQ(log.errors(), c.errors) << c.what;
        EXPECT_EQ((*passes.find("anese_7_day"))->listAchievment.size(), 3u) << "kept: " << c.what;
    }
}

TEST_F(JSonConvertTest, ProgressionCosts) {
    tables_.write("CFG_Ascension/StarHero", R"({"maxLevel":{"zz":30,"aa":50}})");
    const auto caps = JSonConvert::HeroLvByStar();
    EXPECT_EQ(*caps.find(0), 30);
    EXPECT_EQ(*caps.find(1), 50);

    tables_.write("CFG_ConfigJSon/UnlockBlessingConfig", R"({"unlock":[
        {"id":"M1","cost":{"1":10,"2":20,"4":40}},{"id":"M2","cost":{}},{"id":"M3","cost":{}}]})");
    const auto blessing = JSonConvert::GetConfigMirageBlessing();
    EXPECT_EQ(blessing.size(), 2u);
    EXPECT_EQ(blessing.find("M1")->cost, (std::vector<int>{10, 20}));
    tables_.write("CFG_ConfigJSon/UnlockBlessingConfig", R"({"unlock":[{"id":"M1","cost":{}}]})");
    EXPECT_THROW(JSonConvert::GetConfigMirageBlessing(), TableError);

    tables_.write("characters/CFG_hero/LevelHero",
                  R"({"levelup":{"1":[{"id":"MON1000","amount":5}]},
        "breakLimit":{"1":[{"id":"MON1003","amount":1},{"id":"MON1003","amount":2}]}})");
    const auto costs = JSonConvert::HeroLvUpConfig();
    ASSERT_EQ(costs.find("1")->size(), 3u);
    EXPECT_EQ(costs.find("1")->at(0).id, "MON1000");
    tables_.write("characters/CFG_hero/LevelHero", R"({"levelup":{},"breakLimit":{"2":[]}})");
    EXPECT_THROW(JSonConvert::HeroLvUpConfig(), TableError);
}

TEST_F(JSonConvertTest, GuildGiftNeedsItsLongPrice) {
    tables_.write("CFG_Guild/GiftGuild", R"({"gift":[{"level":1,"upCost":5000000000,"gift":[]}]})");
    EXPECT_EQ(JSonConvert::GetGuildGift()[0].upCost, 5000000000LL);
    tables_.write("CFG_Guild/GiftGuild", R"({"gift":[{"level":1,"gift":[]}]})");
    EXPECT_THROW(JSonConvert::GetGuildGift(), TableError);
    tables_.write("CFG_Mail/time", R"({"other":1})");
    EXPECT_EQ(JSonConvert::getMailExprite(), 0);
}

TEST_F(JSonConvertTest, BadgeTreeWithSharedNodeAndCycle) {
    tables_.write("CFG_ConfigJSon/noti-tree", R"({"id":"r","childs":[
        {"id":"p","childs":[{"id":"s","childs":[{"id":"p","childs":[]}]}]},
        {"id":"q","childs":[{"id":"s","childs":[{"id":"ignored","childs":[]}]}]}]})");
    JSonConvert loader;
    const M_NodeDictionary& tree = loader.GetNotiNode();
    EXPECT_EQ(tree.find("s")->parents, (std::vector<std::string>{"p", "q"}));
    EXPECT_EQ(tree.find("q")->childs, (std::vector<std::string>{"s"}));
    EXPECT_EQ(tree.find("r")->childs, (std::vector<std::string>{"p", "q"}));
    // The descendant's link back is made before the descent returns to link "p" under "r".
    EXPECT_EQ(tree.find("p")->parents, (std::vector<std::string>{"s", "r"}));
    EXPECT_FALSE(tree.contains("ignored"));
    tables_.write("CFG_ConfigJSon/noti-tree", R"({"id":"r"})");
    EXPECT_THROW(loader.GetNotiNode(), TableError);
}

}  // namespace
