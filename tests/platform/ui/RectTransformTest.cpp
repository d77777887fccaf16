#include <gtest/gtest.h>

#include "UiFixtures.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineHarness.h"

using engine::Rect;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec3;
using ui_fixtures::expectRect;
using ui_fixtures::makeRect;

namespace {

using RectTransformTest = testing_support::EngineTest;

TEST_F(RectTransformTest, PlacesByAnchorsPivotPositionAndSizeUnderAParent) {
    // Parent: 400 x 200, pivot at its centre, so its local rectangle is (-200,-100)..(200,100).
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        Rect worldRect;  // parent at the origin, so world = parent space
    };
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 20}, {-25, -10, 50, 20}},
        {"offset",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, -5},
         {50, 20},
         {-15, -15, 50, 20}},
        {"lower-left anchor and pivot",
         {0, 0},
         {0, 0},
         {0, 0},
         {5, 5},
         {50, 20},
         {-195, -95, 50, 20}},
        {"upper-right anchor, top-right pivot",
         {1, 1},
         {1, 1},
         {1, 1},
         {0, 0},
         {50, 20},
         {150, 80, 50, 20}},
        {"stretch both with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -10},
         {-190, -95, 380, 190}},
        {"stretch horizontally, top edge",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, 0},
         {0, 30},
         {-200, 70, 400, 30}},
        {"stretch with pivot off centre",
         {0, 0},
         {1, 1},
         {0, 0},
         {10, 10},
         {-20, -20},
         {-190, -90, 380, 180}},
        {"half the parent",
         {0, 0},
         {0.5f, 1},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         {-200, -100, 200, 200}},
    };
    RectTransform* parent = makeRect("Parent", nullptr, {400, 200});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RectTransform* child = makeRect("Child", parent, {0, 0});
        child->setAnchors(c.anchorMin, c.anchorMax);
        child->setPivot(c.pivot);
        child->setSizeDelta(c.sizeDelta);
        child->setAnchoredPosition(c.anchored);
        expectRect(child->worldRect(), c.worldRect);
        EXPECT_FLOAT_EQ(child->width(), c.worldRect.width);
        EXPECT_FLOAT_EQ(child->height(), c.worldRect.height);
        EXPECT_EQ(child->anchoredPosition(), c.anchored);
    }
}

TEST_F(RectTransformTest, ChildrenFollowWhenTheParentResizesOrMoves) {
    RectTransform* parent = makeRect("Parent", nullptr, {200, 100});
    RectTransform* stretched = makeRect("Stretched", parent, {-20, -20});
    stretched->setAnchors({0, 0}, {1, 1});
    RectTransform* corner = makeRect("Corner", stretched, {10, 10});
    corner->setAnchors({1, 1}, {1, 1});
    corner->setPivot({1, 1});

    parent->setSizeDelta({400, 300});
    EXPECT_FLOAT_EQ(stretched->width(), 380.0f);
    EXPECT_FLOAT_EQ(stretched->height(), 280.0f);
    // The corner keeps hugging the stretched rectangle's upper-right corner.
    expectRect(corner->worldRect(), {180, 130, 10, 10});
    EXPECT_EQ(corner->anchoredPosition(), (Vec2{0, 0}));

    parent->setPivot({0, 0});  // the parent's rectangle moves; its children go with it
    expectRect(stretched->worldRect(), {10, 10, 380, 280});
    expectRect(corner->worldRect(), {380, 280, 10, 10});
}

TEST_F(RectTransformTest, ScaleAndRotationApplyToTheWorldCornersAndHitTest) {
    RectTransform* root = makeRect("Root", nullptr, {1000, 1000});
    RectTransform* box = makeRect("Box", root, {100, 50});
    box->setAnchoredPosition({200, 0});
    box->setLocalScale({2, 2, 1});
    expectRect(box->worldRect(), {100, -50, 200, 100});
    EXPECT_TRUE(box->containsWorldPoint({290, 40}));
    EXPECT_FALSE(box->containsWorldPoint({310, 0}));

    box->setLocalScale(Vec3::one());
    box->setLocalEulerAngles({0, 0, 90});  // 100 x 50 turned upright: 50 wide, 100 tall
    expectRect(box->worldRect(), {175, -50, 50, 100}, 1e-2f);
    EXPECT_TRUE(box->containsWorldPoint({200, 45}));
    EXPECT_FALSE(box->containsWorldPoint({240, 0}));
    const auto corners = box->worldCorners();  // lower-left of the local rect, now lower-right
    EXPECT_NEAR(corners[0].x, 225.0f, 1e-2f);
    EXPECT_NEAR(corners[0].y, -50.0f, 1e-2f);

    // In the parent's space: the parent scaled by 2 and moved doubles nothing here.
    root->setLocalScale({2, 2, 1});
    root->setLocalPosition({500, 0, 0});
    expectRect(box->rectInParentSpace(), {175, -50, 50, 100}, 1e-2f);
    expectRect(box->worldRect(), {850, -100, 100, 200}, 1e-2f);
}

TEST_F(RectTransformTest, LocalPositionAndAnchoredPositionStayInStep) {
    RectTransform* parent = makeRect("Parent", nullptr, {200, 100});
    RectTransform* child = makeRect("Child", parent, {20, 20});
    child->setAnchors({0, 0}, {0, 0});
    child->setAnchoredPosition({30, 40});
    EXPECT_EQ(child->localPosition(), (Vec3{-70, -10, 0}));
    // Moved through the Transform (as tweens do): the anchored view follows.
    child->setLocalPosition({0, 0, 0});
    EXPECT_EQ(child->anchoredPosition(), (Vec2{100, 50}));
    // A size change keeps the anchored position, not the local one.
    child->setSizeDelta({40, 40});
    EXPECT_EQ(child->anchoredPosition(), (Vec2{100, 50}));
}

TEST_F(RectTransformTest, ReparentingKeepsTheLayoutOrTheWorldPositionAsAsked) {
    RectTransform* a = makeRect("A", nullptr, {100, 100});
    RectTransform* b = makeRect("B", nullptr, {300, 300});
    b->setLocalPosition({1000, 0, 0});

    // Built at the root, pinned 10 px inside the upper-left corner, then placed in a parent
    // (as a template is): it lands inside that parent's upper-left corner.
    RectTransform* pinned = makeRect("Pinned", nullptr, {20, 20});
    pinned->setAnchors({0, 1}, {0, 1});
    pinned->setPivot({0, 1});
    pinned->setAnchoredPosition({10, -10});
    pinned->setParent(a, false);
    EXPECT_EQ(pinned->anchoredPosition(), (Vec2{10, -10}));
    ui_fixtures::expectRect(pinned->worldRect(), {-40, 20, 20, 20});
    pinned->setParent(b, false);  // and again in another parent
    ui_fixtures::expectRect(pinned->worldRect(), {860, 120, 20, 20});

    // Stretching anchors follow the new parent's size.
    RectTransform* child = makeRect("Child", a, {10, 10});
    child->setAnchors({0, 0}, {1, 1});
    child->setSizeDelta({-10, -10});
    EXPECT_FLOAT_EQ(child->width(), 90.0f);
    child->setParent(b, false);
    EXPECT_FLOAT_EQ(child->width(), 290.0f);

    // Keeping the world position: the anchored position is what it takes under the new parent.
    const Rect before = pinned->worldRect();
    pinned->setParent(a, true);
    ui_fixtures::expectRect(pinned->worldRect(), before);
    EXPECT_EQ(pinned->anchoredPosition(), (Vec2{910, 90}));  // its corner (860, 140) from (-50, 50)
}

}  // namespace
