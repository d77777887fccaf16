#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "UiFixtures.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/ScrollRect.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"

using engine::GameObject;
using engine::RectTransform;
using engine::RecyclingList;
using engine::ScrollRect;
using ui_fixtures::add;
using ui_fixtures::makeRect;

namespace {

using RecyclingListTest = testing_support::EngineTest;

struct Rig {
    RecyclingList* list;
    ScrollRect* scroll;
    RectTransform* content;
    int made = 0;
    std::vector<std::pair<std::string, int>> binds;  // row name, item
};

// Viewport 200 x 100, rows 40 high and 10 apart (stride 50): three rows in view at most, so
// the list keeps three rows (100 / 50 + 1).
void makeList(Rig& rig, int items) {
    RectTransform* view = makeRect("List", nullptr, {200, 100});
    rig.scroll = add<ScrollRect>(view);
    rig.scroll->setHorizontal(false);
    rig.scroll->setInertia(false);
    rig.content = makeRect("Content", view);
    rig.scroll->setContent(rig.content);
    rig.list = add<RecyclingList>(view);
    rig.list->setSpacing(10);
    rig.list->setRowFactory([&rig](engine::Transform& parent) {
        return makeRect(("Row" + std::to_string(rig.made++)).c_str(), &parent, {200, 40})
            ->gameObject();
    });
    rig.list->setRowBinder(
        [&rig](GameObject& row, int item) { rig.binds.emplace_back(row.name(), item); });
    rig.list->setItemCount(items);
}

std::set<int> shownItems(const Rig& rig) {
    std::set<int> items;
    for (int slot = 0; slot < rig.list->rowCount(); ++slot) {
        if (rig.list->rowItem(slot) >= 0) items.insert(rig.list->rowItem(slot));
    }
    return items;
}

TEST_F(RecyclingListTest, KeepsOnlyTheRowsInViewForManyItems) {
    Rig rig;
    makeList(rig, 30);
    EXPECT_EQ(rig.list->rowCount(), 3);
    EXPECT_EQ(rig.made, 3);
    EXPECT_FLOAT_EQ(rig.content->height(), 30 * 40 + 29 * 10);
    EXPECT_EQ(shownItems(rig), (std::set<int>{0, 1, 2}));
    EXPECT_FLOAT_EQ(
        rig.list->row(1)->transform()->position().y - rig.list->row(0)->transform()->position().y,
        -50);
}

TEST_F(RecyclingListTest, ScrollingMovesAndRebindsOnlyTheRowsThatLeft) {
    Rig rig;
    makeList(rig, 30);
    engine.step();
    rig.binds.clear();
    rig.scroll->moveContent({0, 120});  // scrolled down 120 px: items 2, 3, 4 in view
    engine.step();
    EXPECT_EQ(shownItems(rig), (std::set<int>{2, 3, 4}));
    // Row0 and Row1 (items 0 and 1) left the top and came back for 3 and 4; Row2 keeps item 2.
    const std::vector<std::pair<std::string, int>> expected = {{"Row0", 3}, {"Row1", 4}};
    EXPECT_EQ(rig.binds, expected);
    EXPECT_EQ(rig.made, 3);  // reused, none made

    // Row0 now shows item 3, placed at 3 strides down the content.
    const float top = rig.content->worldRect().yMax();
    EXPECT_FLOAT_EQ(rig.list->row(0)->transform()->position().y, top - 150);

    rig.binds.clear();
    rig.scroll->setVerticalNormalizedPosition(0);  // the very end: items 27, 28, 29
    engine.step();
    EXPECT_EQ(shownItems(rig), (std::set<int>{27, 28, 29}));
    EXPECT_EQ(rig.binds.size(), 3u);
    engine.step();  // no scroll: no binding
    EXPECT_EQ(rig.binds.size(), 3u);
}

TEST_F(RecyclingListTest, RowsFollowTheViewportWhenItIsResizedAfterTheFill) {
    Rig rig;
    makeList(rig, 30);
    auto* view = static_cast<RectTransform*>(rig.scroll->transform());
    view->setSizeDelta({200, 200});  // the screen laid out after the list was filled
    engine.step();
    EXPECT_EQ(rig.list->rowCount(), 5) << "200 / 50 + 1";
    EXPECT_EQ(shownItems(rig), (std::set<int>{0, 1, 2, 3, 4}));
    view->setSizeDelta({200, 40});
    engine.step();
    EXPECT_EQ(rig.made, 5) << "rows made are kept";
    EXPECT_EQ(shownItems(rig), (std::set<int>{0, 1, 2, 3, 4}));
}

TEST_F(RecyclingListTest, FewerItemsThanRowsAndRefresh) {
    Rig rig;
    makeList(rig, 2);
    EXPECT_EQ(rig.list->rowCount(), 2);
    EXPECT_EQ(shownItems(rig), (std::set<int>{0, 1}));
    rig.binds.clear();
    rig.list->refresh();
    EXPECT_EQ(rig.binds.size(), 2u);
    rig.list->setItemCount(1);  // the extra row is hidden, not destroyed
    EXPECT_EQ(shownItems(rig), (std::set<int>{0}));
    EXPECT_FALSE(rig.list->row(1)->activeSelf());
    rig.list->setItemCount(5);
    EXPECT_EQ(rig.list->rowCount(), 3);
    EXPECT_EQ(shownItems(rig), (std::set<int>{0, 1, 2}));
}

TEST_F(RecyclingListTest, AMissingFactoryIsReported) {
    RectTransform* view = makeRect("List", nullptr, {200, 100});
    auto* scroll = add<ScrollRect>(view);
    scroll->setContent(makeRect("Content", view));
    auto* list = add<RecyclingList>(view);
    testing_support::ScopedLogCapture log;
    list->setItemCount(10);
    EXPECT_EQ(list->rowCount(), 0);
    EXPECT_EQ(log.errors(), 1);
}

}  // namespace
