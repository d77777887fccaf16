// One whole timed mission against the local server in-process: the join push opens the
// screen, the countdown ends with the start request, automatic play makes moves that are
// reported after their animation, and the report that ends the clock carries "isEnd".
#include <gtest/gtest.h>

#include <filesystem>

#include "MissionFixture.h"
#include "platform/core/Scheduler.h"
#include "platform/render/Renderer.h"

namespace {

using mission_test::MissionFixture;

class MissionPuzzleEndToEndTest : public MissionFixture {
protected:
    static bool boardIdle() {
        const PuzzleGamePlay::BoardPuzzleController& shown = board();
        return !shown.isPuzzlePlaying() && !shown.isRequestEatPuzzle && !shown.isShouldBreak &&
               shown.isCanSwipe;
    }
    /// One automatic move whenever the board is ready for one.
    void playAutomatically() {
        if (!boardIdle()) return;
        board().setAuto(true);
        engine::scheduler().start(board().Mec_AutoPlay());
    }
    std::vector<engine::ParamObject> reports() const {
        return received("fighting", CmdDefine::MOVE_DOT_IN_FIGHTING);
    }
    bool finalReportArrived() const {
        const auto sent = reports();
        return !sent.empty() && sent.back().getBool("isEnd");
    }
};

TEST_F(MissionPuzzleEndToEndTest, AutomaticPlayRunsUntilTheClockEndsAndTheLastReportEndsIt) {
    missions->cacheTime = 12;
    startMission();
    ASSERT_TRUE(waitForRequest("fighting", CmdDefine::START_MISSION_PUZZLE));

    // The running clock, drawn as the player sees it.
    auto renderer = engine::render::Renderer::create({.width = 1280, .height = 720});
    ASSERT_NE(renderer, nullptr);
    pumpNetwork(60);
    renderer->draw();
    const std::filesystem::path shot =
        std::filesystem::temp_directory_path() / "quorlith-mission-clock.png";
    EXPECT_TRUE(renderer->saveScreenshot(shot));
    EXPECT_EQ(timeText(), "0:11");

    ASSERT_TRUE(frameUntil([&] {
        if (!mission().endGame) playAutomatically();
        return mission().endGame;
    }));
    ASSERT_TRUE(frameUntil([&] { return finalReportArrived(); }));
    pumpNetwork(200);  // nothing else follows the final report

    const auto sent = reports();
    ASSERT_GE(sent.size(), 2u) << "automatic play made no move before the end";
    for (std::size_t i = 0; i + 1 < sent.size(); ++i) EXPECT_FALSE(sent[i].getBool("isEnd")) << i;
    EXPECT_TRUE(sent.back().getBool("isEnd"));
    EXPECT_EQ(sent.back().getIntArray("puzzle").size(), 42u);
    EXPECT_GT(mission().score, 0);
    EXPECT_FALSE(board().isCanSwipe);
    // The start request went out once, before any report.
    const auto requests = server->requests();
    std::size_t start = requests.size(), firstReport = requests.size();
    for (std::size_t i = 0; i < requests.size(); ++i) {
        if (requests[i].cmdid == CmdDefine::START_MISSION_PUZZLE && start == requests.size())
            start = i;
        if (requests[i].cmdid == CmdDefine::MOVE_DOT_IN_FIGHTING && firstReport == requests.size())
            firstReport = i;
    }
    EXPECT_LT(start, firstReport);
    EXPECT_EQ(received("fighting", CmdDefine::START_MISSION_PUZZLE).size(), 1u);
}

}  // namespace
