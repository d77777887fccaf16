// The rank record's constructors: plain, with an existence flag, and from a ranking entry.
#include <gtest/gtest.h>

#include "modes/M_RankL.h"
#include "platform/net/ParamObject.h"

namespace {

// One entry serves both the player and the alliance case, so a difference between the two records
// can only come from the type argument.
engine::ParamObject entry() {
    engine::ParamObject params;
    params.putText("aid", "T1007");
    params.putInt("level", 42);
    params.putText("name", "Ana");
    params.putInt("power", 9000);
    // Five billion does not fit in 32 bits, so a point cut down to an int on the way would fail
    // the comparison.
    params.putLong("point", 5'000'000'000);
    params.putInt("avatar_frame", 7);
    return params;
}

TEST(M_RankLTest, APlainRecordExistsAndAFlagSetsExistence) {
    EXPECT_TRUE(M_RankL().isEx);
    EXPECT_FALSE(M_RankL(false).isEx);
    EXPECT_EQ(M_RankL(false).rank, 0);
}

TEST(M_RankLTest, AMissingObjectGivesARecordThatDoesNotExistWithNothingElseSet) {
    // Type 1 and rank 9 are both nonzero, so the zeros below show that a null object makes the
    // constructor drop its other arguments too.
    const M_RankL record(nullptr, 1, 9);
    EXPECT_FALSE(record.isEx);
    EXPECT_EQ(record.type, 0);
    EXPECT_EQ(record.rank, 0);
    EXPECT_TRUE(record.name.empty());
    EXPECT_EQ(record.point, 0);
}

TEST(M_RankLTest, APlayerEntryReadsItsKeysAndItsFrame) {
    const engine::ParamObject params = entry();
    const M_RankL record(&params, 0, 3);
    EXPECT_TRUE(record.isEx);
    EXPECT_EQ(record.rank, 3);
    EXPECT_EQ(record.aId, "T1007");
    EXPECT_EQ(record.level, 42);
    EXPECT_EQ(record.name, "Ana");
    EXPECT_EQ(record.power, 9000);
    EXPECT_EQ(record.point, 5'000'000'000);
    EXPECT_EQ(record.frameId, 7);
}

TEST(M_RankLTest, AnAllianceEntryLeavesTheFrameAtZero) {
    const engine::ParamObject params = entry();
    const M_RankL record(&params, 1, 2);
    EXPECT_EQ(record.type, 1);
    // The entry does carry avatar_frame 7, so zero here means the key was passed over for type 1,
    // not that it was absent.
    EXPECT_EQ(record.frameId, 0);
    EXPECT_EQ(record.name, "Ana");
}

}  // namespace
