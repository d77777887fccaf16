// The player drives an offscreen front end with the engine's input step and a one-canvas
// scene, frame by frame as the client's loop does: SDL's queue, the pump, the input step, the
// event system, the widget.
#include "InputScriptPlayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Input.h"
#include "platform/ui/InputFrameService.h"
#include "platform/ui/PointerEvents.h"
#include "shell/UiBuild.h"
#include "support/EngineHarness.h"

namespace {

/// Where each drag event found the pointer, in canvas space.
class DragLog : public engine::Behaviour,
                public engine::IBeginDragHandler,
                public engine::IDragHandler,
                public engine::IEndDragHandler {
public:
    // Both lists grow together in note, so the same index in each belongs to the same event.
    std::vector<std::string> events;
    std::vector<engine::Vec2> positions;
    void OnBeginDrag(engine::PointerEventData& data) override { note("begin", data); }
    void OnDrag(engine::PointerEventData& data) override { note("drag", data); }
    void OnEndDrag(engine::PointerEventData& data) override { note("end", data); }

private:
    void note(const char* event, const engine::PointerEventData& data) {
        events.push_back(event);
        positions.push_back(data.position);
    }
};

// Builds one screen with a button and a drag area, and lets tests play a script on it frame by
// frame. Tests set the scene name and the opened screens by hand, so waits can be checked without
// real scenes loading.
class InputScriptPlayerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        // Input state is static and outlives a test; resetting it here and in TearDown keeps a key
        // or press from leaking into the next one.
        engine::Input::reset();
        // The size equals the 1280 x 720 canvas that script coordinates are checked against, so a
        // script point maps to one pixel.
        renderer = engine::render::Renderer::create({.width = 1280, .height = 720});
        ASSERT_NE(renderer, nullptr);
        renderer->pumpEvents();
        engine::registerInputFrameService();
        engine::GameObject::create("EventSystem")->addComponent<engine::EventSystem>();
        engine::GameObject* screen = ui_build::screenRoot("Screen");
        // A 200 x 100 button in the middle: (540..740, 310..410) from the top left.
        ui_build::LabelledButton made =
            ui_build::button(screen->transform(), "Button", ui_build::centred({200, 100}));
        made.button->onClick().add([this] { ++clicks; });
        dragLog = ui_build::widget<engine::Image>(screen->transform(), "DragArea",
                                                  ui_build::at({0, 1}, {200, -150}, {400, 300}))
                      ->gameObject()
                      ->addComponent<DragLog>();
        // One frame runs before any script does, so the first posted input meets objects that have
        // already been through a step.
        engine.step();
    }
    void TearDown() override { engine::Input::reset(); }

    // A parse error is recorded as a failure and an empty script comes back, since ASSERT cannot
    // be used in a function that returns a value.
    std::vector<InputStep> steps(const std::string& text) {
        std::string error;
        auto parsed = parseInputScript(text, error);
        EXPECT_TRUE(parsed) << error;
        return parsed.value_or(std::vector<InputStep>{});
    }

    /// One frame as the client runs it; `opened` are the screens that open in it.
    void frame(InputScriptPlayer& player, const std::vector<std::string>& opened = {}) {
        // The order matters: input posted now is pumped and handled by this same frame's step, and
        // afterFrame then judges waits and screenshots on the result.
        player.postInput(*renderer);
        renderer->pumpEvents();
        engine.step();
        renderer->draw();
        player.afterFrame(scene, opened,
                          [this](std::string_view label) { shots.emplace_back(label); });
    }

    // Stops at the end of the script, at a failure or at the limit, so a script that gets stuck
    // gives a wrong count instead of hanging the test.
    int framesUntilDone(InputScriptPlayer& player, int limit = 100) {
        int frames = 0;
        while (!player.finished() && player.failure().empty() && frames < limit) {
            frame(player);
            ++frames;
        }
        return frames;
    }

    std::unique_ptr<engine::render::Renderer> renderer;
    DragLog* dragLog = nullptr;
    int clicks = 0;
    std::string scene = "Test";
    std::vector<std::string> shots;
};

// The points 640,360 and 600,330 lie inside the button's 540..740 by 310..410 area; the other two
// lie outside it. That leaves two clicks from four steps.
TEST_F(InputScriptPlayerTest, TapsAndTouchesOnTheButtonClickItAndTapsBesideItDoNot) {
    InputScriptPlayer player(steps("tap 640 360\ntouch 600 330\ntap 100 700\ntouch 1000 50\n"));
    // Press and release a frame each, four steps.
    EXPECT_EQ(framesUntilDone(player), 8);
    EXPECT_TRUE(player.finished());
    EXPECT_EQ(clicks, 2);
}

