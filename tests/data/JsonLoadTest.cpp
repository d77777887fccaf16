// The whole start-up load over the shipped content, and how a failing step ends it.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/GameManagerTables.h"
#include "data/TableFixture.h"
#include "platform/l10n/Localization.h"
#include "platform/media/MediaContent.h"
#include "shell/GameManager.h"
#include "support/LogCapture.h"

namespace {

using testing_support::ScopedLogCapture;
using testing_support::TableFixture;

class JsonLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::media::setContentFolder(TableFixture::shippedContent());
        GameManager::setLocalization(&localization_);
    }
    void TearDown() override {
        GameManager::setLocalization(nullptr);
        engine::media::setContentFolder("content");
    }

    engine::Localization localization_{TableFixture::shippedContent() / "Localization"};
    GameManagerTables tables_;
};

TEST_F(JsonLoadTest, LoadsEveryShippedTable) {
    ScopedLogCapture log;
    ASSERT_TRUE(tables_.JSON_LOAD());
    EXPECT_EQ(log.errors(), 0);

    // Pack labels: the first label listing a path wins.
    EXPECT_EQ(tables_.dicsPADLabel.at("assets\\resources\\text\\cfg_mail\\time"), "pack_config_1");
    EXPECT_EQ(tables_.dicsPADLabel.at("assets\\resources\\text\\cfg_ads\\admob_unitid"),
              "pack_config_2");

    // Skills and heroes.
    const auto& hero = **tables_.herosDic.find("H001");
    EXPECT_EQ(hero.name, "Ardan");
    EXPECT_EQ(hero.Class, "201");
    EXPECT_FLOAT_EQ(hero.health, 1000.0f);
    EXPECT_FLOAT_EQ(hero.elusivness, 0.05f);
    EXPECT_FLOAT_EQ(hero.healthStatGrowByLevel, 0.02f);
    EXPECT_FLOAT_EQ(hero.critBonusStatGrowByStar, 0.1f);
    EXPECT_GT(hero.power, 0);
    ASSERT_EQ(hero.skills->size(), 2u);
    EXPECT_EQ((*hero.skills)[0].sName, "Ardan Strike");
    EXPECT_EQ((*hero.skills)[0].sDesc, (*tables_.skillDesc.find("H001_S1"))->sDesc);
    EXPECT_EQ((*tables_.skillDesc.find("CS001"))->sDesc.front(), "CS001_line_a");
    EXPECT_EQ(tables_.HeroBreakthroughtStat, (std::vector<int>{10, 15, 20}));
    EXPECT_FLOAT_EQ((*tables_.MaxStatHero.find("H002"))->elusivness, 0.35f);
    EXPECT_EQ((*tables_.mbossesDic.find("MB002"))->skills->size(), 2u);
    EXPECT_EQ((*tables_.bossesDic.find("B001"))->name, "Stone Giant");
    EXPECT_EQ((*tables_.creepsDic.find("C002"))->type, C_Enum::CharacterType::Creep);
    EXPECT_EQ(*(*tables_.kingdomsDic.find("1"))->costChange.find("MON1001"), 50);
    EXPECT_EQ(tables_.elementsDic.size(), 5u);
    EXPECT_EQ((*tables_.storiesHero.find("TH003"))->des, "Corvin grew up far from the capital.");
    EXPECT_EQ((*tables_.rolesDic.find("603"))->name, "Support");
    EXPECT_EQ(tables_.ObjBonusTeam.kingdom.size(), 4u);
    EXPECT_EQ(tables_.ses.back()->rs, "fx_se_004");

    // Items and gems: the list and the dictionary share their records.
    EXPECT_EQ(*tables_.attrDics.find(0), "hp");
    EXPECT_EQ(tables_.attrDics.size(), 16u);
    const auto& levels = **tables_.ListItemLvDic.find("E203");
    EXPECT_FLOAT_EQ(*levels.ExpNeedByLv.find(2)->AttrValueById.find(0), 60.0f);
    EXPECT_EQ((*tables_.ListItemsInfoDic.find("E105"))->profession, "");
    EXPECT_EQ((*tables_.stoneDics.find("G002"))->attrByLv.at(3).front().param, 30.0f);
    EXPECT_TRUE(tables_.stones[3]->attrByLv.empty());
    EXPECT_EQ((*tables_.ConfigItemSpecialDic.find("SP001"))->expFis, 50);
    EXPECT_EQ((*tables_.ConfigItemSpecialDic.find("SP003"))->desc, "SP003_desc");
    EXPECT_EQ((*tables_.ListItemPieceDic.find("F002"))->need, 30);
    EXPECT_EQ(tables_.listFratInSPI.size(), 3u);

    // Summoning, sages, celestial beasts.
    const auto& banner = **tables_.BannerDic.find("0");
    EXPECT_EQ(*banner.money.find("MON1008")->find("10"), 10);
    EXPECT_DOUBLE_EQ(*banner.rate.find(3), 2.5);
    EXPECT_EQ((*tables_.listChest.find("CH002"))->reward.size(), 2u);
    EXPECT_EQ(tables_.celestialBeastDict.size(), 2u);
    EXPECT_EQ(*tables_.levelMageDics.find(3), 900);
    EXPECT_FLOAT_EQ((*tables_.equipmentMageDics.find("SI002"))->Attribute[0].param, 300.0f);
    EXPECT_EQ(*tables_.skinMageDics.find("SK002"), "Hermit");
    EXPECT_EQ((*tables_.sageSkillDics.find("SG002"))->type, C_Enum::SageType::Ultimate);
    EXPECT_EQ((*tables_.sageSkillDics.find("SG001"))->desc.size(), 3u);

    // Campaign and modes.
    const auto& station = **(*tables_.AreaDict.find(1))->listStation.find(0);
    EXPECT_EQ(station.idStation, 0);
    EXPECT_EQ(station.name, "2-1");
    EXPECT_FALSE(station.enemyTeam[2].isEx);
    EXPECT_EQ(station.enemyTeam[2].element, "401");
    EXPECT_EQ(station.AFKloot.size(), 3u);
    EXPECT_EQ(station.lstComplete.find(3)->lstReward.find("MON1000")->amount, 300);
    EXPECT_EQ((*tables_.dictCondition.find("CD002"))->desc, "Win within 10 turns");
    EXPECT_EQ(tables_.HuntRefreshConfig, (std::vector<int>{0, 20, 50}));
    EXPECT_EQ(tables_.dicsDGReward.find(DarkGateId::EndlessNight)->challenge[0].amount, 2000);
    EXPECT_EQ((*tables_.dictWol.find(7))->name, "WoL_area_1_name");
    EXPECT_EQ(tables_.dictQuest.find(0)->size(), 2u);  // the status-2 quest is left out
    EXPECT_TRUE(tables_.dictQuestChest.find(2)->empty());

    // Store, progression, interface.
    EXPECT_EQ((*tables_.storeDict.find(1))->sells[0].discount[1].sale, 20);
    EXPECT_EQ((*tables_.storeItemDict.find(2))->item.id, "E101");
    EXPECT_EQ((*tables_.dicsDungeon.find("pass_7day"))->listSpecialItem.size(), 2u);
    EXPECT_TRUE((*tables_.dicsDungeon.find("pass_tower"))->listSpecialItem.empty());
    EXPECT_EQ(tables_.referralDict.find("Starter")->find(3)->amount, 50);
    EXPECT_EQ(tables_.referralDict.find("Ultimate")->size(), 10u);
    EXPECT_EQ(tables_.payItemDict.find(2)->at(1).id, "MON1004");
    EXPECT_EQ(tables_.ascendCondition.find(6)->size(), 2u);
    EXPECT_EQ(*tables_.HeroMaxLevelConfig.find(5), 140);
    EXPECT_EQ(tables_.heroLvUpConfig.find("10")->back().id, "MON1003");
    EXPECT_EQ(tables_.dictCostBlessing.find("MON1000")->cost, (std::vector<int>{10000, 20000}));
    EXPECT_EQ(*tables_.languageDict.find("vi"), "Tiếng Việt");
    const auto& dialogue = **tables_.dialogueDict.find("DLG_INTRO");
    EXPECT_EQ(dialogue.sentences,
              (std::vector<std::string>{"Elder says line 1.", "Elder says line 3."}));
    EXPECT_FALSE((*tables_.dialogueDict.find("DLG_CAMP"))->skip);
    EXPECT_EQ(*tables_.dicsMapBonus.find("MAP_FOREST"), 3);
    EXPECT_EQ((*tables_.honorConfig.find(1))->benefit[0].amount, 100);
}

