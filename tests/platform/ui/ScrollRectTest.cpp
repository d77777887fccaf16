#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "UiFixtures.h"
#include "platform/ui/ScrollRect.h"
#include "support/EngineHarness.h"

using engine::RectTransform;
using engine::ScrollRect;
using engine::Vec2;
using ui_fixtures::add;
using ui_fixtures::makeRect;

namespace {

using ScrollRectTest = testing_support::EngineTest;

struct Rig {
    ScrollRect* scroll;
    RectTransform* content;
    std::vector<Vec2> events;
};

// A 100 x 100 viewport at the origin over content of the given size, content pinned to the
// viewport's upper-left corner.
void makeScroll(Rig& rig, Vec2 contentSize) {
    RectTransform* view = makeRect("Scroll", nullptr, {100, 100});
    rig.scroll = add<ScrollRect>(view);
    rig.content = makeRect("Content", view, contentSize);
    rig.content->setAnchors({0, 1}, {0, 1});
    rig.content->setPivot({0, 1});
    rig.content->setAnchoredPosition({0, 0});
    rig.scroll->setContent(rig.content);
    rig.scroll->onValueChanged().add([&rig](Vec2 p) { rig.events.push_back(p); });
}

TEST_F(ScrollRectTest, NormalizedPositionMapsToTheContentOffset) {
    struct Case {
        Vec2 normalized;
        Vec2 anchored;  // content's offset from the viewport's upper-left corner
    };
    // Content 300 x 500: 200 hidden horizontally, 400 vertically.
    const Case cases[] = {
        {{0, 1}, {0, 0}},       // left, top
        {{1, 0}, {-200, 400}},  // right, bottom
        {{0.5f, 0.25f}, {-100, 300}},
        {{2, -1}, {-200, 400}},  // clamped
    };
    for (const Case& c : cases) {
        Rig rig;
        makeScroll(rig, {300, 500});
        rig.scroll->setNormalizedPosition(c.normalized);
        EXPECT_EQ(rig.content->anchoredPosition(), c.anchored)
            << c.normalized.x << "," << c.normalized.y;
        const Vec2 read = rig.scroll->normalizedPosition();
        EXPECT_NEAR(read.x, std::clamp(c.normalized.x, 0.0f, 1.0f), 1e-5f);
        EXPECT_NEAR(read.y, std::clamp(c.normalized.y, 0.0f, 1.0f), 1e-5f);
    }
}

TEST_F(ScrollRectTest, ClampedContentCoversTheViewportAndSmallContentSitsTopLeft) {
    Rig rig;
    makeScroll(rig, {300, 300});
    rig.scroll->moveContent({50, -80});  // past the left and top edges
    EXPECT_EQ(rig.content->anchoredPosition(), (Vec2{0, 0}));
    rig.scroll->moveContent({-500, 500});
    EXPECT_EQ(rig.content->anchoredPosition(), (Vec2{-200, 200}));

    Rig small;
    makeScroll(small, {40, 40});
    small.scroll->moveContent({30, 30});
    EXPECT_EQ(small.content->anchoredPosition(), (Vec2{0, 0}));
    EXPECT_EQ(small.scroll->normalizedPosition(), (Vec2{0, 0}));

    Rig free;
    makeScroll(free, {300, 300});
    free.scroll->setMovementType(ScrollRect::MovementType::Unrestricted);
    free.scroll->moveContent({50, -80});
    EXPECT_EQ(free.content->anchoredPosition(), (Vec2{50, -80}));
}

TEST_F(ScrollRectTest, DragMovesOnlyEnabledAxesAndReportsOncePerFrame) {
    Rig rig;
    makeScroll(rig, {300, 300});
    rig.scroll->setVertical(false);
    engine.step();
    rig.events.clear();
    rig.scroll->beginDrag({0, 0});
    rig.scroll->drag({-30, 20});
    rig.scroll->drag({-60, 40});
    EXPECT_EQ(rig.content->anchoredPosition(), (Vec2{-60, 0}));
    engine.step();
    ASSERT_EQ(rig.events.size(), 1u);
    EXPECT_NEAR(rig.events[0].x, 0.3f, 1e-5f);
    engine.step();  // nothing moved: no report
    EXPECT_EQ(rig.events.size(), 1u);
    // Content resized by someone else: reported too, with the new position.
    rig.content->setSizeDelta({400, 300});
    engine.step();
    ASSERT_EQ(rig.events.size(), 2u);
    EXPECT_NEAR(rig.events[1].x, 0.2f, 1e-5f);
}

TEST_F(ScrollRectTest, InertiaCoastsAfterReleaseAndStopsAtTheEdge) {
    Rig rig;
    makeScroll(rig, {1000, 100});
    engine.step();
    rig.scroll->beginDrag({0, 0});
    rig.scroll->drag({-10, 0});
    engine.step();  // 10 px in one 20 ms frame: 500 px/s
    rig.scroll->endDrag({-10, 0});
    EXPECT_NEAR(rig.scroll->velocity().x, -500.0f, 1e-2f);
    engine.step();
    const float afterOne = rig.content->anchoredPosition().x;
    EXPECT_LT(afterOne, -10.0f);
    engine.step(10);
    const float afterMore = rig.content->anchoredPosition().x;
    EXPECT_LT(afterMore, afterOne);
    EXPECT_LT(std::fabs(rig.scroll->velocity().x), 500.0f);  // slowing down
    engine.runFor(10.0);
    EXPECT_EQ(rig.scroll->velocity().x, 0.0f);              // came to rest
    EXPECT_GE(rig.content->anchoredPosition().x, -900.0f);  // never past the right edge

    rig.scroll->setInertia(false);
    rig.scroll->beginDrag({0, 0});
    rig.scroll->drag({50, 0});
    engine.step();
    rig.scroll->endDrag({50, 0});
    const float released = rig.content->anchoredPosition().x;
    engine.step(5);
    EXPECT_EQ(rig.content->anchoredPosition().x, released);
}

}  // namespace
