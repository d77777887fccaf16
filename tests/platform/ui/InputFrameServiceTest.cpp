#include "platform/ui/InputFrameService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EventSystemFixture.h"

namespace {

using namespace event_fixtures;

/// Writes what the game sees in its Update: the touch phase and the events already taken.
class Watcher : public engine::Behaviour, public engine::IPointerDownHandler {
public:
    std::vector<std::string> seen;
    bool pushInUpdate = false;
    void OnPointerDown(PointerEventData&) override { seen.push_back("Down"); }

protected:
    void Update() override {
        if (engine::Input::touchCount() == 0) {
            seen.push_back("none");
        } else {
            static constexpr const char* phases[] = {"Began", "Moved", "Stationary", "Ended",
                                                     "Canceled"};
            seen.push_back(phases[static_cast<int>(engine::Input::getTouch(0).phase)]);
        }
        if (pushInUpdate) {
            pushInUpdate = false;
            engine::Input::pushTouchUp(0, {960.0f, 540.0f});
        }
    }
};

class InputFrameServiceTest : public EventSystemTestBase {};

TEST_F(InputFrameServiceTest, InputAndPointerEventsAreReadyBeforeUpdate) {
    engine::RectTransform* canvas = makeCanvas("Canvas");
    auto* watcher = add<Watcher>(makeImage("Target", canvas));
    engine.step(2);  // Start runs, then the first Update
    watcher->seen.clear();

    engine::Input::pushTouchDown(0, kCentre);
    engine.step();
    EXPECT_EQ(watcher->seen, (std::vector<std::string>{"Down", "Began"}));
    watcher->pushInUpdate = true;  // pushed mid-frame: seen from the next frame on
    engine.step();
    engine.step();
    engine.step();
    EXPECT_EQ(watcher->seen,
              (std::vector<std::string>{"Down", "Began", "Stationary", "Ended", "none"}));
}

}  // namespace