TEST_F(JsonLoadTest, TheLevelTablePricesLevelsOnlyInWhatTheLevelUpPanelCounts) {
    // The panel pays a step from its counters of gold, merits and elixir; a level priced in
    // anything else would be shown as paid and then refused by the server.
    ASSERT_TRUE(tables_.JSON_LOAD());
    const std::set<std::string> counted = {"MON1001", "MON1002", "MON1003"};
    ASSERT_FALSE(tables_.heroLvUpConfig.empty());
    for (const auto& [level, costs] : tables_.heroLvUpConfig)
        for (const M_ItemRes& cost : costs)
            EXPECT_TRUE(counted.contains(cost.id)) << "level " << level << " costs " << cost.id;
}

TEST_F(JsonLoadTest, EveryLevelUpToTheHighestCapHasItsPrice) {
    // A level with no price would be given for nothing by the panel and refused by the server.
    ASSERT_TRUE(tables_.JSON_LOAD());
    int highestCap = 0;
    for (const auto& [star, cap] : tables_.HeroMaxLevelConfig)
        highestCap = std::max(highestCap, cap);
    ASSERT_GT(highestCap, 1);
    for (int level = 1; level <= highestCap; ++level)
        EXPECT_TRUE(tables_.heroLvUpConfig.contains(std::to_string(level))) << "level " << level;
}

