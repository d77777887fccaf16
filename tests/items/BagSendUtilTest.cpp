// The bag's request builders: each command's keys, in the server's order, with their kinds.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "BagFixture.h"
#include "data/M_ItemCache.h"
#include "items/BagSendUtil.h"
#include "platform/net/ParamValue.h"

namespace {

using bag_test::BagTest;

std::shared_ptr<M_ItemCache> stack(const std::string& hash, std::int64_t amount) {
    auto item = std::make_shared<M_ItemCache>();
    item->hash = hash;
    item->amount = amount;
    return item;
}

TEST_F(BagTest, EveryBuilderSendsItsCommandWithItsKeysInOrder) {
    const BagSendUtil armory;
    const struct {
        std::function<void()> send;
        const char* json;
    } cases[] = {
        {[] { BagSendUtil::RequetsItemInfo("h1"); }, R"({"cmdid":20000,"hashW":"h1"})"},
        {[] { BagSendUtil::RequetsUpgradeItemInfo("h1"); }, R"({"cmdid":20001,"hashW":"h1"})"},
        {[] { BagSendUtil::RequestGetGems(); }, R"({"cmdid":20002})"},
        {[] {
             BagSendUtil::RequestUpgrageItem({{"a", 2}, {"b", 1}}, {{"RES1", 3}}, "t");
         },
         R"({"cmdid":20003,"listW":[{"hashW":"a","countW":2},{"hashW":"b","countW":1}],)"
         R"("list":[{"id":"RES1","amount":3}],"hashW":"t"})"},
        {[] { BagSendUtil::RequestADDGEMINITEM("w", "s", 0); },
         R"({"cmdid":20004,"hashW":"w","hashS":"s","position":0})"},
        {[] { BagSendUtil::RequestREMOVEGEMINITEM("w", 0); },
         R"({"cmdid":20005,"hash":"w","position":0})"},
        {[] { BagSendUtil::RequestquickUnequipStone("w"); }, R"({"cmdid":20008,"hashW":"w"})"},
        {[&] { armory.RequestListItem(); }, R"({"cmdid":20010})"},
        {[&] {
             armory.RequestArmoryItem({stack("a", 5), stack("b", 1)});
         },
         R"({"cmdid":20011,"list":[{"hash":"a","count":5},{"hash":"b","count":1}]})"},
        {[] { BagSendUtil::RequestGetGemWorkInfo(); }, R"({"cmdid":20012})"},
        {[] { BagSendUtil::RequestUpgrageGem("g"); }, R"({"cmdid":20013,"hash":"g"})"},
        {[] { BagSendUtil::RequestGetSPItems(); }, R"({"cmdid":20015})"},
        {[] { BagSendUtil::RequestGetFragments(); }, R"({"cmdid":20016})"},
        {[] { BagSendUtil::RequestUsedItemSpecial(3, "SPI1004"); },
         R"({"cmdid":20018,"id":"SPI1004","amount":3})"},
        {[] { BagSendUtil::RequestUsedFragment(2, "FRAT1001"); },
         R"({"cmdid":20019,"id":"FRAT1001","count":2})"},
        {[] { BagSendUtil::RequestGetMoneys(); }, R"({"cmdid":20020})"},
        {[] { BagSendUtil::RequestQuickGemEquip("w"); }, R"({"cmdid":20022,"hash":"w"})"},
        {[] {
             BagSendUtil::RequestSmartGemCrafting({{"g1", 2}});
         },
         R"({"cmdid":20023,"list":[{"hash":"g1","count":2}]})"},
        {[&] {
             armory.RequestSmartArmoryItem({{stack("a", 5)}, {stack("b", 2), stack("c", 3)}});
         },
         R"({"cmdid":20024,"list":[[{"hash":"a","count":5}],)"
         R"([{"hash":"b","count":2},{"hash":"c","count":3}]]})"},
        {[] { BagSendUtil::RequestGetEquips(); }, R"({"cmdid":20025})"},
        {[] { BagSendUtil::RequestGetListStonesInBag(); }, R"({"cmdid":20026})"},
        {[] { BagSendUtil::RequestGetEnergyInfo(); }, R"({"cmdid":20027})"},
        {[] { BagSendUtil::RequestBuyEnergy("free"); }, R"({"cmdid":20028,"id":"free"})"},
    };
    for (const auto& entry : cases) {
        sent.clear();
        entry.send();
        ASSERT_EQ(sent.size(), 1u) << entry.json;
        EXPECT_EQ(sent[0].extension, "bag");
        EXPECT_EQ(sent[0].params.toJson(), entry.json);
    }
}

TEST_F(BagTest, HashesAndIdsGoAsLongTextExceptWhereTheServerReadsShortText) {
    BagSendUtil::RequestUsedItemSpecial(1, "SPI1004");
    BagSendUtil::RequestUpgrageGem("g");
    BagSendUtil::RequestBuyEnergy("0");
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].params.find("id")->kind(), engine::ParamKind::LongText);
    EXPECT_EQ(sent[1].params.find("hash")->kind(), engine::ParamKind::Text);
    EXPECT_EQ(sent[2].params.find("id")->kind(), engine::ParamKind::Text);
}

}  // namespace
