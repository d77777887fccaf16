// The result screen as a player reads it: the stars, the condition rows and the reward box
// stand apart, every condition row carries a met or failed mark, and every reward cell names
// its item under the icon with its amount.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ResultFixture.h"
#include "battle/ItemCondition.h"
#include "modes/M_Station.h"
#include "platform/core/Screen.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/rewardPrf.h"

namespace {

using result_test::ResultFixture;
using Mode = C_Enum::ETeamType;

// Hands back a shared pointer because the result calls take lists of shared reward records. A
// tier's reward list takes plain records instead, so stationOfThreeTiers dereferences the pointer
// and adds the value.
std::shared_ptr<M_ItemRes> res(const char* id, std::int64_t amount) {
    auto item = std::make_shared<M_ItemRes>();
    item->id = id;
    item->amount = amount;
    return item;
}

// The three tiers give the same item, so a result that goes from 0 to 3 stars has 100 + 200 + 300
// of "MON1001" to sum into one cell. That is enough to open the reward box, which the overlap test
// needs on screen.
std::shared_ptr<M_Station> stationOfThreeTiers() {
    auto station = std::make_shared<M_Station>();
    station->idStation = 1;
    for (int tier = 1; tier <= 3; ++tier) {
        M_CompleteCP complete;
        complete.star = tier;
        complete.lstReward.add("MON1001", *res("MON1001", 100 * tier));
        station->lstComplete.add(tier, complete);
    }
    return station;
}

// The cast is unchecked, so pass only objects whose transform is a RectTransform. World rectangles
// are used because the compared objects sit under different parents, and local ones would not
// share an origin.
engine::Rect boxOf(const engine::GameObject& object) {
    return static_cast<const engine::RectTransform*>(object.transform())->worldRect();
}

class ResultReading : public ResultFixture {
protected:
    void SetUp() override {
        ResultFixture::SetUp();
        engine::Screen::setSize({1280.0f, 720.0f});  // the client's window
    }