TEST_F(JsonLoadTest, ShippedIdsHaveTheirTerms) {
    ASSERT_TRUE(tables_.JSON_LOAD());
    std::vector<std::string> terms;
    for (const auto& [id, skill] : tables_.skillDesc)
        terms.insert(terms.end(), skill->sDesc.begin(), skill->sDesc.end());
    for (const auto& [kind, quests] : tables_.dictQuest)
        for (const auto& quest : quests) terms.push_back(quest->description);
    for (const auto& [area, milestone] : tables_.dictWol) {
        terms.push_back(milestone->name);
        for (const auto& [stage, progress] : milestone->listWolProgress) {
            terms.push_back(progress.name);
            for (const auto& challenge : progress.listChallenges) terms.push_back(challenge.desc);
        }
    }
    for (const auto& [id, item] : tables_.ConfigItemSpecialDic) terms.push_back(item->desc);
    for (const std::string& term : terms) EXPECT_TRUE(localization_.find(term)) << term;
}

TEST_F(JsonLoadTest, ASecondRunReplacesTheRecords) {
    ASSERT_TRUE(tables_.JSON_LOAD());
    const auto before = *tables_.herosDic.find("H001");
    before->level = 99;
    ASSERT_TRUE(tables_.JSON_LOAD());
    EXPECT_NE(before, *tables_.herosDic.find("H001"));
    EXPECT_EQ((*tables_.herosDic.find("H001"))->level, 1);
}

// Each case breaks one table of a copy of the shipped content.
struct BrokenTable {
    const char* name;
    const char* table;
    const char* text;      // nullptr: the table is removed
    const char* mentions;  // what the logged error names besides the table
};

class JsonLoadFailureTest : public JsonLoadTest,
                            public ::testing::WithParamInterface<BrokenTable> {};

