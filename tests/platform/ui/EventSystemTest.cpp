/*
 * Checks how the event system turns touches, mouse moves, keys and text into handler calls on UI
 * objects. Most tests build a small canvas tree, step once so that it is laid out, push input,
 * step again and compare the recorded events with an exact list, so order matters as much as
 * content. The first tests cover which object is hit; later ones cover drags, cancelled presses,
 * objects and handlers that change during an event, selection, text input and hover. Positions are
 * offsets from the screen centre in pixels, with y pointing up.
 */
#include "platform/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "EventSystemFixture.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Mask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "support/LogCapture.h"

namespace {

using namespace event_fixtures;
using engine::GameObject;
using engine::Input;

class EventSystemTest : public EventSystemTestBase {};

TEST_F(EventSystemTest, TapSendsEnterDownUpClickExitToTheFrontCanvas) {
    // Low spans x 860 to 1060 and High, shifted by 50, spans 910 to 1110. The centre at 960 lies
    // in both, so the sorting order decides, while the second tap at 870 lies in Low alone.
    engine::RectTransform* low = makeCanvas("LowCanvas", 0);
    engine::RectTransform* high = makeCanvas("HighCanvas", 5);
    add<Tapper>(makeImage("Low", low));
    add<Tapper>(makeImage("High", high, {50.0f, 0.0f}));
    engine.step();

    tap(0, kCentre);
    // Exit closes the list because a touch pointer stops hovering once the finger lifts.
    EXPECT_EQ(takeEvents(),
              (Events{"High:Enter", "High:Down", "High:Up", "High:Click", "High:Exit"}));
    tap(0, kCentre - Vec2{90.0f, 0.0f});  // only the low image reaches there
    EXPECT_EQ(takeEvents(), (Events{"Low:Enter", "Low:Down", "Low:Up", "Low:Click", "Low:Exit"}));

    // The order is taken from the tree at every press.
    high->gameObject()->getComponent<engine::Canvas>()->setSortingOrder(-1);
    tap(0, kCentre);
    EXPECT_EQ(takeEvents(), (Events{"Low:Enter", "Low:Down", "Low:Up", "Low:Click", "Low:Exit"}));
}

TEST_F(EventSystemTest, LaterSiblingsAreInFrontUntilReordered) {
    engine::RectTransform* canvas = makeCanvas("Canvas");
    engine::Image* first = makeImage("First", canvas);
    add<Tapper>(first);
    add<Tapper>(makeImage("Second", canvas));
    engine.step();
    tap(0, kCentre);
    // Index 1 is the Down entry, since the Enter of the hit object comes first. Using at() makes
    // an empty log throw instead of reading out of range.
    EXPECT_EQ(takeEvents().at(1), "Second:Down");
    first->transform()->setAsLastSibling();
    tap(0, kCentre);
    EXPECT_EQ(takeEvents().at(1), "First:Down");
}

// Each case disables hits on the front image in a different way and expects the complete tap
// sequence on the image behind it. A single stray "Front" entry would break the comparison.
TEST_F(EventSystemTest, WhatCannotBeHitLetsTheTouchThrough) {
    struct Case {
        const char* what;
        std::function<void(engine::Image& front)> block;
    };
    const Case cases[] = {
        {"raycast target off", [](engine::Image& front) { front.setRaycastTarget(false); }},
        {"canvas group stops raycasts",
         [](engine::Image& front) {
             // The group goes on the parent, not on the image, so this also shows that the setting
             // reaches descendants.
             front.transform()
                 ->parent()
                 ->gameObject()
                 ->addComponent<engine::CanvasGroup>()
                 ->setBlocksRaycasts(false);
         }},
        {"inactive ancestor",
         [](engine::Image& front) { front.transform()->parent()->gameObject()->setActive(false); }},
        {"disabled graphic", [](engine::Image& front) { front.setEnabled(false); }},
        {"raycaster off",
         [](engine::Image& front) {
             // Switches off the raycaster of the whole front canvas; the image itself stays
             // enabled and active.
             front.canvas()->getComponent<engine::GraphicRaycaster>()->setEnabled(false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::RectTransform* back = makeCanvas("BackCanvas", 0);
        engine::RectTransform* front = makeCanvas("FrontCanvas", 1);
        add<Tapper>(makeImage("Back", back));
        engine::RectTransform* group = ui_fixtures::makeRect("Group", front, {400.0f, 400.0f});
        engine::Image* image = makeImage("Front", group);
        add<Tapper>(image);
        // The tree is stepped before the block is applied, so the change is made to a live, laid
        // out canvas rather than being part of its first setup.
        engine.step();
        c.block(*image);
        tap(0, kCentre);
        EXPECT_EQ(takeEvents(),
                  (Events{"Back:Enter", "Back:Down", "Back:Up", "Back:Click", "Back:Exit"}));
        // Both canvases are removed and a frame is run before the next case. Otherwise the objects
        // of one case would still lie under the pointer in the next.
        engine::Destroy(back->gameObject());
        engine::Destroy(front->gameObject());
        engine.step();
    }
}

TEST_F(EventSystemTest, NonInteractableButtonStillSwallowsTheTouch) {
    engine::RectTransform* canvas = makeCanvas("Canvas");
    // The 600 pixel image lies under the whole 200 pixel button, so a touch that passed through
    // the button would reach its Tapper and be logged.
    add<Tapper>(makeImage("Back", canvas, {}, {600.0f, 600.0f}));
    engine::Image* image = makeImage("Button", canvas);
    auto* button = add<engine::Button>(image);
    int clicks = 0;
    button->onClick().add([&] { ++clicks; });
    engine.step();
    tap(0, kCentre);
    EXPECT_EQ(clicks, 1);
    // The first tap shows that the button works, so an unchanged count after this line can only
    // come from the group.
    image->gameObject()->addComponent<engine::CanvasGroup>()->setInteractable(false);
    tap(0, kCentre);
    EXPECT_EQ(clicks, 1) << "a group that stops interaction keeps the button from responding";
    // The log has not been taken since the start, so this check covers both taps: the image behind
    // gets no press whether the button responds or not.
    Events seen = takeEvents();
    EXPECT_TRUE(std::find(seen.begin(), seen.end(), "Back:Down") == seen.end())
        << "nothing behind gets it";
}

TEST_F(EventSystemTest, NestedCanvasTakesTouchesOnlyThroughItsOwnRaycaster) {
    engine::RectTransform* canvas = makeCanvas("Canvas");
    add<Tapper>(makeImage("Back", canvas, {}, {600.0f, 600.0f}));
    engine::RectTransform* lifted = ui_fixtures::makeRect("Lifted", canvas, {300.0f, 300.0f});
    // From here on Hand belongs to the nested canvas, not to the outer one. The outer raycaster
    // therefore no longer reports it, although it is still a descendant of the outer canvas.
    auto* nested = lifted->gameObject()->addComponent<engine::Canvas>();
    nested->setOverrideSorting(true);
    nested->setSortingOrder(107);
    add<Tapper>(makeImage("Hand", lifted));
    engine.step();
    tap(0, kCentre);
    // Hand is drawn in front with order 107, yet the touch goes to Back, because its own canvas
    // has no raycaster at this point.
    EXPECT_EQ(takeEvents().at(1), "Back:Down");
    lifted->gameObject()->addComponent<engine::GraphicRaycaster>();
    tap(0, kCentre);
    EXPECT_EQ(takeEvents().at(1), "Hand:Down") << "lifted above the blocker";
}

TEST_F(EventSystemTest, ClippedScrollContentMissesOutsideTheMask) {
    engine::RectTransform* canvas = makeCanvas("Canvas");
    add<Tapper>(makeImage("Back", canvas, {}, {1000.0f, 1000.0f}));
    // Relative to the centre, the viewport covers y -100 to 100 and Row covers 50 to 250, so only
    // 50 to 100 of Row shows. A tap at 80 hits that strip. A tap at 200 is inside Row's rectangle
    // but outside the mask, so it falls to Back.
    engine::RectTransform* viewport = ui_fixtures::makeRect("Viewport", canvas, {200.0f, 200.0f});
    viewport->gameObject()->addComponent<engine::Mask>();
    add<Tapper>(
        makeImage("Row", viewport, {0.0f, 150.0f}, {200.0f, 200.0f}));  // half above the viewport
    engine.step();
    tap(0, kCentre + Vec2{0.0f, 80.0f});
    EXPECT_EQ(takeEvents().at(1), "Row:Down") << "inside the viewport";
    tap(0, kCentre + Vec2{0.0f, 200.0f});
    EXPECT_EQ(takeEvents().at(1), "Back:Down") << "the clipped part takes no touch";
}

// Holder starts inside ZoneA, is moved to another parent while it is being dragged, and returns at
// the end. Dragger and DropZone do not record enter, down or up, so the expected lists hold only
// drag and drop events.
TEST_F(EventSystemTest, DragAndDropSequenceWithReparentingDuringTheDrag) {
    engine::RectTransform* canvas = makeCanvas("Canvas");
    engine::RectTransform* zones = ui_fixtures::makeRect("Zones", canvas, {1600.0f, 400.0f});
    engine::Image* zoneA = makeImage("ZoneA", zones, {-400.0f, 0.0f});
    engine::Image* zoneB = makeImage("ZoneB", zones, {400.0f, 0.0f});
    auto* dropA = add<DropZone>(zoneA);
    auto* dropB = add<DropZone>(zoneB);
    engine::Image* holder = makeImage("Holder", zoneA->transform(), {}, {100.0f, 100.0f});
    auto* group = holder->gameObject()->addComponent<engine::CanvasGroup>();
    auto* dragger = add<Dragger>(holder);
    engine::ObjRef<engine::Transform> returnTo;
    // As a formation slot does: leave the zone, let the pointer through, follow it, go home.
    dragger->onBeginDrag = [&](Dragger& self, PointerEventData&) {
        // The old parent has to be remembered before setParent replaces it, or the way home would
        // be lost.
        returnTo = self.transform()->parent();
        self.transform()->setParent(zones, true);
        // Holder follows the pointer and would otherwise be the front hit at release, hiding the
        // zone beneath it from the drop.
        group->setBlocksRaycasts(false);
    };
    dragger->onDrag = [&](Dragger& self, PointerEventData& data) {
        self.transform()->setPosition({data.position.x, data.position.y, 0.0f});
    };
    dragger->onEndDrag = [&](Dragger& self, PointerEventData&) {
        self.transform()->setParent(returnTo.get(), false);
        // Back under its zone, Holder still has to be put at offset zero, which centres it there.
        // The next two drags start at the centre of ZoneA and rely on this.
        static_cast<engine::RectTransform*>(self.transform())->setAnchoredPosition({});
        group->setBlocksRaycasts(true);
    };
    dropB->dropped.clear();
    engine.step();

    drag(0, kCentre - Vec2{400.0f, 0.0f}, kCentre + Vec2{400.0f, 0.0f}, 3);
    // The first of the three moves covers about 267 pixels, so it passes the threshold and yields
    // both BeginDrag and a Drag in one frame. Drop comes before EndDrag, so the zone is told while
    // the holder is still away from its home.
    EXPECT_EQ(takeEvents(), (Events{"Holder:BeginDrag", "Holder:Drag", "Holder:Drag", "Holder:Drag",
                                    "ZoneB:Drop", "Holder:EndDrag"}));
    // Asserted rather than expected, because the next line reads element 0.
    ASSERT_EQ(dropB->dropped.size(), 1u);
    EXPECT_EQ(dropB->dropped[0].get(), holder->gameObject());
    EXPECT_TRUE(dropA->dropped.empty());
    EXPECT_EQ(holder->transform()->parent(), zoneA->transform()) << "back home after the drag";
    EXPECT_TRUE(group->blocksRaycasts());

    // Released where there is no drop zone: no drop, still the end of the drag.
    drag(0, kCentre - Vec2{400.0f, 0.0f}, kCentre + Vec2{0.0f, 400.0f}, 2);
    // The release point is 400 above the centre, outside Zones, which reaches only 200 up, so no
    // zone is under the pointer.
    EXPECT_EQ(takeEvents(),
              (Events{"Holder:BeginDrag", "Holder:Drag", "Holder:Drag", "Holder:EndDrag"}));

    // A move under the threshold is no drag.
    drag(0, kCentre - Vec2{400.0f, 0.0f}, kCentre - Vec2{395.0f, 0.0f}, 1);
    // Five pixels of movement start nothing, and Holder has no Tapper, so the press itself leaves
    // no trace either.
    EXPECT_EQ(takeEvents(), Events{});
}

// Row handles presses but not drags, and its parent List handles drags but not presses. A tap
// stays with Row, while a drag is passed up to List and takes the press away from Row.
TEST_F(EventSystemTest, DraggingAncestorTakesOverFromThePressedChild) {
    engine::RectTransform* canvas = makeCanvas("Canvas");
    engine::Image* list = makeImage("List", canvas, {}, {600.0f, 600.0f});
    add<Dragger>(list);
    engine::Image* row = makeImage("Row", list->transform());
    add<Tapper>(row);
    engine.step();

    tap(0, kCentre);
    EXPECT_EQ(takeEvents(), (Events{"Row:Enter", "Row:Down", "Row:Up", "Row:Click", "Row:Exit"}));

    drag(0, kCentre, kCentre + Vec2{0.0f, 60.0f}, 2);
    // The first 30 pixel move starts the drag, and Row gets its cancelled Up between List's
    // BeginDrag and first Drag, with no Click afterwards. Row's Exit waits until the release
    // because the pointer, 60 above the centre, is still within Row's 100.
    EXPECT_EQ(takeEvents(), (Events{"Row:Enter", "Row:Down", "List:BeginDrag", "Row:Up(canceled)",
                                    "List:Drag", "List:Drag", "List:EndDrag", "Row:Exit"}));
}

TEST_F(EventSystemTest, ScrollViewDragCancelsTheButtonPressedInItsContent) {
    engine::RectTransform* canvas = makeCanvas("Canvas");
    engine::Image* viewport = makeImage("Viewport", canvas, {}, {400.0f, 400.0f});
    viewport->gameObject()->addComponent<engine::Mask>();
    engine::RectTransform* content =
        ui_fixtures::makeRect("Content", viewport->transform(), {400.0f, 1200.0f});
    // Anchors and pivot are placed on the top edge before the position is set, because the
    // position is measured from them. At zero the 1200 pixel content hangs from the top of the 400
    // pixel viewport, which leaves 800 pixels to scroll.
    content->setAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    content->setPivot({0.5f, 1.0f});
    content->setAnchoredPosition({});
    auto* scroll = add<engine::ScrollRect>(viewport);
    scroll->setContent(content);
    scroll->setHorizontal(false);
    // Without inertia the content stops where the drag left it, so the exact offset can be checked
    // below.
    scroll->setInertia(false);
    engine::Image* row = makeImage("Row", content, {}, {400.0f, 200.0f});
    auto* rowRect = static_cast<engine::RectTransform*>(row->transform());
    rowRect->setAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rowRect->setAnchoredPosition({0.0f, -100.0f});  // the top 200 pixels of the viewport
    int clicks = 0;
    add<engine::Button>(row)->onClick().add([&] { ++clicks; });
    engine.step();
    // Row covers the upper half of the viewport, 0 to 200 above the centre, so this is its middle.
    const Vec2 onRow = kCentre + Vec2{0.0f, 100.0f};

    tap(0, onRow);
    EXPECT_EQ(clicks, 1);
    // Four moves of 25 pixels each. The first one starts the drag and so cancels the button's
    // press.
    drag(0, onRow, onRow + Vec2{0.0f, 100.0f}, 4);
    EXPECT_EQ(clicks, 1) << "the scroll view took the press over";
    // The drag began 25 pixels out (past the threshold), so the content moved the other 75.
    EXPECT_NEAR(content->anchoredPosition().y, 75.0f, 1e-3f);
    EXPECT_FALSE(scroll->isDragging());
    EXPECT_EQ(eventSystem().currentSelectedGameObject(), row->gameObject())
        << "the button was pressed first";
}

TEST_F(EventSystemTest, WidgetsTakeTheirPointerInput) {
    engine::RectTransform* canvas = makeCanvas("Canvas");
    auto* slider =
        add<engine::Slider>(makeImage("Slider", canvas, {0.0f, 200.0f}, {400.0f, 40.0f}));
    auto* toggle = add<engine::Toggle>(makeImage("Toggle", canvas, {0.0f, -200.0f}));
    engine.step();
    // The slider is 400 wide and centred, so its left edge is 200 left of the centre. Measured
    // from there, 100 pixels is 100 / 400 = 0.25 and 300 pixels is 0.75.
    const Vec2 sliderLeft = kCentre + Vec2{-200.0f, 200.0f};

    Input::pushTouchDown(0, sliderLeft + Vec2{100.0f, 0.0f});
    engine.step();
    EXPECT_NEAR(slider->value(), 0.25f, 1e-4f) << "a press sets the value under it";
    // The 10 pixels of vertical movement must not affect the value of a horizontal slider.
    Input::pushTouchMove(0, sliderLeft + Vec2{300.0f, 10.0f});
    engine.step();
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f) << "a drag follows the pointer";
    // The pointer is now 500 pixels beyond the right end and off the slider, yet the drag still
    // belongs to it.
    Input::pushTouchMove(0, sliderLeft + Vec2{900.0f, 0.0f});
    engine.step();
    EXPECT_EQ(slider->value(), 1.0f) << "past the end it clamps";
    Input::pushTouchUp(0, sliderLeft + Vec2{900.0f, 0.0f});
    engine.step();

    // Two taps on the same spot switch the toggle on and then off again.
    tap(0, kCentre - Vec2{0.0f, 200.0f});
    EXPECT_TRUE(toggle->isOn());
    tap(0, kCentre - Vec2{0.0f, 200.0f});
    EXPECT_FALSE(toggle->isOn());
}

TEST_F(EventSystemTest, CancelledTouchEndsThePressAndDragWithoutClickOrDrop) {
    engine::RectTransform* canvas = makeCanvas("Canvas");
    engine::Image* zone = makeImage("Zone", canvas, {}, {800.0f, 800.0f});
    add<DropZone>(zone);
    engine::Image* item = makeImage("Item", zone->transform());
    add<Tapper>(item);
    // Press and drag handlers sit on the same object here, so starting the drag does not cancel
    // the press as it does when an ancestor takes over.
    add<Dragger>(item);
    engine.step();
    Input::pushTouchDown(0, kCentre);
    engine.step();
    Input::pushTouchMove(0, kCentre + Vec2{30.0f, 0.0f});
    engine.step();
    // Cancelling the touch replaces the release. The press and the drag both end, but no Click
    // follows and Zone, which lies under the pointer, records no Drop.
    Input::pushTouchCancel(0);
    engine.step();
    EXPECT_EQ(takeEvents(), (Events{"Item:Enter", "Item:Down", "Item:BeginDrag", "Item:Drag",
                                    "Item:Up(canceled)", "Item:EndDrag", "Item:Exit"}));
}

// The pressed image destroys its own object from inside Click, while the event system still has it
// as the hovered and pressed object. What remains of the sequence must go only to objects that
// still exist.
TEST_F(EventSystemTest, TargetDestroyedInItsOwnClickHandler) {
    engine::RectTransform* canvas = makeCanvas("Canvas");
    engine::Image* parent = makeImage("Parent", canvas, {}, {400.0f, 400.0f});
    add<Tapper>(parent);
    engine::Image* image = makeImage("Doomed", parent->transform());
    auto* tapper = add<Tapper>(image);
    engine::ObjRef<GameObject> doomed = image->gameObject();
    tapper->onClick = [](Tapper& self) { engine::Destroy(self.gameObject()); };
    engine.step();

    tap(0, kCentre);
    // Enter goes to the hit object and its ancestors, while Down, Up and Click go only to the
    // nearest object that handles them. That is why Parent shows up just for Enter and Exit.
    EXPECT_EQ(takeEvents(), (Events{"Doomed:Enter", "Parent:Enter", "Doomed:Down", "Doomed:Up",
                                    "Doomed:Click", "Parent:Exit"}))
        << "a destroyed object gets nothing more";
    EXPECT_FALSE(doomed.valid());
    // With the child gone, the same point now hits Parent, which takes the whole tap itself.
    tap(0, kCentre);
    EXPECT_EQ(takeEvents(),
              (Events{"Parent:Enter", "Parent:Down", "Parent:Up", "Parent:Click", "Parent:Exit"}));
}

// Two Tappers share one object. The first one's click destroys the second and adds a third, so the
// set of handlers changes while the event is being delivered to it.
TEST_F(EventSystemTest, HandlerChangesMadeDuringAnEventApplyFromTheNextOne) {
    engine::RectTransform* canvas = makeCanvas("Canvas");
    engine::Image* image = makeImage("Shared", canvas);
    auto* first = add<Tapper>(image);
    auto* second = add<Tapper>(image);
    int laterClicks = 0;
    first->onClick = [&](Tapper& self) {
        engine::Destroy(second);  // not yet called for this click: it must not be
        self.gameObject()->addComponent<Tapper>()->onClick = [&](Tapper&) { ++laterClicks; };
        // Clearing the hook limits it to one run. Otherwise the second tap would destroy and add
        // handlers all over again.
        self.onClick = nullptr;
    };
    engine.step();
    tap(0, kCentre);
    Events seen = takeEvents();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "Shared:Click"), 1)
        << "only the first handler clicked";
    EXPECT_EQ(laterClicks, 0) << "the handler added during the click waits for the next one";
    tap(0, kCentre);
    // By the second tap the new handler is an ordinary member of the object and gets its click.
    EXPECT_EQ(laterClicks, 1);
}

TEST_F(EventSystemTest, TwoPointersKeepTheirOwnPresses) {
    engine::RectTransform* canvas = makeCanvas("Canvas");
    add<Tapper>(makeImage("Left", canvas, {-300.0f, 0.0f}));
    add<Tapper>(makeImage("Right", canvas, {300.0f, 0.0f}));
    engine.step();

    // Both fingers go down before the same step. Their events come out finger by finger, in the
    // order pushed, so Left is complete before Right begins.
    Input::pushTouchDown(0, kCentre - Vec2{300.0f, 0.0f});
    Input::pushTouchDown(1, kCentre + Vec2{300.0f, 0.0f});
    engine.step();
    Input::pushTouchUp(1, kCentre + Vec2{300.0f, 0.0f});
    engine.step();
    // Finger 0 slides onto the right image before it lifts: its press stays with Left, and a
    // release over another click handler is no click.
    Input::pushTouchMove(0, kCentre + Vec2{300.0f, 5.0f});
    engine.step();
    Input::pushTouchUp(0, kCentre + Vec2{300.0f, 5.0f});
    engine.step();
    // The pointer leaves Left and enters Right while the press is still held, so hover and press
    // point at different objects. Finger 0's Up goes to Left, and the closing Exit goes to Right,
    // where the finger was at the time.
    EXPECT_EQ(takeEvents(), (Events{"Left:Enter", "Left:Down", "Right:Enter", "Right:Down",
                                    "Right:Up", "Right:Click", "Right:Exit", "Left:Exit",
                                    "Right:Enter", "Left:Up", "Right:Exit"}));
}

TEST_F(EventSystemTest, SceneChangeDuringAPressClicksNothing) {
    int newClicks = 0;
    engine::SceneManager::registerScene("Next", [&] {
        // The new scene builds its own event system, which the closing tap needs in order to reach
        // NewButton.
        GameObject::create("EventSystem")->addComponent<engine::EventSystem>();
        engine::RectTransform* canvas = makeCanvas("Canvas");
        auto* button = add<engine::Button>(makeImage("NewButton", canvas));
        button->onClick().add([&] { ++newClicks; });
    });
    engine::RectTransform* canvas = makeCanvas("Canvas");
    add<Tapper>(makeImage("Old", canvas));
    engine.step();

    Input::pushTouchDown(0, kCentre);
    engine.step();
    engine::SceneManager::loadScene("Next");
    // The finger is still down while the scenes change. NewButton now lies at the very point where
    // the old press began, so a wrongly kept press would click it.
    engine.step(2);
    Input::pushTouchUp(0, kCentre);
    engine.step();
    // Old is gone with its scene, so it gets neither an Up nor an Exit.
    EXPECT_EQ(takeEvents(), (Events{"Old:Enter", "Old:Down"}));
    EXPECT_EQ(newClicks, 0) << "the release belongs to a press the new scene never saw";
    tap(0, kCentre);
    // A fresh press and release works, which shows that the stale touch has not left the pointer
    // stuck.
    EXPECT_EQ(newClicks, 1);
}

TEST_F(EventSystemTest, PressSelectsInteractableWidgetsAndClearsOtherwise) {
    engine::RectTransform* canvas = makeCanvas("Canvas");
    engine::Image* fieldImage = makeImage("Field", canvas, {-300.0f, 0.0f});
    auto* field = add<engine::InputField>(fieldImage);
    add<Tapper>(makeImage("Plain", canvas, {300.0f, 0.0f}));
    engine.step();
    EXPECT_EQ(eventSystem().currentSelectedGameObject(), nullptr);

    tap(0, kCentre - Vec2{300.0f, 0.0f});
    EXPECT_EQ(eventSystem().currentSelectedGameObject(), fieldImage->gameObject());
    EXPECT_TRUE(field->isFocused()) << "a click focuses the field";
    // Plain has no widget to select, so pressing it clears the selection, and the field loses its
    // focus with it.
    tap(0, kCentre + Vec2{300.0f, 0.0f});
    EXPECT_EQ(eventSystem().currentSelectedGameObject(), nullptr);
    EXPECT_FALSE(field->isFocused()) << "losing the selection ends the edit";

    // The same field that took the selection before must now refuse it, and the press leaves
    // nothing selected.
    field->setInteractable(false);
    tap(0, kCentre - Vec2{300.0f, 0.0f});
    EXPECT_EQ(eventSystem().currentSelectedGameObject(), nullptr);
    EXPECT_FALSE(field->isFocused());
}

TEST_F(EventSystemTest, TypedTextAndEditingKeysReachOnlyTheFocusedField) {
    engine::RectTransform* canvas = makeCanvas("Canvas");
    auto* field = add<engine::InputField>(makeImage("Field", canvas, {-300.0f, 0.0f}));
    add<Tapper>(makeImage("Plain", canvas, {300.0f, 0.0f}));
    std::vector<std::string> ended;
    field->onEndEdit().add([&ended](const std::string& text) { ended.push_back(text); });
    engine.step();

    // Text pushed with no field focused is dropped at the end of its frame, not saved up. The
    // later checks would otherwise find "lost" at the start of the field.
    Input::pushText("lost");
    engine.step();
    EXPECT_EQ(field->text(), "") << "nothing is typed before the field has focus";
    EXPECT_FALSE(Input::textInputWanted());

    tap(0, kCentre - Vec2{300.0f, 0.0f});
    EXPECT_TRUE(Input::textInputWanted()) << "a focused field asks the front end for text";
    // The accented letter is written as its two UTF-8 bytes, so the field has to keep text outside
    // ASCII intact. The two pushes reach it in the same frame.
    Input::pushText("H\xC3\xA9");
    Input::pushText("llo!");
    engine.step();
    EXPECT_EQ(field->text(), "H\xC3\xA9llo!") << "text pushed between frames arrives in order";
    engine.step();
    EXPECT_EQ(field->text(), "H\xC3\xA9llo!") << "a frame's text is typed once";

    // Pressing Backspace removes one character, the "!", and the release in the following frame
    // removes nothing more.
    Input::pushKey(engine::KeyCode::Backspace, true);
    engine.step();
    Input::pushKey(engine::KeyCode::Backspace, false);
    engine.step();
    EXPECT_EQ(field->text(), "H\xC3\xA9llo");
    Input::pushKey(engine::KeyCode::Return, true);
    engine.step();
    EXPECT_FALSE(field->isFocused()) << "Return ends the edit";
    // The listener runs once, with the text as it stood after the Backspace.
    EXPECT_EQ(ended, (std::vector<std::string>{"H\xC3\xA9llo"}));
    EXPECT_FALSE(Input::textInputWanted());
    Input::pushKey(engine::KeyCode::Return, false);
    // Return has ended the edit, so this text finds no focused field and leaves the contents as
    // they were.
    Input::pushText("more");
    engine.step();
    EXPECT_EQ(field->text(), "H\xC3\xA9llo");
}

TEST_F(EventSystemTest, MouseHoverFollowsThePointerWithoutAButton) {
    engine::RectTransform* canvas = makeCanvas("Canvas");
    engine::Image* panel = makeImage("Panel", canvas, {}, {800.0f, 400.0f});
    add<Tapper>(panel);
    add<Tapper>(makeImage("A", panel->transform(), {-200.0f, 0.0f}));
    add<Tapper>(makeImage("B", panel->transform(), {200.0f, 0.0f}));
    engine.step();

    // No button is down for the first two moves, so the hover events come from the pointer's
    // position alone. Unlike a finger, the mouse keeps hovering after its button is released.
    Input::pushMouseMove(kCentre - Vec2{200.0f, 0.0f});
    engine.step();
    Input::pushMouseMove(kCentre + Vec2{200.0f, 0.0f});
    engine.step();
    Input::pushMouseButton(0, true);
    engine.step();
    Input::pushMouseButton(0, false);
    engine.step();
    // Panel covers x 560 to 1360, so this point near the screen corner is outside everything. Only
    // now do B and Panel get their Exit.
    Input::pushMouseMove({5.0f, 5.0f});
    engine.step();
    EXPECT_EQ(takeEvents(), (Events{"A:Enter", "Panel:Enter", "A:Exit", "B:Enter", "B:Down", "B:Up",
                                    "B:Click", "B:Exit", "Panel:Exit"}))
        << "moving between children keeps the shared parent hovered";
}

TEST_F(EventSystemTest, ThrowingHandlerIsLoggedAndOthersStillRun) {
    engine::RectTransform* canvas = makeCanvas("Canvas");
    engine::Image* image = makeImage("Twice", canvas);
    // The throwing Tapper is added before the button, so the exception comes while the button
    // still has its click to receive. It must be caught and logged for that handler alone.
    add<Tapper>(image)->onClick = [](Tapper&) { throw std::runtime_error("boom"); };
    auto* button = add<engine::Button>(image);
    int clicks = 0;
    button->onClick().add([&] { ++clicks; });
    engine.step();
    // The capture starts just before the tap, so it holds only what the tap logs.
    testing_support::ScopedLogCapture log;
    tap(0, kCentre);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log.contains("boom"));
}

TEST_F(EventSystemTest, WithoutAnEventSystemPressesAreCancelled) {
    engine::RectTransform* canvas = makeCanvas("Canvas");
    add<Tapper>(makeImage("Target", canvas));
    engine.step();
    Input::pushTouchDown(0, kCentre);
    engine.step();
    // Destroying the event system during a press must not leave Target pressed for good: it gets a
    // cancelled Up and an Exit, but no Click.
    engine::Destroy(eventSystem().gameObject());
    engine.step();
    Input::pushTouchUp(0, kCentre);
    engine.step();
    // With no event system left, neither the late release nor a whole tap by another finger adds
    // anything to the log.
    tap(1, kCentre);
    EXPECT_EQ(takeEvents(),
              (Events{"Target:Enter", "Target:Down", "Target:Up(canceled)", "Target:Exit"}));
}

}  // namespace
