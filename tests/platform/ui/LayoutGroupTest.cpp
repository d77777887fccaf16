#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixtures.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/SpriteCatalog.h"
#include "platform/ui/Text.h"
#include "support/EngineHarness.h"

using engine::Axis;
using engine::ContentSizeFitter;
using engine::GridLayoutGroup;
using engine::HorizontalLayoutGroup;
using engine::LayoutElement;
using engine::LayoutRebuilder;
using engine::Rect;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vec2;
using engine::VerticalLayoutGroup;
using ui_fixtures::add;
using ui_fixtures::expectRect;
using ui_fixtures::makeRect;

namespace {

using LayoutGroupTest = testing_support::EngineTest;

// A child's rectangle in its group's space, measured from the group's upper-left corner with y
// growing downward (as layout thinks): {left, top, width, height}.
Rect placed(const RectTransform& child) {
    const RectTransform& group = *child.parentRect();
    const Rect g = group.rect();
    const Vec2 c{child.localPosition().x, child.localPosition().y};
    const Rect r = child.rect();
    return {c.x + r.x - g.x, g.yMax() - (c.y + r.yMax()), r.width, r.height};
}

struct Child {
    float minW = -1, prefW = -1, flexW = -1;
    float minH = -1, prefH = -1, flexH = -1;
};

RectTransform* addChild(RectTransform* group, const Child& c, Vec2 size = {10, 10}) {
    RectTransform* rect = makeRect("Child", group, size);
    auto* element = add<LayoutElement>(rect);
    element->setMinWidth(c.minW);
    element->setPreferredWidth(c.prefW);
    element->setFlexibleWidth(c.flexW);
    element->setMinHeight(c.minH);
    element->setPreferredHeight(c.prefH);
    element->setFlexibleHeight(c.flexH);
    return rect;
}

TEST_F(LayoutGroupTest, HorizontalGroupDistributesWidth) {
    struct Case {
        const char* what;
        float width;
        bool control, expand;
        TextAnchor alignment;
        std::vector<Child> children;
        std::vector<Rect> expected;  // left, top, width, height
    };
    const Child a{20, 50, -1, -1, 30, -1};
    const Child b{10, 30, -1, -1, 20, -1};
    const Child flex2{0, 10, 2, -1, 10, -1};
    const Case cases[] = {
        // Padding 5 each side, spacing 10; a and b total 50 minimum and 100 preferred.
        {"preferred fits, expand shares the surplus evenly",
         200,
         true,
         true,
         TextAnchor::UpperLeft,
         {a, b},
         {{5, 5, 100, 90}, {115, 5, 80, 90}}},
        {"preferred fits, no expand: aligned by the anchor",
         200,
         true,
         false,
         TextAnchor::MiddleCenter,
         {a, b},
         {{55, 35, 50, 30}, {115, 40, 30, 20}}},
        {"between minimum and preferred: lerped",
         80,
         true,
         false,
         TextAnchor::UpperLeft,
         {a, b},
         {{5, 5, 38, 30}, {53, 5, 22, 20}}},
        {"below the minimum: minimum sizes overflow",
         20,
         true,
         false,
         TextAnchor::UpperLeft,
         {a, b},
         {{5, 5, 20, 30}, {35, 5, 10, 20}}},
        {"flexible child takes the surplus by weight",
         200,
         true,
         false,
         TextAnchor::UpperLeft,
         {a, flex2},
         {{5, 5, 50, 30}, {65, 5, 130, 10}}},
        {"not controlling: sizes kept, placed in expanded slots",
         200,
         false,
         true,
         TextAnchor::UpperCenter,
         {a, b},
         {{45, 5, 10, 10}, {145, 5, 10, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RectTransform* groupRect = makeRect("Group", nullptr, {c.width, 100});
        auto* group = add<HorizontalLayoutGroup>(groupRect);
        group->setPadding({5, 5, 5, 5});
        group->setSpacing(10);
        group->setChildControlWidth(c.control);
        group->setChildControlHeight(c.control);
        group->setChildForceExpandWidth(c.expand);
        group->setChildForceExpandHeight(c.expand);
        group->setChildAlignment(c.alignment);
        std::vector<RectTransform*> children;
        for (const Child& child : c.children) children.push_back(addChild(groupRect, child));
        LayoutRebuilder::forceRebuildLayoutImmediate(*groupRect);
        for (std::size_t i = 0; i < children.size(); ++i)
            expectRect(placed(*children[i]), c.expected[i]);
        engine::DestroyImmediate(groupRect->gameObject());
    }
}

TEST_F(LayoutGroupTest, VerticalGroupReportsItsSizesAndSkipsIgnoredOrHiddenChildren) {
    RectTransform* groupRect = makeRect("Group", nullptr, {100, 300});
    auto* group = add<VerticalLayoutGroup>(groupRect);
    group->setPadding({1, 2, 3, 4});
    group->setSpacing(5);
    group->setChildForceExpandHeight(false);
    RectTransform* first = addChild(groupRect, {-1, 40, -1, 10, 20, -1});
    RectTransform* ignored = addChild(groupRect, {-1, 90, -1, -1, 50, -1});
    ignored->gameObject()->getComponent<LayoutElement>()->setIgnoreLayout(true);
    RectTransform* hidden = addChild(groupRect, {-1, 90, -1, -1, 50, -1});
    hidden->gameObject()->setActive(false);
    RectTransform* last = addChild(groupRect, {-1, 60, -1, 15, 30, -1});
    LayoutRebuilder::forceRebuildLayoutImmediate(*groupRect);

    EXPECT_EQ(group->layoutChildren().size(), 2u);
    const engine::LayoutSizes vertical = group->layoutSizes(Axis::Vertical);
    EXPECT_FLOAT_EQ(vertical.min, 3 + 10 + 5 + 15 + 4);
    EXPECT_FLOAT_EQ(vertical.preferred, 3 + 20 + 5 + 30 + 4);
    EXPECT_FLOAT_EQ(group->layoutSizes(Axis::Horizontal).preferred, 1 + 60 + 2);
    // Across the column each child takes the inner width (force expand makes it flexible).
    expectRect(placed(*first), {1, 3, 97, 20});
    expectRect(placed(*last), {1, 28, 97, 30});
    EXPECT_FLOAT_EQ(ignored->width(), 10.0f);  // left alone
}

TEST_F(LayoutGroupTest, GridPlacesCellsByCornerAxisAndConstraint) {
    struct Case {
        const char* what;
        GridLayoutGroup::Corner corner;
        GridLayoutGroup::StartAxis axis;
        GridLayoutGroup::Constraint constraint;
        int count;
        float width;
        TextAnchor alignment;
        std::vector<Vec2> expected;  // left, top of children 0..4
    };
    using C = GridLayoutGroup::Corner;
    using A = GridLayoutGroup::StartAxis;
    using K = GridLayoutGroup::Constraint;
    // Cells 20 x 10, spacing 2 x 3, five children.
    const Case cases[] = {
        {"flexible: three columns fit 70 wide",
         C::UpperLeft,
         A::Horizontal,
         K::Flexible,
         0,
         70,
         TextAnchor::UpperLeft,
         {{0, 0}, {22, 0}, {44, 0}, {0, 13}, {22, 13}}},
        {"fixed two columns from the upper right",
         C::UpperRight,
         A::Horizontal,
         K::FixedColumnCount,
         2,
         200,
         TextAnchor::UpperLeft,
         {{22, 0}, {0, 0}, {22, 13}, {0, 13}, {22, 26}}},
        {"fixed two rows, filling columns first",
         C::UpperLeft,
         A::Vertical,
         K::FixedRowCount,
         2,
         200,
         TextAnchor::UpperLeft,
         {{0, 0}, {0, 13}, {22, 0}, {22, 13}, {44, 0}}},
        {"from the lower left",
         C::LowerLeft,
         A::Horizontal,
         K::FixedColumnCount,
         3,
         200,
         TextAnchor::UpperLeft,
         {{0, 13}, {22, 13}, {44, 13}, {0, 0}, {22, 0}}},
        {"centred block",
         C::UpperLeft,
         A::Horizontal,
         K::FixedColumnCount,
         3,
         200,
         TextAnchor::UpperCenter,
         {{68, 0}, {90, 0}, {112, 0}, {68, 13}, {90, 13}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RectTransform* groupRect = makeRect("Grid", nullptr, {c.width, 200});
        auto* grid = add<GridLayoutGroup>(groupRect);
        grid->setCellSize({20, 10});
        grid->setSpacing({2, 3});
        grid->setStartCorner(c.corner);
        grid->setStartAxis(c.axis);
        grid->setConstraint(c.constraint);
        if (c.count > 0) grid->setConstraintCount(c.count);
        grid->setChildAlignment(c.alignment);
        std::vector<RectTransform*> children;
        for (int i = 0; i < 5; ++i) children.push_back(makeRect("Cell", groupRect, {1, 1}));
        LayoutRebuilder::forceRebuildLayoutImmediate(*groupRect);
        for (std::size_t i = 0; i < children.size(); ++i) {
            expectRect(placed(*children[i]), {c.expected[i].x, c.expected[i].y, 20, 10});
        }
        engine::DestroyImmediate(groupRect->gameObject());
    }
}

TEST_F(LayoutGroupTest, GridReportsPreferredSizeFromItsConstraint) {
    RectTransform* groupRect = makeRect("Grid", nullptr, {100, 100});
    auto* grid = add<GridLayoutGroup>(groupRect);
    grid->setCellSize({20, 10});
    grid->setSpacing({2, 3});
    grid->setPadding({1, 1, 1, 1});
    grid->setConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->setConstraintCount(3);
    for (int i = 0; i < 7; ++i) makeRect("Cell", groupRect);
    LayoutRebuilder::forceRebuildLayoutImmediate(*groupRect);
    EXPECT_FLOAT_EQ(grid->layoutSizes(Axis::Horizontal).preferred, 2 + 3 * 20 + 2 * 2);
    EXPECT_FLOAT_EQ(grid->layoutSizes(Axis::Vertical).preferred, 2 + 3 * 10 + 2 * 3);  // three rows
}

TEST_F(LayoutGroupTest, ContentSizeFitterGrowsANestedListAndTheFrameRebuildsAfterChanges) {
    RectTransform* canvasRect = makeRect("Canvas");
    add<engine::Canvas>(canvasRect);
    RectTransform* listRect = makeRect("List", canvasRect, {200, 0});
    listRect->setPivot({0.5f, 1.0f});
    auto* list = add<VerticalLayoutGroup>(listRect);
    list->setChildForceExpandHeight(false);
    list->setSpacing(4);
    add<ContentSizeFitter>(listRect)->setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    // Each row is itself a horizontal group whose height comes from its tallest cell.
    std::vector<RectTransform*> rows;
    for (float h : {10.0f, 30.0f}) {
        RectTransform* row = makeRect("Row", listRect);
        add<HorizontalLayoutGroup>(row);
        addChild(row, {-1, 40, -1, -1, h, -1});
        rows.push_back(row);
    }
    engine.step();
    EXPECT_FLOAT_EQ(listRect->height(), 10 + 4 + 30);
    expectRect(placed(*rows[1]), {0, 14, 200, 30});
    EXPECT_EQ(LayoutRebuilder::pendingCount(), 0u);

    // Nothing changed: the next frame leaves every rectangle alone.
    const auto version = rows[1]->geometryVersion();
    engine.step();
    EXPECT_EQ(rows[1]->geometryVersion(), version);

    // Hiding a row, adding one, changing a cell: each is picked up by the next frame.
    rows[0]->gameObject()->setActive(false);
    engine.step();
    EXPECT_FLOAT_EQ(listRect->height(), 30);
    RectTransform* third = makeRect("Row", listRect);
    add<HorizontalLayoutGroup>(third);
    RectTransform* cell = addChild(third, {-1, 40, -1, -1, 5, -1});
    engine.step();
    EXPECT_FLOAT_EQ(listRect->height(), 30 + 4 + 5);
    cell->gameObject()->getComponent<LayoutElement>()->setPreferredHeight(50);
    engine.step();
    EXPECT_FLOAT_EQ(listRect->height(), 30 + 4 + 50);
    rows[1]->setSiblingIndex(2);
    engine.step();
    expectRect(placed(*third), {0, 0, 200, 50});
}

TEST_F(LayoutGroupTest, ForcedRebuildReachesNestedRootsAndQueuedWorkCanBeFlushed) {
    RectTransform* outer = makeRect("Outer", nullptr, {300, 100});
    add<HorizontalLayoutGroup>(outer);
    RectTransform* holder = makeRect("Holder", outer);  // laid out, but lays out nothing itself
    RectTransform* inner = makeRect("Inner", holder, {0, 0});
    inner->setAnchors({0, 0}, {1, 1});
    add<VerticalLayoutGroup>(inner);
    RectTransform* cell = addChild(inner, {});
    LayoutRebuilder::forceRebuildLayoutImmediate(*outer);
    EXPECT_FLOAT_EQ(holder->width(), 300);
    EXPECT_FLOAT_EQ(cell->width(), 300);  // the nested root followed in the same call
    EXPECT_FLOAT_EQ(cell->height(), 100);

    // Queued work runs on request, before the frame's own pass.
    RectTransform* second = addChild(outer, {});
    EXPECT_GT(LayoutRebuilder::pendingCount(), 0u);
    engine::Canvas::forceUpdateCanvases();
    EXPECT_EQ(LayoutRebuilder::pendingCount(), 0u);
    EXPECT_FLOAT_EQ(second->width(), 150);
    EXPECT_FLOAT_EQ(cell->width(), 150);
}

TEST_F(LayoutGroupTest, ResizingAStretchedGroupReLaysItOut) {
    RectTransform* canvasRect = makeRect("Canvas", nullptr, {300, 100});
    add<engine::Canvas>(canvasRect)->setRenderMode(engine::RenderMode::WorldSpace);
    RectTransform* panel = makeRect("Panel", canvasRect, {0, 0});  // no layout of its own
    panel->setAnchors({0, 0}, {1, 1});
    RectTransform* rowRect = makeRect("Row", panel, {0, 0});
    rowRect->setAnchors({0, 0}, {1, 1});
    add<HorizontalLayoutGroup>(rowRect);
    RectTransform* a = addChild(rowRect, {});
    RectTransform* b = addChild(rowRect, {});
    engine.step();
    EXPECT_FLOAT_EQ(a->width(), 150);
    canvasRect->setSizeDelta({500, 100});
    engine.step();
    EXPECT_FLOAT_EQ(a->width(), 250);
    expectRect(placed(*b), {250, 0, 250, 100});
}

TEST_F(LayoutGroupTest, UntouchedRowsFollowWhatTheirSizesComeFrom) {
    // A fitted list of rows: row 0 a picture, row 1 a label that wraps at the list's width
    // ("aaaa aaaa" at size 20 is 85 px wide, 24 px a line), row 2 a label that is changed.
    RectTransform* canvasRect = makeRect("Canvas");
    add<engine::Canvas>(canvasRect);
    RectTransform* listRect = makeRect("List", canvasRect, {60, 0});
    auto* list = add<VerticalLayoutGroup>(listRect);
    list->setChildForceExpandHeight(false);
    add<ContentSizeFitter>(listRect)->setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    const auto row = [&] {
        RectTransform* rect = makeRect("Row", listRect);
        add<HorizontalLayoutGroup>(rect)->setChildForceExpandWidth(false);
        return makeRect("Cell", rect);
    };
    engine::SpriteCatalog::define("Sprites/a", {30, 10, {}});
    auto* picture = add<engine::Image>(row());
    picture->setSprite("Sprites/a");
    auto* wrapping = add<engine::Text>(row());
    wrapping->setFontSize(20);
    wrapping->setText("aaaa aaaa");
    auto* changed = add<engine::Text>(row());
    changed->setFontSize(20);
    changed->setText("a");

    struct Step {
        const char* what;
        void (*change)(RectTransform& list, engine::Text& changed);
        float pictureWidth;
        float wrappingHeight;
    };
    const Step steps[] = {
        {"first layout", [](RectTransform&, engine::Text&) {}, 30, 48},
        {"another row's text", [](RectTransform&, engine::Text& t) { t.setText("aa"); }, 30, 48},
        {"another row's text again", [](RectTransform&, engine::Text& t) { t.setText("a"); }, 30,
         48},
        {"the sprite redefined, then another row's text",
         [](RectTransform&, engine::Text& t) {
             engine::SpriteCatalog::define("Sprites/a", {44, 10, {}});
             t.setText("aaa");
         },
         44, 48},
        {"the list widened",
         [](RectTransform& l, engine::Text&) {
             l.setSizeDelta({200, 0});
         },
         44, 24},
        {"the list narrowed",
         [](RectTransform& l, engine::Text&) {
             l.setSizeDelta({60, 0});
         },
         44, 48},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(*listRect, *changed);
        engine.step();
        EXPECT_FLOAT_EQ(picture->rectTransform()->width(), step.pictureWidth);
        EXPECT_FLOAT_EQ(wrapping->rectTransform()->height(), step.wrappingHeight);
        EXPECT_FLOAT_EQ(wrapping->rectTransform()->parentRect()->height(), step.wrappingHeight);
        EXPECT_FLOAT_EQ(listRect->height(), 10 + step.wrappingHeight + 24);
        EXPECT_FLOAT_EQ(changed->rectTransform()->width(), changed->preferredWidth());
    }
    engine::SpriteCatalog::clear();
}

TEST_F(LayoutGroupTest, ARebuildPutsBackChildrenMovedByHandInUntouchedRows) {
    RectTransform* listRect = makeRect("List", nullptr, {200, 100});
    add<VerticalLayoutGroup>(listRect);
    RectTransform* untouched = makeRect("Row", listRect);
    add<HorizontalLayoutGroup>(untouched);
    RectTransform* cell = addChild(untouched, {-1, 40, -1, -1, 20, -1});
    RectTransform* other = makeRect("Row", listRect);
    add<HorizontalLayoutGroup>(other);
    auto* otherCell =
        addChild(other, {-1, 40, -1, -1, 20, -1})->gameObject()->getComponent<LayoutElement>();
    engine.step();
    otherCell->setPreferredWidth(39);  // a rebuild that leaves the untouched row as it is
    engine.step();
    const Rect expected = placed(*cell);

    struct Case {
        const char* what;
        void (*change)(RectTransform& cell);
    };
    const Case cases[] = {
        {"moved",
         [](RectTransform& c) {
             c.setLocalPosition({7, 9, 0});
         }},
        {"anchored elsewhere",
         [](RectTransform& c) {
             c.setAnchoredPosition({-30, 12});
         }},
        {"resized",
         [](RectTransform& c) {
             c.setSizeDelta({3, 4});
         }},
    };
    float width = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change(*cell);
        otherCell->setPreferredWidth(++width);  // the list is rebuilt for the other row
        engine.step();
        expectRect(placed(*cell), expected);
    }
}

}  // namespace
