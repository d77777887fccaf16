#include <gtest/gtest.h>

#include <map>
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
// the list keeps three rows (100 / 50 + 1). `shape` sets the columns or heights before the fill.
template <class Shape>
void makeList(Rig& rig, int items, Shape shape) {
    RectTransform* view = makeRect("List", nullptr, {200, 100});
    rig.scroll = add<ScrollRect>(view);
    rig.scroll->setHorizontal(false);
    rig.scroll->setInertia(false);
    rig.content = makeRect("Content", view);
    rig.scroll->setContent(rig.content);
    rig.list = add<RecyclingList>(view);
    rig.list->setSpacing(10);
    rig.list->setRowFactory([&rig](engine::Transform& parent) {
        return makeRect(("Row" + std::to_string(rig.made++)).c_str(), &parent, {40, 40})
            ->gameObject();
    });
    rig.list->setRowBinder(
        [&rig](GameObject& row, int item) { rig.binds.emplace_back(row.name(), item); });
    shape(*rig.list);
    rig.list->setItemCount(items);
}

void makeList(Rig& rig, int items) {
    makeList(rig, items, [](RecyclingList&) {});
}

float topOf(const Rig& rig, const GameObject& row) {
    return rig.content->worldRect().yMax() - row.transform()->position().y;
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

// Four 40-wide cells 10 apart fill the 200-wide view; three lines in view, so twelve cells.
TEST_F(RecyclingListTest, AGridKeepsTheCellsOfTheLinesInViewAndReachesTheEnd) {
    for (const int items : {30, 3000}) {
        Rig rig;
        makeList(rig, items, [](RecyclingList& list) { list.setColumns(4); });
        const int lines = (items + 3) / 4;
        EXPECT_EQ(rig.made, 12) << items;
        EXPECT_FLOAT_EQ(rig.content->height(), lines * 40 + (lines - 1) * 10) << items;
        EXPECT_EQ(shownItems(rig), (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
        // Cell 5 is the second line's second cell.
        const RectTransform* cell = static_cast<RectTransform*>(rig.list->row(5)->transform());
        EXPECT_FLOAT_EQ(cell->worldRect().x - rig.content->worldRect().x, 50) << items;
        EXPECT_FLOAT_EQ(topOf(rig, *rig.list->row(5)), 50) << items;
        EXPECT_FLOAT_EQ(cell->width(), 40);

        rig.scroll->setVerticalNormalizedPosition(0);
        engine.step();
        const std::set<int> shown = shownItems(rig);
        EXPECT_TRUE(shown.contains(items - 1) && shown.contains(items - 4)) << items;
        EXPECT_EQ(*shown.begin(), (lines - 3) * 4) << items;
        EXPECT_EQ(rig.made, 12) << items;
        for (int slot = 0; slot < rig.list->rowCount(); ++slot) {
            const int item = rig.list->rowItem(slot);
            if (item < 0) continue;
            EXPECT_FLOAT_EQ(topOf(rig, *rig.list->row(slot)), item / 4 * 50) << item;
        }
    }
}

// Lines 20, 50 and 80 high in turn, 10 apart: each row is placed by the sums and sized to its
// item, and the rows kept are what the view can hold of the shortest.
TEST_F(RecyclingListTest, RowsOfTheirOwnHeightAreFoundByTheirSums) {
    Rig rig;
    const auto heightOf = [](int item) { return 20.0f + item % 3 * 30.0f; };
    makeList(rig, 200, [&](RecyclingList& list) { list.setRowHeight(heightOf); });
    float total = 0;
    for (int i = 0; i < 200; ++i) total += heightOf(i) + 10;
    EXPECT_FLOAT_EQ(rig.content->height(), total - 10);
    EXPECT_EQ(shownItems(rig), (std::set<int>{0, 1, 2}));  // 0..30, 30..90, 90..

    rig.scroll->moveContent({0, 100});  // tops 90 (item 2) to 200 (item 4): items 2, 3, 4
    engine.step();
    EXPECT_EQ(shownItems(rig), (std::set<int>{2, 3, 4}));

    rig.scroll->setVerticalNormalizedPosition(0);
    engine.step();
    const std::set<int> shown = shownItems(rig);
    EXPECT_TRUE(shown.contains(199));
    EXPECT_LE(rig.made, 100 / 30 + 2);
    for (int slot = 0; slot < rig.list->rowCount(); ++slot) {
        const int item = rig.list->rowItem(slot);
        if (item < 0) continue;
        const float top = (item / 3) * 180.0f + std::vector<float>{0, 30, 90}[item % 3];
        const auto* rect = static_cast<const RectTransform*>(rig.list->row(slot)->transform());
        EXPECT_FLOAT_EQ(topOf(rig, *rig.list->row(slot)), top) << item;
        EXPECT_FLOAT_EQ(rect->height(), heightOf(item)) << item;
    }

    // An appended entry lengthens the content by its own height.
    rig.list->setItemCount(201);
    EXPECT_FLOAT_EQ(rig.content->height(), total + heightOf(200));
    rig.scroll->setVerticalNormalizedPosition(0);
    engine.step();
    EXPECT_TRUE(shownItems(rig).contains(200));
}

// The screen's own record of the rows in view, kept through the bind and hidden calls alone,
// matches the list's at every step.
TEST_F(RecyclingListTest, TheHiddenCallbackKeepsTheShownRowsExact) {
    for (const int columns : {1, 4}) {
        Rig rig;
        std::map<int, std::string> shown;  // item -> row
        makeList(rig, 0, [&](RecyclingList& list) {
            list.setColumns(columns);
            list.setRowBinder([&shown](GameObject& row, int item) { shown[item] = row.name(); });
            list.setRowHidden([&shown](GameObject& row, int item) {
                EXPECT_EQ(shown[item], row.name()) << item;
                shown.erase(item);
            });
        });
        const auto expectExact = [&](const char* step) {
            std::set<int> recorded;
            for (const auto& [item, row] : shown) recorded.insert(item);
            EXPECT_EQ(recorded, shownItems(rig)) << step << " columns " << columns;
        };
        rig.list->setItemCount(60);
        expectExact("filled");
        rig.scroll->moveContent({0, 170});
        engine.step();
        expectExact("scrolled");
        rig.scroll->setVerticalNormalizedPosition(0);
        engine.step();
        expectExact("at the end");
        rig.list->setItemCount(2);
        expectExact("shrunk");
        rig.list->setItemCount(0);
        EXPECT_TRUE(shown.empty());
    }
}

// Every third item is of kind 1 and shows in a row object of that kind; a row keeps at most
// one object of each kind whatever the scroll.
TEST_F(RecyclingListTest, ItemsOfEachKindShowInRowsOfTheirKind) {
    Rig rig;
    std::map<std::string, int> kindOfRow;
    makeList(rig, 0, [&](RecyclingList& list) {
        list.setRowKinds([](int item) { return item % 3 == 0 ? 1 : 0; },
                         [&](engine::Transform& parent, int kind) {
                             const std::string name = "Row" + std::to_string(rig.made++);
                             kindOfRow[name] = kind;
                             return makeRect(name.c_str(), &parent, {40, 40})->gameObject();
                         });
    });
    rig.list->setItemCount(40);
    for (const float position : {1.0f, 0.93f, 0.6f, 0.0f}) {
        rig.scroll->setVerticalNormalizedPosition(position);
        engine.step();
        for (int slot = 0; slot < rig.list->rowCount(); ++slot) {
            const int item = rig.list->rowItem(slot);
            if (item < 0) continue;
            EXPECT_EQ(kindOfRow.at(rig.list->row(slot)->name()), item % 3 == 0 ? 1 : 0) << item;
            EXPECT_TRUE(rig.list->row(slot)->activeSelf()) << item;
        }
        int active = 0;
        for (engine::Transform* row : rig.content->children())
            active += row->gameObject()->activeSelf();
        EXPECT_EQ(active, static_cast<int>(shownItems(rig).size())) << "other kinds are hidden";
    }
    EXPECT_TRUE(shownItems(rig).contains(39));
    EXPECT_LE(rig.made, 2 * rig.list->rowCount());
}

}  // namespace
