/*
 * Checks the channel picker's data without any screen objects. setData takes the whole list, cuts
 * it into labelled groups of ten and fills the first page; loadAllChannel swaps the page for
 * another group's range; onClickChannel moves the joined mark and rebuilds the page on show. The
 * tests read the results from the picker's groups, rows and packet, where packet is the whole list
 * and rows just the current page.
 */
#include "social/chat/ChatChannel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineHarness.h"

namespace {

// Ids run from c1, so joined 0 matches none. Even-numbered channels are full.
std::vector<M_ChatChannel> channels(int count, int joined = 0) {
    std::vector<M_ChatChannel> made;
    for (int i = 1; i <= count; ++i)
        made.push_back({.id = "c" + std::to_string(i),
                        .name = "Channel " + std::to_string(i),
                        .is_in = i == joined,
                        .is_full = i % 2 == 0});
    return made;
}

std::vector<std::string> labels(const ChatChannel& picker) {
    std::vector<std::string> made;
    for (const GroupChannelPrf& group : picker.groups) made.push_back(group.GroupName);
    return made;
}

using ChatChannelTest = testing_support::EngineTest;

// Exactly ten channels must not open an empty second group, while the eleventh opens one labelled
// "11 - 11". The last label ends at the real count, so 25 channels end in "21 - 25".
TEST_F(ChatChannelTest, ChannelsShowInGroupsOfTenAllHighlightedWhenTheListArrives) {
    struct Case {
        int count;
        std::vector<std::string> groups;
        std::size_t rows;
    };
    const Case cases[] = {
        {0, {}, 0},
        {10, {"LB_Channels 1 - 10"}, 10},
        {11, {"LB_Channels 1 - 10", "LB_Channels 11 - 11"}, 10},
        {25, {"LB_Channels 1 - 10", "LB_Channels 11 - 20", "LB_Channels 21 - 25"}, 10},
    };
    for (const Case& c : cases) {
        ChatChannel picker;
        picker.setData(channels(c.count));
        EXPECT_EQ(labels(picker), c.groups) << c.count;
        EXPECT_EQ(picker.rows.size(), c.rows) << c.count;
        for (const GroupChannelPrf& group : picker.groups) EXPECT_TRUE(group.imgActived);
    }
}

TEST_F(ChatChannelTest, ATapInTheSecondGroupMarksItAtOnceAndRebuildsThatPage) {
    ChatChannel picker;
    picker.setData(channels(25, 3));
    EXPECT_EQ(picker.currentJoined, "Currently joined Channel 3");
    // A copy, because loadAllChannel changes the highlights in groups while it uses these values.
    const GroupChannelPrf second = picker.groups.at(1);
    picker.loadAllChannel(second.begin, second.finish, second.GroupName);
    ASSERT_EQ(picker.rows.size(), 10u);
    EXPECT_EQ(picker.rows.front().id, "c11");
    EXPECT_EQ(picker.rows.back().id, "c20");
    EXPECT_EQ((std::vector<bool>{picker.groups[0].imgActived, picker.groups[1].imgActived,
                                 picker.groups[2].imgActived}),
              (std::vector<bool>{false, true, false}));

    // The difference shows that one tap costs exactly one rebuild.
    const int builds = picker.rowBuilds;
    picker.onClickChannel("c14");
    EXPECT_EQ(picker.rowBuilds, builds + 1);
    EXPECT_EQ(picker.rows.front().id, "c11") << "the shown page is rebuilt, not the first";
    // The page starts at c11, so index 3 is c14. In packet, which starts at c1, index 2 is c3, the
    // channel joined before.
    EXPECT_TRUE(picker.rows.at(3).is_in);
    EXPECT_FALSE(picker.packet.at(2).is_in) << "the old channel is no longer marked";
    EXPECT_EQ(picker.currentJoined, "Currently joined Channel 14");
    EXPECT_TRUE(picker.groups[1].imgActived) << "the groups are not touched";
    EXPECT_TRUE(picker.rows.at(1).is_full) << "a full channel still lists";
}

}  // namespace
