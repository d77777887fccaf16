// The arena reward popup: its header, its two tabs and the tier rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modes/arena/ArenaFixture.h"
#include "modes/arena/ArenaReward.h"
#include "modes/arena/ItemArenaReward.h"
#include "platform/ui/Image.h"
#include "shell/TermText.h"

namespace {

using arena_fixture::rankJson;

// Every tier gets exactly one reward, whatever its amount, so a row built from it is expected to
// hold a single tile.
M_IArenaReward tier(std::vector<int> top, int amount = 10) {
    M_IArenaReward made;
    made.top = std::move(top);
    M_ItemRes reward;
    reward.id = "MON1001";
    reward.amount = amount;
    made.rewards.push_back(reward);
    return made;
}

class ArenaRewardTest : public arena_fixture::ArenaTest {
protected:
    ArenaReward& openReward() {
        // Goes through the screen's own button handler, so open() must have run before.
        screen->OnTouchReward();
        return *screen->popupReward.get();
    }
    std::vector<std::string> rankTexts(const ArenaReward::TabList& list) const {
        std::vector<std::string> texts;
        for (const ItemArenaReward* row : rows<ItemArenaReward>(list.content))
            texts.push_back(text(row->txtRank));
        return texts;
    }
};

TEST_F(ArenaRewardTest, TheFirstOpeningShowsTheSeasonTab) {
    open();
    ArenaReward& reward = openReward();
    EXPECT_EQ(reward.curType, "season");
    EXPECT_TRUE(shown(reward.season.box));
    EXPECT_FALSE(shown(reward.daily.box));
    EXPECT_EQ(reward.TabSeason.get()->sprite(), reward.TabEnable);
    EXPECT_EQ(reward.TabDaily.get()->sprite(), reward.TabDisable);
    EXPECT_GT(reward.TabSeason.get()->transform()->getSiblingIndex(),
              reward.TabDaily.get()->transform()->getSiblingIndex());
}

TEST_F(ArenaRewardTest, TierRowsNameOneRankOrARangeAndSkipAnEmptyTop) {
    open();
    ArenaReward& reward = openReward();
    // Drops the table that the popup holds after opening, so only the tiers added here can produce
    // rows.
    reward.m_dictArenaReward = {};
    reward.m_dictArenaReward.add("daily", {tier({1}), tier({}), tier({4, 10}, 3)});
    reward.OnTouchDaily();
    // Three tiers give two rows. The one with an empty top is skipped, so index 1 below is the
    // tier from 4 to 10.
    EXPECT_EQ(rankTexts(reward.daily), (std::vector<std::string>{"Rank 1", "Rank 4-10"}));
    EXPECT_TRUE(shown(reward.daily.box));
    EXPECT_FALSE(shown(reward.season.box));
    const auto tiers = rows<ItemArenaReward>(reward.daily.content);
    // One tile for one reward: the amount of 3 does not multiply it.
    EXPECT_EQ(tiers[1]->content.get()->children().size(), 1u);
}

TEST_F(ArenaRewardTest, ATableWithoutSeasonShowsAnEmptySeasonList) {
    open();
    ArenaReward& reward = openReward();
    reward.m_dictArenaReward = {};
    reward.m_dictArenaReward.add("daily", {tier({1})});
    reward.OnTouchSeason();
    step();
    EXPECT_TRUE(rankTexts(reward.season).empty());
    // Asking for an absent tab yields an empty list, so a table need not name both tabs.
    EXPECT_TRUE(reward.GetDataListReward("season").empty());
}

TEST_F(ArenaRewardTest, OpenedBeforeTheFirstAnswerTheHeaderShowsRankZero) {
    open();
    ArenaReward& reward = openReward();
    EXPECT_EQ(text(reward.txtRank), "Rank 0");
    // The medals belong to the top ranks, and rank 0 stands for no answer yet, so the image must
    // stay hidden.
    EXPECT_FALSE(shown(reward.imgRank));
}

TEST_F(ArenaRewardTest, TheHeaderRepeatsTheOwnCardOnceAndKeepsIt) {
    open();
    receive(R"({"cmdid": 38000, "ec:short": 0, "time": 5, "user_info": )" +
            rankJson(9, 12345, 2, "me") + R"(, "rank": [], "team": [], "free:short": 0})");
    ArenaReward& reward = openReward();
    EXPECT_EQ(text(reward.txtName), "me");
    // The points are grouped with a dot: 12345 becomes 12.345.
    EXPECT_EQ(text(reward.txtPoint), "12.345");
    EXPECT_TRUE(shown(reward.imgRank));
    // The sprites are indexed from zero, so rank 2 uses entry 1.
    EXPECT_EQ(reward.imgRank.get()->sprite(), reward.medalSprites[1]);
    reward.OnTouchClose();
    // A later reply with another name, point and rank arrives while the popup is closed. The
    // header is filled on the first opening only, so reopening still shows "me".
    receive(R"({"cmdid": 38000, "ec:short": 0, "time": 5, "user_info": )" +
            rankJson(9, 1, -1, "other") + R"(, "rank": [], "team": [], "free:short": 0})");
    openReward();
    EXPECT_EQ(text(reward.txtName), "me");
}

// Needs no screen or fixture, because rankText() is static and works on the top list alone.
TEST(ItemArenaRewardTest, RankTextsFollowTheTop) {
    EXPECT_EQ(ItemArenaReward::rankText({1}), "Rank 1");
    EXPECT_EQ(ItemArenaReward::rankText({4, 10}), "Rank 4-10");
    // An empty top gives an empty text instead of reading a first element that is not there.
    EXPECT_EQ(ItemArenaReward::rankText({}), "");
}

}  // namespace
