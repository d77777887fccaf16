#include <gtest/gtest.h>

#include <functional>

#include "HeroFixture.h"
#include "connection/ServersManager.h"
#include "heroes/HeroInfoSendUtil.h"
#include "heroes/ListHeroSendUtil.h"
#include "platform/net/ParamValue.h"

namespace {

using engine::ParamKind;
using hero_fixture::HeroTest;

struct Key {
    const char* name;
    ParamKind kind;
};

class HeroInfoSendUtilTest : public HeroTest {};

TEST_F(HeroInfoSendUtilTest, EachBuilderSendsItsCommandWithItsKeysInOrderAndType) {
    engine::ParamArray plan;
    engine::ParamObject entry;
    entry.putText("hashH", "target");
    entry.putTextArray("fission", {"m1", "m2"});
    plan.addObject(entry);

    const struct {
        const char* what;
        std::function<void()> build;
        int cmdid;
        std::vector<Key> keys;
    } cases[] = {
        {"hero list", ListHeroSendUtil::RequestGetHeros, 16000, {}},
        {"owned kinds", ListHeroSendUtil::sendStartLH, 16001, {}},
        {"bag size", ListHeroSendUtil::sendUpCapLH, 16009, {}},
        {"unequip all", ListHeroSendUtil::sendUnPackLH, 16010, {}},
        {"hero info",
         [] { HeroInfoSendUtil::SendRequestGetHeroInfo("h"); },
         16002,
         {{"hashHero", ParamKind::LongText}}},
        {"level up",
         [] { HeroInfoSendUtil::SendRequestUpdateLevel("h", 42); },
         16003,
         {{"hashHero", ParamKind::LongText}, {"level", ParamKind::Short}}},
        {"slot items",
         [] { HeroInfoSendUtil::RequestListItem(3, "h"); },
         16004,
         {{"position", ParamKind::Short}, {"hashHero", ParamKind::LongText}}},
        {"equip",
         [] { HeroInfoSendUtil::RequestEquipItem("i", "h"); },
         16005,
         {{"hashItem", ParamKind::LongText}, {"hashHero", ParamKind::LongText}}},
        {"quick equip",
         [] {
             HeroInfoSendUtil::quickEquipment("h", {"i1", "i2"});
         },
         16006,
         {{"hash", ParamKind::LongText}, {"equip", ParamKind::TextArray}}},
        {"unequip",
         [] { HeroInfoSendUtil::RequestUnEquipItem("i"); },
         16007,
         {{"hashItem", ParamKind::LongText}}},
        {"quick unequip",
         [] { HeroInfoSendUtil::quickUnEquipment("h"); },
         16008,
         {{"hashHero", ParamKind::LongText}}},
        {"ascension",
         [] { HeroInfoSendUtil::RequestAscensionHero("h", {"m"}); },
         16012,
         {{"hashH", ParamKind::LongText}, {"fission", ParamKind::TextArray}}},
        {"tavern info", HeroInfoSendUtil::RequestSummonHeroInfo, 16013, {}},
        {"summon",
         [] { HeroInfoSendUtil::RequestSummonHero("BN1", 10); },
         16014,
         {{"id", ParamKind::LongText}, {"count", ParamKind::Short}}},
        {"change summon",
         [] { HeroInfoSendUtil::RequestChangeSummon("401"); },
         16016,
         {{"id", ParamKind::LongText}}},
        {"special summon",
         [] { HeroInfoSendUtil::RequestSpecailSummon("C1"); },
         16017,
         {{"id", ParamKind::LongText}}},
        {"ascension list", HeroInfoSendUtil::RequestGetListAscension, 16030, {}},
        {"ascension preview",
         [] { HeroInfoSendUtil::RequestPreviewAscension("h"); },
         16031,
         {{"hashH", ParamKind::LongText}}},
        {"mercenaries",
         [] { HeroInfoSendUtil::RequestGetListFriendHero(6); },
         16032,
         {{"id", ParamKind::Short}}},
        {"smart ascension",
         [&] { HeroInfoSendUtil::RequestSmartAscend(plan); },
         16033,
         {{"list", ParamKind::Array}}},
    };
    for (const auto& c : cases) {
        requests.clear();
        c.build();
        ASSERT_EQ(requests.size(), 1u) << c.what;
        EXPECT_EQ(requests[0].extension, "hero") << c.what;
        const engine::ParamObject& sent = requests[0].params;
        const auto entries = sent.entries();
        ASSERT_EQ(entries.size(), c.keys.size() + 1) << c.what;
        EXPECT_EQ(entries[0].key, "cmdid") << c.what;
        EXPECT_EQ(sent.kindOf("cmdid"), ParamKind::Int) << c.what;
        EXPECT_EQ(sent.getInt("cmdid"), c.cmdid) << c.what;
        for (std::size_t i = 0; i < c.keys.size(); ++i) {
            EXPECT_EQ(entries[i + 1].key, c.keys[i].name) << c.what;
            EXPECT_EQ(sent.kindOf(c.keys[i].name), c.keys[i].kind)
                << c.what << " " << c.keys[i].name;
        }
    }
}

TEST_F(HeroInfoSendUtilTest, ValuesArriveAsGivenAndTheSmartPlanKeepsItsShortTextHashes) {
    HeroInfoSendUtil::SendRequestUpdateLevel("hero-1", 300);
    HeroInfoSendUtil::RequestSummonHero("BN2", 1);
    HeroInfoSendUtil::RequestGetListFriendHero(2);
    engine::ParamArray plan;
    engine::ParamObject entry;
    entry.putText("hashH", "target");
    entry.putTextArray("fission", {"m1", "m2"});
    plan.addObject(entry);
    HeroInfoSendUtil::RequestSmartAscend(plan);

    EXPECT_EQ(sentWith(16003)[0].getShort("level"), 300);
    EXPECT_EQ(sentWith(16003)[0].getText("hashHero"), "hero-1");
    EXPECT_EQ(sentWith(16014)[0].getShort("count"), 1);
    EXPECT_TRUE(manager->isSummonRequest);
    EXPECT_EQ(sentWith(16032)[0].getShort("id"), 2);
    const auto smart = sentWith(16033);
    ASSERT_EQ(smart.size(), 1u);
    const engine::ParamObject& sentEntry = smart[0].getArray("list").getObject(0);
    EXPECT_EQ(sentEntry.kindOf("hashH"), ParamKind::Text);
    EXPECT_EQ(sentEntry.getText("hashH"), "target");
    EXPECT_EQ(sentEntry.getTextArray("fission"), (std::vector<std::string>{"m1", "m2"}));
}

TEST_F(HeroInfoSendUtilTest, TheTestCommandGoesOutOnlyFromATestBuild) {
    ServersManager::isTest = false;
    HeroInfoSendUtil::testRequest();
    EXPECT_TRUE(requests.empty());
    ServersManager::isTest = true;
    HeroInfoSendUtil::testRequest();
    ServersManager::isTest = false;
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].params.getInt("cmdid"), 123456789);
    EXPECT_EQ(requests[0].params.size(), 1u);
}

}  // namespace
