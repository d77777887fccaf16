// The quest extension's requests and replies: the tables of 34000, the claims of 34001 and
// 34002, the silent code 2900 and the ignored 34003 answer.
#include <gtest/gtest.h>

#include "data/M_GemCache.h"
#include "data/M_ItemCache.h"
#include "modes/QuestSendUtil.h"
#include "modes/quests/QuestFixture.h"

namespace {

using quest_fixture::QuestTest;
using quest_fixture::reply;

class QuestProtocolTest : public QuestTest {};

// The requests are recorded in the order they were sent, so the first entry is the one for all
// quests, which carries no id; the other three are looked up by their command.
TEST_F(QuestProtocolTest, RequestsCarryTheirCommandAndIdUnderTheQuestExtension) {
    QuestSendUtil::RequestGetAllQuest();
    QuestSendUtil::RequestGetRewardQuest("d1");
    QuestSendUtil::RequestGetRewardChest("c20");
    QuestSendUtil::AddProgressQuest("all15");
    ASSERT_EQ(requests.size(), 4u);
    for (const auto& request : requests) EXPECT_EQ(request.extension, "quest");
    EXPECT_FALSE(requests[0].params.containsKey("id"));
    EXPECT_EQ(sentWith(34001).at(0).getText("id"), "d1");
    EXPECT_EQ(sentWith(34002).at(0).getText("id"), "c20");
    EXPECT_EQ(sentWith(34003).at(0).getText("id"), "all15");
}

// Kind 0 is daily and kind 2 all-time, and each becomes the key of its table in the result.
TEST_F(QuestProtocolTest, TablesReadClaimsPointsChestsAndUnsignedStepCounts) {
    const QuestTables tables = QuestHandle::parseTables(reply(R"({"table": [
        {"id:byte": 0, "time": 3600, "chest": {"point": 25, "complete:textArray": ["c20"]},
         "list": [{"id": "d1", "complete:byte": 1, "count": 5},
                  {"id": "d2", "complete:byte": 0, "count": 3},
                  {"id": "zz", "complete:byte": 9, "count": 1}]},
        {"id:byte": 2, "time": 60, "chest": {"point": 99, "complete:textArray": ["x"]},
         "list": [{"id": "a2", "complete:byte": 200, "count": 4}]}]})"));
    ASSERT_EQ(tables.size(), 2u);
    const M_TableQuest& daily = tables.at(0);
    EXPECT_EQ(daily.timeRefresh, 3600);
    EXPECT_EQ(daily.currPoint, 25);
    EXPECT_EQ(daily.chestComplete, std::vector<std::string>{"c20"});
    EXPECT_EQ(daily.lstComplete, std::vector<std::string>{"d1"})
        << "a one-step quest is claimed with complete 1, not with 0; an unknown id never";
    // Every entry of the reply's list is kept here, claimed or not, so d1 appears in both lists
    // and the unknown zz still has its progress.
    ASSERT_EQ(daily.lstInComplete.size(), 3u);
    EXPECT_EQ(daily.lstInComplete[2].idQuest, "zz");
    ASSERT_EQ(daily.lstChest.size(), 2u);
    EXPECT_EQ(daily.lstChest[0], chest(0, "c20")) << "the shared definitions, not copies";

    const M_TableQuest& allTime = tables.at(2);
    // The reply does give this table a chest part, with 99 points and "x", but the all-time kind
    // has no point chests and the part is dropped.
    EXPECT_EQ(allTime.currPoint, 0);
    EXPECT_TRUE(allTime.chestComplete.empty());
    EXPECT_TRUE(allTime.lstChest.empty());
    // The step count must be read as an unsigned byte: 200 taken as a signed one would turn into
    // -56.
    EXPECT_EQ(allTime.lstInComplete.at(0).idxDisplay, 200);
    EXPECT_TRUE(allTime.lstComplete.empty());
}

