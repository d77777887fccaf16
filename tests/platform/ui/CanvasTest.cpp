#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixtures.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/Mask.h"
#include "support/EngineHarness.h"

using engine::Canvas;
using engine::CanvasGroup;
using engine::Graphic;
using engine::RectTransform;
using engine::Vec2;
using ui_fixtures::add;
using ui_fixtures::makeRect;

namespace {

class Box final : public Graphic {};

using CanvasTest = testing_support::EngineTest;

Canvas* makeCanvas(const char* name, int sortingOrder) {
    RectTransform* rect = makeRect(name);
    Canvas* canvas = add<Canvas>(rect);
    canvas->setSortingOrder(sortingOrder);
    return canvas;
}

Box* makeBox(const char* name, engine::Transform* parent, Vec2 size = {100, 100}) {
    return add<Box>(makeRect(name, parent, size));
}

std::string drawOrder() {
    std::vector<Graphic*> drawn;
    engine::collectVisibleGraphics(drawn);
    std::string names;
    for (const Graphic* g : drawn) names += (names.empty() ? "" : " ") + g->name();
    return names;
}

TEST_F(CanvasTest, ScreenSpaceRootCanvasTakesTheScreenAtTheLayoutStep) {
    Canvas::setScreenSize({800, 600});
    Canvas* canvas = makeCanvas("Canvas", 0);
    engine.step();
    const RectTransform* rect = canvas->rectTransform();
    ui_fixtures::expectRect(rect->worldRect(), {0, 0, 800, 600});
    // A world-space canvas keeps its own rectangle.
    Canvas* world = makeCanvas("World", 0);
    world->setRenderMode(engine::RenderMode::WorldSpace);
    engine.step();
    ui_fixtures::expectRect(world->rectTransform()->worldRect(), {-50, -50, 100, 100});
    Canvas::setScreenSize({1920, 1080});
}

TEST_F(CanvasTest, DrawsBatchesBySortingOrderThenTreeOrder) {
    Canvas* back = makeCanvas("Back", 5);
    Canvas* front = makeCanvas("Front", 10);
    Canvas* tie = makeCanvas("Tie", 5);  // same order as Back, made later: drawn after it
    makeBox("F1", front->transform());
    Box* b1 = makeBox("B1", back->transform());
    makeBox("B1a", b1->transform());
    makeBox("B2", back->transform());
    makeBox("T1", tie->transform());
    // A nested canvas without override draws inside its parent's batch, in tree order...
    RectTransform* nestedRect = makeRect("Nested", back->transform());
    add<Canvas>(nestedRect)->setSortingOrder(100);
    makeBox("N1", nestedRect);
    EXPECT_EQ(drawOrder(), "B1 B1a B2 N1 T1 F1");
    // ...and with override sorting it forms its own batch at its own order.
    nestedRect->gameObject()->getComponent<Canvas>()->setOverrideSorting(true);
    EXPECT_EQ(drawOrder(), "B1 B1a B2 T1 F1 N1");
    EXPECT_EQ(b1->drawingOrder(), 0);
    EXPECT_EQ(b1->canvas(), back);

    // Hidden, disabled, fully transparent and zero-sized graphics are not drawn.
    b1->transform()->find("B1a")->gameObject()->setActive(false);
    front->transform()->find("F1")->gameObject()->getComponent<Box>()->setEnabled(false);
    Box* clear = makeBox("Clear", tie->transform());
    clear->setColor(engine::Color::white().withAlpha(0.0f));
    makeBox("Flat", tie->transform(), {100, 0});
    EXPECT_EQ(drawOrder(), "B1 B2 T1 N1");
    EXPECT_EQ(clear->drawingOrder(), -1);
}

TEST_F(CanvasTest, AWorldSpaceCanvasUnderAScreenCanvasDrawsAsARootOfItsOwn) {
    Canvas* screen = makeCanvas("Screen", 1);
    makeBox("S1", screen->transform());
    // A world object between them, as a fighter stands under the battle's screen canvas.
    engine::GameObject* model = engine::GameObject::create("Model");
    model->transform()->setParent(screen->transform(), false);
    RectTransform* panelRect = makeRect("Panel", model->transform());
    Canvas* panel = add<Canvas>(panelRect);
    panel->setRenderMode(engine::RenderMode::WorldSpace);
    Box* bar = makeBox("Bar", panelRect);
    makeBox("S2", screen->transform());

    EXPECT_TRUE(panel->isRootCanvas());
    EXPECT_EQ(bar->canvas()->rootCanvas(), panel);
    EXPECT_EQ(panel->effectiveSortingOrder(), 0);
    // Its own batch at its own order: before the screen's, and drawn once.
    EXPECT_EQ(drawOrder(), "Bar S1 S2");
    panel->setSortingOrder(2);
    EXPECT_EQ(drawOrder(), "S1 S2 Bar");
    // A screen-space canvas nested under it stays inside the world batch.
    RectTransform* innerRect = makeRect("Inner", panelRect);
    add<Canvas>(innerRect);
    makeBox("I1", innerRect);
    EXPECT_EQ(innerRect->gameObject()->getComponent<Canvas>()->rootCanvas(), panel);
    EXPECT_EQ(drawOrder(), "S1 S2 Bar I1");
}

TEST_F(CanvasTest, CanvasGroupsCombineDownTheTree) {
    struct Case {
        const char* what;
        float outerAlpha, innerAlpha;
        bool outerInteractable, innerInteractable, innerIgnoresParents;
        float alpha;
        bool interactable;
    };
    const Case cases[] = {
        {"alphas multiply", 0.5f, 0.5f, true, true, false, 0.25f, true},
        {"outer not interactable", 1.0f, 1.0f, false, true, false, 1.0f, false},
        {"inner not interactable", 1.0f, 1.0f, true, false, false, 1.0f, false},
        {"inner ignores parents", 0.5f, 0.8f, false, true, true, 0.8f, true},
        {"ignoring parents still counts itself", 0.5f, 0.8f, true, false, true, 0.8f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Canvas* canvas = makeCanvas("Canvas", 0);
        RectTransform* outer = makeRect("Outer", canvas->transform());
        RectTransform* inner = makeRect("Inner", outer);
        Box* box = makeBox("Box", inner);
        auto* outerGroup = add<CanvasGroup>(outer);
        auto* innerGroup = add<CanvasGroup>(inner);
        outerGroup->setAlpha(c.outerAlpha);
        innerGroup->setAlpha(c.innerAlpha);
        outerGroup->setInteractable(c.outerInteractable);
        innerGroup->setInteractable(c.innerInteractable);
        innerGroup->setIgnoreParentGroups(c.innerIgnoresParents);
        box->setColor(engine::Color::white().withAlpha(0.5f));
        EXPECT_FLOAT_EQ(box->effectiveAlpha(), 0.5f * c.alpha);
        EXPECT_EQ(CanvasGroup::groupsAllowInteraction(*box->transform()), c.interactable);
        // A disabled group counts for nothing.
        outerGroup->setEnabled(false);
        innerGroup->setEnabled(false);
        EXPECT_FLOAT_EQ(box->effectiveAlpha(), 0.5f);
        EXPECT_TRUE(CanvasGroup::groupsAllowInteraction(*box->transform()));
        engine::Destroy(canvas->gameObject());
        engine.step();
    }
}

TEST_F(CanvasTest, RaycastHitFollowsTargetGroupsRectangleAndMasks) {
    Canvas* canvas = makeCanvas("Canvas", 0);
    RectTransform* viewport = makeRect("Viewport", canvas->transform(), {100, 100});
    Box* box = makeBox("Box", viewport, {300, 40});  // sticks out of the viewport left and right
    EXPECT_TRUE(box->raycastHit({120, 0}));
    EXPECT_FALSE(box->raycastHit({0, 30}));  // outside its own rectangle

    auto* mask = add<engine::Mask>(viewport);
    EXPECT_TRUE(box->raycastHit({40, 0}));
    EXPECT_FALSE(box->raycastHit({120, 0}));  // clipped away by the mask
    ui_fixtures::expectRect(box->clippedWorldRect(), {-50, -20, 100, 40});
    mask->setEnabled(false);
    EXPECT_TRUE(box->raycastHit({120, 0}));

    box->setRaycastTarget(false);
    EXPECT_FALSE(box->raycastHit({0, 0}));
    box->setRaycastTarget(true);
    add<CanvasGroup>(viewport)->setBlocksRaycasts(false);
    EXPECT_FALSE(box->raycastHit({0, 0}));
    viewport->gameObject()->getComponent<CanvasGroup>()->setBlocksRaycasts(true);
    EXPECT_TRUE(box->raycastHit({0, 0}));
    viewport->gameObject()->setActive(false);
    EXPECT_FALSE(box->raycastHit({0, 0}));
}

TEST_F(CanvasTest, MaskedGraphicsOutsideTheMaskAreNotDrawn) {
    Canvas* canvas = makeCanvas("Canvas", 0);
    RectTransform* viewport = makeRect("Viewport", canvas->transform(), {100, 100});
    add<engine::Mask>(viewport);
    makeBox("Inside", viewport, {20, 20});
    Box* outside = makeBox("Outside", viewport, {20, 20});
    outside->rectTransform()->setAnchoredPosition({0, 200});
    EXPECT_EQ(drawOrder(), "Inside");
    EXPECT_TRUE(outside->isClippedAway());
    // A group faded to nothing hides its subtree; one that ignores its parents shows again.
    add<CanvasGroup>(viewport)->setAlpha(0.0f);
    RectTransform* own = makeRect("Own", viewport, {10, 10});
    add<CanvasGroup>(own)->setIgnoreParentGroups(true);
    makeBox("Shown", own, {10, 10});
    EXPECT_EQ(drawOrder(), "Shown");
}

}  // namespace

namespace {

std::string registered() {
    std::string names;
    for (const Graphic* g : Graphic::all()) names += (names.empty() ? "" : " ") + g->name();
    return names;
}

TEST_F(CanvasTest, TheGraphicRegistryKeepsCreationOrderThroughDestroysInAnyOrder) {
    std::vector<Box*> boxes;
    for (const char* name : {"a", "b", "c", "d", "e", "f"}) boxes.push_back(makeBox(name, nullptr));
    for (const int i : {4, 0, 2}) engine::Destroy(boxes[static_cast<std::size_t>(i)]->gameObject());
    engine.step();
    EXPECT_EQ(registered(), "b d f");
    makeBox("g", nullptr);
    engine::Destroy(boxes[5]->gameObject());
    engine.step();
    EXPECT_EQ(registered(), "b d g");
}

}  // namespace