    // Children without an ItemCondition are skipped, so the size checks in the tests count real
    // rows and not other content of the box. The rows keep the order of the children, which the
    // mark test relies on when it indexes them.
    std::vector<ItemCondition*> conditionRows() const {
        std::vector<ItemCondition*> rows;
        for (engine::GameObject* row : liveChildren(screen->Content_Conditions))
            if (auto* condition = row->getComponent<ItemCondition>()) rows.push_back(condition);
        return rows;
    }
    // Searches the direct children only. A missing label gives a marker text instead of an empty
    // one, so the failed comparison says what is wrong.
    static std::string nameOf(const engine::GameObject& cell) {
        for (engine::Transform* child : cell.transform()->children())
            if (child->gameObject()->name() == SR_Scene::kRewardName)
                if (auto* text = child->gameObject()->getComponent<engine::Text>())
                    return text->text();
        return "<no name label>";
    }
};

TEST_F(ResultReading, TheLitStarsOverlapNeitherTheConditionRowsNorTheRewards) {
    setMode(Mode::CAMPAIGN);
    screen->CampaignSR(stationOfThreeTiers(),
                       {{"WC0", "", true}, {"WC1", "", true}, {"WC2", "", false}}, 0, 3, true);
    // The campaign result lights its stars one after another and accepts a tap after about 2.25
    // seconds. Three seconds leave the whole screen laid out before anything is measured.
    engine.runFor(3.0);
    const std::vector<ItemCondition*> rows = conditionRows();
    ASSERT_EQ(rows.size(), 3u);
    ASSERT_TRUE(shown(screen->BoxReward));
    const engine::Rect rewards = boxOf(*screen->BoxReward.get());
    for (const auto& star : screen->lstStarGO) {
        // An unlit star would make the overlap checks below meaningless, so the test stops here if
        // one is missing. The new star count is 3, hence all three must be lit.
        ASSERT_TRUE(shown(star));
        const engine::Rect lit = boxOf(*star.get());
        for (const ItemCondition* row : rows)
            EXPECT_FALSE(lit.overlaps(boxOf(*row->gameObject())))
                << row->txtCondition->text() << " under a star";
        EXPECT_FALSE(lit.overlaps(rewards));
    }
    for (const ItemCondition* row : rows) {
        EXPECT_FALSE(boxOf(*row->gameObject()).overlaps(rewards)) << row->txtCondition->text();
        // A row placed far outside the screen would pass the checks above without effort. This one
        // ties it to the conditions box, though a partial overlap is enough to satisfy it.
        EXPECT_TRUE(boxOf(*screen->Content_Conditions.get())
                        .overlaps(boxOf(*row->gameObject())));  // inside its box
    }
}

TEST_F(ResultReading, AMetAndAFailedConditionEachShowTheirOwnMark) {
    setMode(Mode::TOWER);
    screen->ConditionsDefeat({{"WC0", "", true}, {"WC1", "", false}}, {});
    // Tower results open their screen one second after the banner, so the rows are read just past
    // that pause.
    engine.runFor(1.1);
    const std::vector<ItemCondition*> rows = conditionRows();
    ASSERT_EQ(rows.size(), 2u);
    std::vector<std::string> marks;
    for (const ItemCondition* row : rows) {
        // The reference is checked before it is followed, and an assertion is used because the
        // lines below dereference it.
        ASSERT_TRUE(row->imgCheck.alive());
        EXPECT_TRUE(row->imgCheck->gameObject()->activeSelf()) << row->txtCondition->text();
        const auto* glyph = row->imgCheck->gameObject()->getComponentInChildren<engine::Text>();
        ASSERT_NE(glyph, nullptr);
        EXPECT_FALSE(glyph->text().empty());
        marks.push_back(glyph->text());
    }
    // The marks are compared with each other and not with fixed glyphs, so a change of symbol does
    // not break the test as long as met and failed still differ. Row 0 is the met condition and
    // row 1 the failed one, and their colours must differ as well.
    EXPECT_NE(marks[0], marks[1]);
    EXPECT_NE(rows[0]->imgCheck->color(), rows[1]->imgCheck->color());
}

TEST_F(ResultReading, EveryRewardCellNamesItsItemAndShowsItsAmount) {
    setMode(Mode::TOWER);
    (*manager->ConfigItemSpecialDic.find("SPI1001"))->name = "Energy potion";
    screen->ConditionsVictory({res("MON1000", 50), res("MON1001", 1200), res("SPI1001", 3)},
                              {{"WC0", "", true}});
    engine.runFor(1.1);
    const std::vector<engine::GameObject*> cells = liveChildren(screen->Content_Reward);
    ASSERT_EQ(cells.size(), 3u);
    // Listed in the order the rewards were passed, since the loop pairs cells and expectations by
    // index. Of the three amounts only 1200 is shortened, to "1.20K"; 50 and 3 appear as they are.
    const struct {
        const char* name;
        const char* amount;
    } expected[] = {{"Diamond", "50"}, {"Gold", "1.20K"}, {"Energy potion", "3"}};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(nameOf(*cells[i]), expected[i].name) << i;
        const rewardPrf* icon = cells[i]->getComponentInChildren<rewardPrf>();
        ASSERT_NE(icon, nullptr);
        ASSERT_TRUE(icon->Value.alive());
        EXPECT_EQ(icon->Value->text(), expected[i].amount) << i;
        // The name stands under the icon, not over it.
        const engine::Transform* name = cells[i]->transform()->find(SR_Scene::kRewardName);
        // find gives null when the label is missing, so this stops the test before the name's box
        // is measured.
        ASSERT_NE(name, nullptr);
        EXPECT_FALSE(boxOf(*icon->gameObject()).overlaps(boxOf(*name->gameObject()))) << i;
    }
}

}  // namespace
