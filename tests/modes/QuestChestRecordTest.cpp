// The point chest record and the chest table it is filled from.

#include <gtest/gtest.h>

#include "data/JSonConvert.h"
#include "data/TableFixture.h"
#include "modes/M_ChestQuest.h"

namespace {

TEST(QuestChestRecordTest, ANewChestIsClosedWithNoRewardsAndItsPointComesFirst) {
    // The initialisers are positional, point and then name. Swapping the two in the record would
    // stop this line from compiling, since a string literal does not convert to a number.
    const M_ChestQuest chest{40, "daily_1"};
    EXPECT_EQ(chest.point, 40);
    EXPECT_EQ(chest.name, "daily_1");
    EXPECT_TRUE(chest.rewards.empty());
    EXPECT_FALSE(chest.isOpen);
    EXPECT_FALSE(chest.isComplete);
}

TEST(QuestChestRecordTest, TypesZeroOneAndTwoHoldTheDailyTheWeeklyAndNoChests) {
    testing_support::TableFixture tables;
    tables.write("CFG_Quest/QuestChest", R"({
        "daily":[{"id":"D1","point":20,"reward":[{"id":"MON1001","amount":50}]},
                 {"id":"D2","point":60,"reward":[{"id":"MON1000","amount":5},
                                                 {"id":"F001","amount":2}]}],
        "weekly":[],
        "allTime":[{"id":"A1","point":10,"reward":[]}]})");
    const auto chests = JSonConvert::GetQuestChest();
    ASSERT_EQ(chests.size(), 3u);
    const auto& daily = *chests.find(0);
    // Fatal, because the lines below index both entries.
    ASSERT_EQ(daily.size(), 2u);
    EXPECT_EQ(daily[0]->name, "D1");
    EXPECT_EQ(daily[0]->point, 20);
    ASSERT_EQ(daily[1]->rewards.size(), 2u);
    // Rewards keep the order of the table: D2 lists MON1000 and then F001, so index 1 is F001 with
    // amount 2.
    EXPECT_EQ(daily[1]->rewards[1].id, "F001");
    EXPECT_EQ(daily[1]->rewards[1].amount, 2);
    EXPECT_FALSE(daily[1]->isOpen);
    EXPECT_TRUE(chests.find(1)->empty());  // a type without chests
    // A1 is in the table with 10 points, so the empty list is a result of the conversion and not
    // of missing input.
    EXPECT_TRUE(chests.find(2)->empty());  // the all-time chests are read but not kept
}

}  // namespace
