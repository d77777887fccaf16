// The level carry-over of the guild level and the gift level over their tables.

#include "social/GuildLevel.h"

#include <gtest/gtest.h>

#include <vector>

#include "social/M_GiftGuild.h"
#include "social/RootGuild.h"

namespace {

// Keeps the rows in the order given, as one case depends on an unsorted table. The member limit
// plays no part here and stays 0.
std::vector<GuildUpLevel> rows(std::initializer_list<std::pair<int, int>> levelCosts) {
    std::vector<GuildUpLevel> table;
    for (auto [level, cost] : levelCosts)
        table.push_back({.level = level, .member = 0, .upCost = cost});
    return table;
}

TEST(GuildLevel, ExperienceCarriesOverRowsInTableOrder) {
    const auto ascending = rows({{1, 100}, {2, 200}, {3, 300}, {4, 400}, {5, 500}});
    struct Case {
        const char* what;
        std::vector<GuildUpLevel> table;
        std::int16_t level;
        std::int64_t exp;
        std::int16_t levelAfter;
        std::int64_t expAfter;
        std::string expText;
        float fill;
    };
    // With level 1 and 350, paying 100 and then 200 leaves 50 at level 3. In the unsorted table,
    // 115 pays the 100 of the second row and leaves 15 at level 2; the row for level 2 has already
    // been passed. The cost shown there is 100, that of the second row, not the 10 listed for
    // level 2.
    const std::vector<Case> cases = {
        {"equal to the cost: +1 and 0 left", ascending, 1, 100, 2, 0, "0/200", 0.0f},
        {"below the cost: nothing", ascending, 1, 40, 1, 40, "40/100", 0.4f},
        {"two costs: +2, the rest stays", ascending, 1, 350, 3, 50, "50/300", 50.0f / 300.0f},
        {"a row before the current one is not visited again", rows({{2, 10}, {1, 100}, {3, 5}}), 1,
         115, 2, 15, "15/100", 0.15f},
        {"level 5 of 5 rows covered: level 6 shows no cost", ascending, 5, 600, 6, 100, "100",
         1.0f},
        {"level 0 has no row", ascending, 0, 7, 0, 7, "7", 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Copies, because carryOver changes both arguments in place.
        std::int16_t level = c.level;
        std::int64_t exp = c.exp;
        const GuildLevelShown shown =
            guild_level::carryOver(level, exp, std::span<const GuildUpLevel>(c.table));
        EXPECT_EQ(level, c.levelAfter);
        EXPECT_EQ(exp, c.expAfter);
        EXPECT_EQ(shown.expText, c.expText);
        // Without a cost to show, the bar is full and the text is the bare experience.
        EXPECT_FLOAT_EQ(shown.fill, c.fill);
        EXPECT_EQ(shown.levelText, "Lv." + std::to_string(c.levelAfter));
    }
}

TEST(GuildLevel, TheGiftTableCarriesOverAlike) {
    const std::vector<M_GiftGuild> gifts = {{.level = 1, .upCost = 100, .listReward = {}},
                                            {.level = 2, .upCost = 250, .listReward = {}}};
    // Paying 100 and then 250 takes 360 down to 10 at level 3, one past the last row.
    std::int16_t level = 1;
    std::int64_t exp = 360;
    const GuildLevelShown shown =
        guild_level::carryOver(level, exp, std::span<const M_GiftGuild>(gifts));
    EXPECT_EQ(level, 3);
    EXPECT_EQ(exp, 10);
    EXPECT_FALSE(shown.cost.has_value()) << "2 rows: level 3 has none";
    EXPECT_EQ(shown.expText, "10");
}

}  // namespace
