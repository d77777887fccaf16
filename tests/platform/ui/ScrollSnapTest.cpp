#include <gtest/gtest.h>

#include <vector>

#include "UiFixtures.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/ScrollSnap.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"

using engine::RectTransform;
using engine::ScrollRect;
using engine::ScrollSnap;
using engine::Vec2;
using ui_fixtures::add;
using ui_fixtures::makeRect;

namespace {

using ScrollSnapTest = testing_support::EngineTest;

struct Rig {
    ScrollSnap* snap;
    ScrollRect* scroll;
    RectTransform* content;
    std::vector<int> selections;
};

// A 200 px wide viewport; panels 100 px wide, 20 apart: panel i's centre is 120 i from the
// first's, and the content's x that centres it is -120 i.
void makeCarousel(Rig& rig, int panels) {
    RectTransform* view = makeRect("Carousel", nullptr, {200, 100});
    rig.scroll = add<ScrollRect>(view);
    rig.scroll->setVertical(false);
    rig.content = makeRect("Content", view);
    rig.scroll->setContent(rig.content);
    rig.snap = add<ScrollSnap>(view);
    rig.snap->setSpacing(20);
    rig.snap->onPanelSelected().add([&rig](int i) { rig.selections.push_back(i); });
    for (int i = 0; i < panels; ++i)
        rig.snap->addPanel(*makeRect("Panel", nullptr, {100, 80})->gameObject());
}

float centreOnScreen(const Rig& rig, int panel) {
    return rig.snap->panel(panel)->worldRect().center().x;  // viewport centre is x = 0
}

TEST_F(ScrollSnapTest, PanelsLineUpSoEachCanBeCentred) {
    Rig rig;
    makeCarousel(rig, 4);
    EXPECT_EQ(rig.snap->panelCount(), 4);
    EXPECT_FLOAT_EQ(rig.content->width(), 50 + 4 * 100 + 3 * 20 + 50);
    for (int i = 0; i < 4; ++i) {
        rig.snap->jumpToPanel(i);
        EXPECT_NEAR(centreOnScreen(rig, i), 0.0f, 1e-3f) << i;
        EXPECT_EQ(rig.snap->nearestPanel(), i);
        EXPECT_EQ(rig.snap->currentPanel(), i);
    }
    EXPECT_TRUE(rig.selections.empty());  // jumps select nothing
}

TEST_F(ScrollSnapTest, StartingPanelIsShownAtStart) {
    Rig rig;
    makeCarousel(rig, 5);
    rig.snap->setStartingPanel(3);
    engine.step();
    EXPECT_EQ(rig.snap->currentPanel(), 3);
    EXPECT_NEAR(centreOnScreen(rig, 3), 0.0f, 1e-3f);
}

TEST_F(ScrollSnapTest, ReleasingADragSelectsTheNearestPanelAndGlidesToIt) {
    Rig rig;
    makeCarousel(rig, 5);
    engine.step();
    rig.scroll->setInertia(false);
    rig.scroll->beginDrag({0, 0});
    engine.step();
    rig.scroll->drag({-200, 0});  // 200 px left: panel 2 (at -240) is nearer than panel 1 (-120)
    engine.step();
    EXPECT_EQ(rig.snap->nearestPanel(), 2);
    EXPECT_EQ(rig.snap->currentPanel(), 0);
    rig.scroll->endDrag({-200, 0});
    engine.step();
    EXPECT_EQ(rig.selections, (std::vector<int>{2}));
    EXPECT_TRUE(rig.snap->isSelected());
    EXPECT_EQ(rig.snap->targetPanel(), 2);
    engine.runFor(2.0);
    EXPECT_FALSE(rig.snap->isSelected());
    EXPECT_EQ(rig.snap->currentPanel(), 2);
    EXPECT_NEAR(centreOnScreen(rig, 2), 0.0f, 1e-3f);
}

TEST_F(ScrollSnapTest, AFastSwipeMovesOnePanelEvenWhenNearestIsUnchanged) {
    Rig rig;
    makeCarousel(rig, 3);
    engine.step();
    rig.scroll->beginDrag({0, 0});
    engine.step();
    rig.scroll->drag({-30, 0});  // 30 px in one frame: 1500 px/s, still nearest to panel 0
    engine.step();
    rig.scroll->endDrag({-30, 0});
    engine.step();
    EXPECT_EQ(rig.selections, (std::vector<int>{1}));
    engine.runFor(2.0);
    EXPECT_EQ(rig.snap->currentPanel(), 1);
}

TEST_F(ScrollSnapTest, GoToPanelClampsAndRemovingPanelsEmptiesTheRow) {
    Rig rig;
    makeCarousel(rig, 3);
    engine.step();
    rig.snap->goToPanel(9);
    EXPECT_EQ(rig.snap->targetPanel(), 2);
    rig.snap->previousPanel();  // from the target, not from where it rests
    EXPECT_EQ(rig.snap->targetPanel(), 1);
    EXPECT_EQ(rig.selections, (std::vector<int>{2, 1}));
    engine.runFor(2.0);
    EXPECT_EQ(rig.snap->currentPanel(), 1);

    rig.snap->removeAllPanels();
    EXPECT_EQ(rig.snap->panelCount(), 0);
    rig.snap->goToPanel(0);  // nothing to go to
    EXPECT_EQ(rig.selections.size(), 2u);
    engine.step();
    EXPECT_EQ(rig.content->childCount(), 0);
}

TEST_F(ScrollSnapTest, ACarouselWithoutAScrollViewReportsIt) {
    auto* snap = add<ScrollSnap>(makeRect("Carousel"));
    testing_support::ScopedLogCapture log;
    snap->addPanel(*makeRect("Panel")->gameObject());
    EXPECT_EQ(log.errors(), 1);
    EXPECT_EQ(snap->panelCount(), 0);
}

}  // namespace
