/*
 * Checks how replies are parked in PacketUtil and found again by command number. Each test pushes
 * small replies made of a command and a tag, and the tag tells apart replies that share a command.
 * Looking one up leaves it parked, while removing by number takes out every match. The parked list
 * is static and shared by the tests, so TearDown empties it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "connection/CmdDefine.h"
#include "connection/PacketUtil.h"

namespace {

engine::ParamObject reply(std::int32_t cmdid, std::int32_t tag) {
    engine::ParamObject packet;
    packet.putInt(CmdDefine::CMDID, cmdid);
    packet.putInt("tag", tag);
    return packet;
}

// Commands with nothing parked are skipped, so a missing reply shows up as a shorter list.
std::vector<std::int32_t> parkedTags(std::initializer_list<std::int32_t> cmdids) {
    std::vector<std::int32_t> tags;
    for (const std::int32_t cmdid : cmdids) {
        if (const auto* packet = PacketUtil::getPacket(cmdid))
            tags.push_back(packet->getInt("tag"));
    }
    return tags;
}

class PacketUtilTest : public ::testing::Test {
protected:
    void TearDown() override { PacketUtil::removeAllPacket(); }
};

TEST_F(PacketUtilTest, RemoveTakesEveryMatchIncludingNeighboursAndKeepsTheRestInOrder) {
    // Tags 1 and 2 are neighbours: a removal that steps on after each erase would miss the second.
    // Tags 3 and 5 must survive.
    for (const auto& [cmdid, tag] : std::vector<std::pair<std::int32_t, std::int32_t>>{
             {16018, 1}, {16018, 2}, {50000, 3}, {16018, 4}, {23000, 5}}) {
        PacketUtil::pushPacket(reply(cmdid, tag));
    }
    PacketUtil::removePacket(CmdDefine::BTSU_LOAD_HERO);
    EXPECT_EQ(PacketUtil::count(), 2u);
    EXPECT_EQ(PacketUtil::getPacket(CmdDefine::BTSU_LOAD_HERO), nullptr);
    EXPECT_EQ(parkedTags({50000, 23000}), (std::vector<std::int32_t>{3, 5}));
}

TEST_F(PacketUtilTest, GetReturnsTheFirstMatchAndLeavesItParked) {
    PacketUtil::pushPacket(reply(16018, 1));
    PacketUtil::pushPacket(reply(16018, 2));
    const auto* first = PacketUtil::getPacket(16018);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getInt("tag"), 1);
    EXPECT_EQ(PacketUtil::getPacket(16018), first);
    EXPECT_EQ(PacketUtil::count(), 2u);
    EXPECT_EQ(PacketUtil::getPacket(50000), nullptr);
}

TEST_F(PacketUtilTest, ReplyWithoutAnIntegerCommandIsNeverTakenNorRemovedByNumber) {
    engine::ParamObject odd;
    // The command is text here, and a lookup by the number 16018 must not convert it.
    odd.putText(CmdDefine::CMDID, "16018");
    PacketUtil::pushPacket(odd);
    EXPECT_EQ(PacketUtil::getPacket(16018), nullptr);
    PacketUtil::removePacket(16018);
    EXPECT_EQ(PacketUtil::count(), 1u);
}

}  // namespace