// Five frames are one press, three moves and one release. The press alone logs nothing, while the
// first move logs both begin and drag, so there are five events as well.
TEST_F(InputScriptPlayerTest, ADragPressesMovesEachFrameAndReleasesAtTheEnd) {
    InputScriptPlayer player(steps("drag 250 100 550 100 3\n"));
    EXPECT_EQ(framesUntilDone(player), 5);
    // Canvas space is y up: 100 from the top is 620. The threshold passes on the first move.
    EXPECT_EQ(dragLog->events, (std::vector<std::string>{"begin", "drag", "drag", "drag", "end"}));
    ASSERT_EQ(dragLog->positions.size(), 5u);
    // The drag covers 300 pixels in 3 frames, so x goes 350, 450, 550. Index 0 is the begin event,
    // which makes index 1 the first move, and the release stays at the last point.
    EXPECT_EQ(dragLog->positions[1], (engine::Vec2{350, 620}));
    EXPECT_EQ(dragLog->positions[3], (engine::Vec2{550, 620}));
    EXPECT_EQ(dragLog->positions[4], (engine::Vec2{550, 620}));
}

// The key is down in the first frame and up in the second, so the wait still has its full three
// frames left afterwards.
TEST_F(InputScriptPlayerTest, KeysGoThroughTheQueueTooAndWaitsCountFrames) {
    InputScriptPlayer player(steps("key escape\nwait 3\n"));
    frame(player);
    EXPECT_TRUE(engine::Input::getKeyDown(engine::KeyCode::Escape));
    frame(player);
    EXPECT_TRUE(engine::Input::getKeyUp(engine::KeyCode::Escape));
    EXPECT_EQ(framesUntilDone(player), 3);
    EXPECT_TRUE(player.finished());
}

// The player gathers opened screens until a new input clears them, and a successful wait uses them
// up. Both rules are needed for the second wait to fail here although Shop was opened twice.
TEST_F(InputScriptPlayerTest, WaitScreenCountsOnlyScreensOpenedSinceTheLastInput) {
    InputScriptPlayer player(
        steps("wait 1\ntap 5 5\nwait-screen Shop 4\nscreenshot shop\nwait-screen Shop 2\n"));
    frame(player, {"Shop"});  // before the tap: does not count
    frame(player);            // the press
    // This frame releases the tap, meets the first wait and takes the screenshot, because a met
    // wait and a screenshot need no frame of their own.
    frame(player, {"Other", "Shop"});
    EXPECT_EQ(shots, (std::vector<std::string>{"shop"}));
    // The opening (and what opened before it) was taken by the first wait; the second one
    // times out.
    frame(player);
    EXPECT_TRUE(player.failure().empty());
    frame(player);
    EXPECT_EQ(player.failure(),
              "input script line 5 (wait-screen Shop 2): the screen did not open within 2 "
              "frames; opened since the last input: none");
    EXPECT_FALSE(player.finished());
}

// Two frames pass in scene "Test" and the third meets the first wait. The second wait then has
// three frames of its own and fails on the last of them.
TEST_F(InputScriptPlayerTest, WaitSceneEndsWhenTheSceneIsActiveOrFailsAtItsTimeOut) {
    InputScriptPlayer player(steps("wait-scene HomeGame 10\nwait-scene LoginScene 3\n"));
    frame(player);
    frame(player);
    scene = "HomeGame";
    frame(player);
    // The player has already moved on to the next step within the frame that met the wait.
    EXPECT_EQ(player.currentStep(), "line 2 (wait-scene LoginScene 3)");
    frame(player);
    frame(player);
    EXPECT_TRUE(player.failure().empty());
    frame(player);
    EXPECT_EQ(player.failure(),
              "input script line 2 (wait-scene LoginScene 3): the active scene "
              "is still \"HomeGame\" after 3 frames");
    // A failed script plays nothing more.
    frame(player);
    EXPECT_EQ(clicks, 0);
}

// Looks up objects by name and counts only active ones. The icon is found in the third frame,
// within its limit of 5, and the wait for "Gone" then fails after frames four and five.
TEST_F(InputScriptPlayerTest, WaitObjectEndsWhenTheObjectIsActiveOrFailsAtItsTimeOut) {
    InputScriptPlayer player(
        steps("wait-object FlyIcon 5\nscreenshot flying\nwait-object Gone 2\n"));
    engine::GameObject* icon = engine::GameObject::create("FlyIcon");
    icon->setActive(false);
    frame(player);
    frame(player);
    EXPECT_TRUE(shots.empty()) << "an inactive object does not count";
    icon->setActive(true);
    frame(player);
    EXPECT_EQ(shots, (std::vector<std::string>{"flying"}));
    frame(player);
    EXPECT_TRUE(player.failure().empty());
    frame(player);
    EXPECT_EQ(player.failure(),
              "input script line 3 (wait-object Gone 2): no active object \"Gone\" within 2 "
              "frames");
}

// No frame is run, so the player must know it is finished from construction, and currentStep must
// cope with having no step to describe.
TEST_F(InputScriptPlayerTest, AnEmptyScriptIsFinishedAtOnce) {
    InputScriptPlayer player({});
    EXPECT_TRUE(player.finished());
    EXPECT_EQ(player.currentStep(), "the end");
}

}  // namespace