TEST_P(JsonLoadFailureTest, EndsTheLoadAtTheFailingStep) {
    TableFixture fixture;
    fixture.copyShippedContent();
    const BrokenTable& broken = GetParam();
    if (broken.text) {
        fixture.write(broken.table, broken.text);
    } else {
        fixture.remove(broken.table);
    }

    ScopedLogCapture log;
    EXPECT_FALSE(tables_.JSON_LOAD());
    ASSERT_GE(log.errors(), 1);
    const std::string& stopped = log.lines().back().message;
    EXPECT_NE(stopped.find(broken.table), std::string::npos) << stopped;
    EXPECT_NE(stopped.find(broken.mentions), std::string::npos) << stopped;
    // The pack labels (step 1) always load; the last step never ran.
    EXPECT_FALSE(tables_.dicsPADLabel.empty());
    EXPECT_TRUE(tables_.sageSkillDics.empty());
}

constexpr const char* kOneHero = R"({"listHero":[{"id":"H001","health":100,"skill":[]}]})";

INSTANTIATE_TEST_SUITE_P(
    Tables, JsonLoadFailureTest,
    ::testing::Values(
        BrokenTable{"IntegerWhereRealIsRead", "characters/CFG_hero/Hero", kOneHero, "health"},
        BrokenTable{"RealWhereIntIsRead", "characters/CFG_hero/Hero",
                    R"({"listHero":[{"id":"H001","star":3.0,"skill":[]}]})", "star"},
        BrokenTable{"RepeatedHeroId", "characters/CFG_hero/Hero",
                    R"({"listHero":[{"id":"H001","skill":[]},{"id":"H001","skill":[]}]})",
                    "repeated key H001"},
        BrokenTable{"UnknownSkill", "characters/CFG_hero/Hero",
                    R"({"listHero":[{"id":"H001","skill":["NOPE"]}]})", "NOPE"},
        BrokenTable{"ElementWithoutCost", "characters/CFG_element/Element",
                    R"({"listElement":[{"id":"401","name":"Fire"}]})", "cost"},
        BrokenTable{"RepeatedElementIdAtIndexing", "characters/CFG_element/Element",
                    R"({"listElement":[{"id":"401","cost":[]},{"id":"401","cost":[]}]})",
                    "repeated key 401"},
        BrokenTable{"RepeatedJsonKey", "CFG_items/stone",
                    R"({"listStone":[{"id":"G001","id":"G002"}]})", "/listStone/0/id"},
        BrokenTable{"IntegerBeyond64BitsInAKeyNotRead", "CFG_items/stone",
                    R"({"listStone":[{"id":"G001","unread":18446744073709551615}]})",
                    "/listStone/0/unread"},
        BrokenTable{"RootIsAnArray", "CFG_items/special_item", R"([{"id":"SP001"}])", "object"},
        BrokenTable{"OneCharacterText", "CFG_Quest/Quest", "{", "object"},
        BrokenTable{"MissingTable", "CFG_GamePlay/main", nullptr, "not found"},
        BrokenTable{"GemAttributesForUnknownGem", "CFG_items/stone_attribute",
                    R"({"listAttrStone":[{"id":"G999","listLevel":[{"level":1,"listAttr":[]}]}]})",
                    "G999"},
        BrokenTable{"IntegerBannerRate", "characters/CFG_summon/Summon",
                    R"({"listSummonBanner":[{"id":"B","cost":[],"rate":[{"star":0,"rate":12}]}]})",
                    "rate"},
        BrokenTable{"RealSummonPrice", "characters/CFG_summon/Summon",
                    R"({"listSummonBanner":[{"id":"B","cost":[{"money":"MON1008",)"
                    R"("value":{"1":100.0,"10":900}}],"rate":[]}]})",
                    "param read \"1\": wanted int, found double"},
        BrokenTable{"PassCostWithoutFraction", "CFG_IAP/DungeonChallenge",
                    R"({"list":[{"id":"P","cost":5,"achievement":[]}]})", "cost"}),
    [](const ::testing::TestParamInfo<BrokenTable>& info) { return info.param.name; });

}  // namespace
