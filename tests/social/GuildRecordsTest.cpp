/*
 * Checks the guild's plain records in two ways: as newly made objects, whose ids, texts and lists
 * must be empty, and as read from JSON text by property name, where absent properties keep their
 * defaults and a value of the wrong type throws.
 */
#include <gtest/gtest.h>

#include "data/TableError.h"
#include "social/M_Contribution.h"
#include "social/M_GiftGuildBox.h"
#include "social/M_LogGuild.h"
#include "social/M_MemberInGuild.h"

namespace {

TEST(GuildRecords, NewRecordsStartEmpty) {
    const M_MemberInGuild member;
    EXPECT_EQ(member.id, 0);
    EXPECT_FALSE(member.isMaster || member.isViceroy || member.isLeader);
    const M_GiftGuildBox box;
    EXPECT_TRUE(box.listRewards.empty());
    EXPECT_EQ(box.itemDisplay.id, "");
    EXPECT_EQ(box.priority, 0);
    EXPECT_EQ(box.from, "");
    EXPECT_EQ(box.buy, "");
    const M_LogGuild log;
    EXPECT_TRUE(log.param.empty());
}

TEST(GuildRecords, TheContributionTableReadsByPropertyName) {
    // The second entry has no cost at all and is still read: leaving a property out is allowed.
    const auto table = readJsonRecordText<M_Contribution>(R"({"list": [
        {"id": "con0", "buy": 1, "ads": 0, "reward": [{"id": "gold", "amount": 5}],
         "cost": {"id": "gem", "amount": 0}},
        {"id": "con1", "buy": 0, "ads": 2, "reward": []}]})");
    ASSERT_EQ(table.list.size(), 2u);
    EXPECT_EQ(table.list[0].reward.at(0).id, "gold");
    EXPECT_EQ(table.list[0].reward.at(0).amount, 5);
    EXPECT_EQ(table.list[0].cost.id, "gem");
    EXPECT_EQ(table.list[0].cost.amount, 0) << "amount 0 means free";
    EXPECT_EQ(table.list[1].ads, 2);
    // A text where buy needs a number is not converted or skipped; the whole read fails with a
    // TableError.
    EXPECT_THROW(readJsonRecordText<M_Contribution>(R"({"list": [{"buy": "x"}]})"), TableError);
}

TEST(GuildRecords, TheLogReplyHoldsOneListADayAndEntriesWithoutParameters) {
    // The leave entry has no param, which reads as an empty list, the same as the written empty
    // list of the gift entry.
    const auto root = readJsonRecordText<RootObjectLog>(R"({"logs": [
        [{"id": "join", "time": 10, "param": ["A"]}, {"id": "leave", "time": 11}],
        [{"id": "gift", "time": 99, "param": []}]]})");
    ASSERT_EQ(root.logs.size(), 2u);
    ASSERT_EQ(root.logs[0].size(), 2u);
    EXPECT_EQ(root.logs[0][0].param, (std::vector<std::string>{"A"}));
    EXPECT_TRUE(root.logs[0][1].param.empty());
    EXPECT_EQ(root.logs[1][0].time, 99);
}

}  // namespace
