#include <gtest/gtest.h>

#include "data/QuickFunction.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "shell/GameManager.h"
#include "shell/TempNoti.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"

namespace {

struct Screen {
    int opened = 0;
    int refreshed = 0;
    void Open() { ++opened; }
    void Refresh() { ++refreshed; }
};

class QuickFunctionGuard : public testing_support::EngineTest {
protected:
    void SetUp() override {
        QuickFunction::resetGuard();
        manager = engine::GameObject::create("GameManager")->addComponent<GameManager>();
    }
    void TearDown() override { QuickFunction::resetGuard(); }

    /// The notice toasts the manager shows now.
    int toasts() const {
        int count = 0;
        for (engine::Transform* child : manager->transform()->children()) {
            if (child->gameObject()->getComponent<TempNoti>()) ++count;
        }
        return count;
    }
    GameManager* manager = nullptr;
};

// Frames are 20 ms of real time each.
TEST_F(QuickFunctionGuard, RefusesARepeatWithinItsIntervalAndAcceptsItAfter) {
    Screen screen;
    const struct {
        int framesBefore;
        int opened;
        bool refusalLogged;
    } calls[] = {
        {0, 1, false},  // the first call always runs
        {5, 1, true},   // 100 ms later: refused
        {17, 1, true},  // 440 ms after the accepted call: still refused
        {1, 2, false},  // 460 ms: accepted, and the interval starts again
        {1, 2, true},  {23, 3, false},
    };
    for (const auto& call : calls) {
        engine.step(call.framesBefore);
        testing_support::ScopedLogCapture log;
        const int toastsBefore = toasts();
        QuickFunction::checkCall(&screen, &Screen::Open);
        EXPECT_EQ(screen.opened, call.opened) << "frame " << engine::Time::frameCount();
        EXPECT_EQ(log.contains("time to call"), call.refusalLogged);
        EXPECT_EQ(toasts() - toastsBefore, call.refusalLogged ? 1 : 0);
    }
}

TEST_F(QuickFunctionGuard, DifferentScreensAndMethodsAreDifferentKeys) {
    Screen first;
    Screen second;
    QuickFunction::checkCall(&first, &Screen::Open);
    QuickFunction::checkCall(&second, &Screen::Open);
    QuickFunction::checkCall(&first, &Screen::Refresh);
    QuickFunction::checkCall(&first, &Screen::Open);
    EXPECT_EQ(first.opened, 1);
    EXPECT_EQ(second.opened, 1);
    EXPECT_EQ(first.refreshed, 1);
}

TEST_F(QuickFunctionGuard, ARefusalDoesNotRestartTheInterval) {
    Screen screen;
    QuickFunction::checkCall(&screen, &Screen::Open);
    for (int i = 0; i < 22; ++i) {
        engine.step(1);
        QuickFunction::checkCall(&screen, &Screen::Open);  // refused every 20 ms until 440 ms
    }
    engine.step(1);
    QuickFunction::checkCall(&screen, &Screen::Open);
    EXPECT_EQ(screen.opened, 2);
}

TEST(QuickFunctionTeamBonus, IndexByTheKeptGroups) {
    const struct {
        std::vector<std::string> kinds;
        int index;
    } cases[] = {
        {{"a", "a", "a", "b", "b"}, 1},
        {{"b", "b", "a", "a", "a"}, 1},
        {{"a", "a", "a", "b", "c"}, 0},
        {{"a", "a", "a"}, 0},
        {{"a", "a", "a", "a", "b"}, 2},
        {{"a", "a", "a", "a", "a"}, 3},
        {{"a", "a", "b", "b", "c"}, -1},
        {{"a", "b", "c", "d", "e"}, -1},
        {{}, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(QuickFunction::GetIdEffectTeam(c.kinds), c.index);
}

}  // namespace

TEST(QuickFunctionMeasure, RunsTheActionOnceAndLogsItsDuration) {
    testing_support::ScopedLogCapture capture;
    engine::log::setDeveloperEnabled(true);
    int runs = 0;
    QuickFunction::MeasureTime([&runs] { ++runs; }, "load tables");
    QuickFunction::MeasureTime([&runs] { ++runs; });
    engine::log::setDeveloperEnabled(false);
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(capture.contains("load tables: "));
    EXPECT_TRUE(capture.contains("Action Loss: "));
}