TEST_F(QuestProtocolTest, ErrorCodesAreToastsExceptTheSilentClaimCode) {
    receive(R"({"cmdid": 34000, "ec:short": 7})");
    // The reply carries money for an all-time quest, which would open a popup with code 0; code
    // 2900 stops both the popup and the toast.
    receive(R"({"cmdid": 34001, "ec:short": 2900, "id": "a3", "type:byte": 2, "point:short": 0,
                "reward": [{"id": "MON1000", "count": 5}]})");
    EXPECT_EQ(toastTexts(), std::vector<std::string>{"7"});
    EXPECT_EQ(rewardPopups(), 0);
    receive(R"({"cmdid": 34002, "ec:short": 12})");
    EXPECT_EQ(toastTexts().size(), 2u);
}

// The same money is sent for each kind, so only the type in the reply decides whether a popup
// opens.
TEST_F(QuestProtocolTest, OnlyAllTimeClaimsShowTheirRewards) {
    const std::string money = R"("reward": [{"id": "MON1000", "count": 5}])";
    receive(R"({"cmdid": 34001, "ec:short": 0, "id": "d1", "type:byte": 0, "point:short": 10, )" +
            money + "}");
    receive(R"({"cmdid": 34001, "ec:short": 0, "id": "w1", "type:byte": 1, "point:short": 10, )" +
            money + "}");
    EXPECT_EQ(rewardPopups(), 0);
    receive(R"({"cmdid": 34001, "ec:short": 0, "id": "a3", "type:byte": 2, "point:short": 0,
                "reward": [{"id": "T1001", "count": 1}, {"id": "T1002", "count": 1}]})");
    EXPECT_EQ(rewardPopups(), 0) << "heroes are not listed, so nothing is shown";
    // The same quest as in the reply before, now with money: the popup depends on what is left to
    // list, not on the quest.
    receive(R"({"cmdid": 34001, "ec:short": 0, "id": "a3", "type:byte": 2, "point:short": 0, )" +
            money + "}");
    EXPECT_EQ(rewardPopups(), 1);
}

// Six entries go in and four records come out in the order of the reply: the hero T1001 and
// RES1017 give no record.
TEST_F(QuestProtocolTest, RewardEntriesBecomeRecordsOfTheirKind) {
    addItemKind("EQU1", 0);
    const auto rewards = QuestHandle::parseRewards(reply(R"({"reward": [
        {"id": "EQU1", "count": 1, "hash": "h1", "level": 3, "star": 4},
        {"id": "EQU1", "count": 2},
        {"id": "GEM1", "count": 1, "hash": "g", "level": 2},
        {"id": "FRA1", "count": 6},
        {"id": "T1001", "count": 1},
        {"id": "RES1017", "count": 1}]})"));
    ASSERT_EQ(rewards.size(), 4u);
    const auto first = std::dynamic_pointer_cast<M_ItemCache>(rewards[0]);
    const auto second = std::dynamic_pointer_cast<M_ItemCache>(rewards[1]);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->star, 4);
    EXPECT_EQ(first->lv, 3);
    EXPECT_EQ(first->hash, "h1");
    // An entry without a star reads as -1, not as 0.
    EXPECT_EQ(second->star, -1);
    EXPECT_EQ(second->amount, 2);
    const auto gem = std::dynamic_pointer_cast<M_GemCache>(rewards[2]);
    ASSERT_TRUE(gem);
    EXPECT_EQ(gem->level, 2);
    EXPECT_EQ(rewards[3]->getId(), "FRA1");
}

TEST_F(QuestProtocolTest, AnAnswerToTheClientStepIsIgnored) {
    // The error code 5 would be a toast under 34000 or 34002; under 34003 it is dropped before the
    // code matters.
    receive(R"({"cmdid": 34003, "ec:short": 5})");
    EXPECT_TRUE(toastTexts().empty());
    EXPECT_EQ(rewardPopups(), 0);
}

}  // namespace
