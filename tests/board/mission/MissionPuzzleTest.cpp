// The timed mission puzzle from its join: the start countdown, the clock to the end and the
// final report, the score, the exit dialog and the lost connection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MissionFixture.h"
#include "battle/FightAnswerWatch.h"
#include "battle/FightingSendUtil.h"
#include "connection/NoNetworkOverlay.h"
#include "shell/DialogConfirm.h"
#include "support/LogCapture.h"

namespace {

using mission_test::MissionFixture;

// Two kinds of waiting are used: seconds() advances game time for clocks and animations, while the
// network waits of the base fixture give requests real time to arrive.
class MissionPuzzleTest : public MissionFixture {
protected:
    /// The exit dialog when it is open.
    static DialogConfirm* exitDialog() { return openDialog(GameManager::instance->NotiConfirmPrf); }

    /// Plain frames (no network) for whole seconds of game time.
    void seconds(double count) { engine.runFor(count); }
};

TEST(MissionPuzzleTime, MinutesAndSecondsWithTwoDigitSeconds) {
    // Whole hours are dropped: 3661 seconds are 61 minutes and 1 second, shown as "1:01". Negative
    // values are held at zero.
    const struct {
        int seconds;
        const char* text;
    } cases[] = {{75, "1:15"}, {5, "0:05"},    {60, "1:00"}, {59, "0:59"},
                 {0, "0:00"},  {3661, "1:01"}, {-4, "0:00"}};
    for (const auto& c : cases)
        EXPECT_EQ(MissionPuzzle::formatTime(c.seconds), c.text) << c.seconds;
}

TEST_F(MissionPuzzleTest, TheJoinOpensTheScreenCountsInAndStartsTheMission) {
    // The request is sent by hand because startMission returns only after the countdown, and this
    // test has to look at the screen before and during it.
    engine::ParamObject start;
    start.putInt(CmdDefine::CMDID, CmdDefine::DO_MISSION);
    connection().SendExtention("mission", start);
    ASSERT_TRUE(frameUntil([] { return MissionPuzzle::Instance != nullptr; }));
    EXPECT_TRUE(screenShown());
    EXPECT_EQ(mission().timePlay, 60);
    EXPECT_EQ(mission().textGoal->text(), "50.000");
    EXPECT_EQ(timeText(), "1:00");
    EXPECT_EQ(board().board().modePlay, PuzzleGamePlay::BoardPuzzle::ModePlay::MISSION);
    // The countdown: no swiping and no start request until its four pictures have shown.
    ASSERT_TRUE(frameUntil([] {
        // The first picture on an active container marks the beginning of the countdown, which is
        // when swiping must still be off and no start request sent.
        return mission().ContainerCountDown->activeSelf() &&
               mission().imageCD->sprite() == mission().listSpriteCD[0];
    }));
    EXPECT_FALSE(board().isCanSwipe);
    EXPECT_TRUE(received("fighting", CmdDefine::START_MISSION_PUZZLE).empty());
    // The clock coroutine starts only after the pictures, so its running marks the end of the
    // countdown.
    ASSERT_TRUE(frameUntil([] { return mission().coroutineCountDown.isRunning(); }));
    EXPECT_EQ(mission().imageCD->sprite(), mission().listSpriteCD[3]);
    EXPECT_FALSE(mission().ContainerCountDown->activeSelf());
    EXPECT_TRUE(board().isCanSwipe);
    EXPECT_TRUE(waitForRequest("fighting", CmdDefine::START_MISSION_PUZZLE));
}

TEST_F(MissionPuzzleTest, TheClockCountsDownAndAnIdleBoardIsSentWhenTimeIsUp) {
    startMission();
    testing_support::ScopedLogCapture log;
    // A text is added only when it differs from the last one, so the list holds one entry per
    // change however many frames a second takes.
    std::vector<std::string> shown{timeText()};
    // The limit of 3100 frames ends the loop if the clock never does.
    for (int frame = 0; frame < 62 * 50 && !mission().endGame; ++frame) {
        engine.step();
        if (timeText() != shown.back()) shown.push_back(timeText());
    }
    std::vector<std::string> expected;
    // Sixty texts from "1:00" down to "0:01" are expected, then an empty one. "0:00" is never
    // shown, because the text is cleared at that moment.
    for (int left = 60; left >= 1; --left) expected.push_back(MissionPuzzle::formatTime(left));
    expected.push_back("");
    EXPECT_EQ(shown, expected);
    EXPECT_TRUE(mission().endGame);
    // The field counts elapsed seconds upwards, so at the end it equals the full play time while
    // the bar is empty.
    EXPECT_EQ(mission().time, 60);
    EXPECT_EQ(barFill(), 0.0f);
    EXPECT_FALSE(board().isCanSwipe);
    EXPECT_TRUE(log.contains("Auto request!"));
    ASSERT_TRUE(waitForRequest("fighting", CmdDefine::MOVE_DOT_IN_FIGHTING));
    const auto reports = received("fighting", CmdDefine::MOVE_DOT_IN_FIGHTING);
    // With no move in progress the clock sends the board itself, exactly once, and the report
    // already carries the end mark.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].getBool("isEnd"));
    EXPECT_EQ(reports[0].getInt("ccount"), 0);
    EXPECT_EQ(reports[0].getIntArray("puzzle").size(), 42u);
}

TEST_F(MissionPuzzleTest, TimeUpDuringAMoveLeavesTheReportToTheMove) {
    // Set before the start, because the puzzle takes its play time when it opens.
    missions->cacheTime = 3;
    startMission();
    seconds(2.5);
    // Half a second is left on the clock here, so the end falls inside the next second, while the
    // board counts as busy.
    board().isPuzzlePlaying(true);  // a move is being shown as the time runs out
    testing_support::ScopedLogCapture log;
    seconds(1.0);
    EXPECT_TRUE(mission().endGame);
    EXPECT_FALSE(log.contains("Auto request!"));
    pumpNetwork(100);  // anything on its way has arrived
    EXPECT_TRUE(received("fighting", CmdDefine::MOVE_DOT_IN_FIGHTING).empty());
    const PuzzleGamePlay::BoardPuzzle& rules = board().board();
    const auto report = FightingSendUtil::buildEatPuzzle({}, rules.getDicBoard(), 0);
    // Any report built after the end is marked as final. That is why the clock may stay silent
    // here: the report of the running move closes the mission.
    ASSERT_TRUE(report);
    EXPECT_TRUE(report->getBool("isEnd"));
}

TEST_F(MissionPuzzleTest, EachRemovedGemScoresAThousandAndTheLatestGainOwnsTheText) {
    startMission();
    // Three gems give 3000 points. The text is compared without a frame in between, so it must
    // show the new total at once.
    mission().plusScore(3);
    EXPECT_EQ(mission().score, 3000);
    EXPECT_EQ(mission().textYourPoint->text(), "3000");
    mission().plusScore(9);
    EXPECT_EQ(mission().score, 12000);
    EXPECT_EQ(mission().textYourPoint->text(), "12.000");
    seconds(1.0);
    EXPECT_EQ(mission().textYourPoint->text(), "12.000");

    // Two gains within the count-up's 0.75 s: the text never falls back to the first target.
    mission().plusScore(1);
    // One frame lets the first gain's count-up begin, so the second gain really has something to
    // replace. The total goes from 12000 to 13000 and then 15000.
    engine.step();
    mission().plusScore(2);
    for (int frame = 0; frame < 50; ++frame) {
        engine.step();
        // Checked on every frame, because an older count-up still running would overwrite the text
        // only for a moment.
        ASSERT_EQ(mission().textYourPoint->text(), "15.000") << frame;
    }
}

TEST_F(MissionPuzzleTest, BackThenNoGoesOnFromTheSameSecond) {
    startMission();
    seconds(5.0);
    const int elapsed = mission().time;
    const std::string shownTime = timeText();
    mission().OnBack();
    ASSERT_NE(exitDialog(), nullptr);
    // These three seconds pass with the dialog open and must not count, neither now nor as a jump
    // after it closes.
    seconds(3.0);
    EXPECT_EQ(mission().time, elapsed);
    EXPECT_EQ(timeText(), shownTime);
    exitDialog()->OnTouchCancle();
    EXPECT_EQ(exitDialog(), nullptr);
    seconds(1.0);
    // Exactly one more second: the clock goes on from where it stopped and does not catch up the
    // three seconds spent in the dialog.
    EXPECT_EQ(mission().time, elapsed + 1);
    EXPECT_TRUE(screenShown());
}

TEST_F(MissionPuzzleTest, BackThenYesLeavesForTheMissionBoardAndTheNextInitStartsFull) {
    startMission();
    seconds(10.0);
    EXPECT_LT(barFill(), 1.0f);
    mission().OnBack();
    ASSERT_NE(exitDialog(), nullptr);
    exitDialog()->OnTouchConfirm();
    EXPECT_FALSE(screenShown());
    EXPECT_FALSE(mission().coroutineCountDown.isRunning());
    // Leaving asks for the mission list and sends a flee request. No board report may go out,
    // since that would be the mission's final report.
    EXPECT_TRUE(waitForRequest("mission", CmdDefine::GET_LIST_MISSION_INFO));
    EXPECT_TRUE(waitForRequest("fighting", CmdDefine::FLEE_FIGHTING));
    EXPECT_TRUE(received("fighting", CmdDefine::MOVE_DOT_IN_FIGHTING).empty());

    // The same puzzle object is used again, so Init has to put back what the last run changed:
    // bar, elapsed time, score and text.
    mission().Init();
    EXPECT_EQ(barFill(), 1.0f);
    EXPECT_EQ(mission().time, 0);
    EXPECT_EQ(mission().score, 0);
    EXPECT_EQ(timeText(), "1:00");
}

TEST_F(MissionPuzzleTest, ADroppedConnectionKeepsThePuzzleAndItsReportGoesOutAgainAfterReLogin) {
    missions->cacheTime = 3;
    startMission();
    server->disconnectAll("unknown");
    ASSERT_TRUE(frameUntil([&] { return !connection().isLoggedIn; }));
    EXPECT_TRUE(noNetworkShown()) << "the overlay tries again by itself";
    EXPECT_EQ(confirmDialog(), nullptr);
    // The clock does not depend on the connection. It reaches its end after three seconds, and the
    // watch keeps the report that could not be sent.
    seconds(4.0);  // time runs out offline: the final report is dropped
    ASSERT_TRUE(mission().endGame);
    EXPECT_TRUE(screenShown());
    EXPECT_TRUE(FightAnswerWatch::waiting());
    EXPECT_TRUE(received("fighting", CmdDefine::MOVE_DOT_IN_FIGHTING).empty());

    // Only the connections were cut; the server still runs on the same port.
    ServersManager::GameConnect({.host = "127.0.0.1", .port = server->port(), .zone = "Quorlith"});
    ASSERT_TRUE(frameUntil([&] { return connection().isLoggedIn; }));
    // The test calls the hook itself to send the kept report again.
    ASSERT_TRUE(ConnectionHooks::resumeFight()) << "what the re-login asks of the screens";
    ASSERT_TRUE(waitForRequest("fighting", CmdDefine::MOVE_DOT_IN_FIGHTING));
    const auto reports = received("fighting", CmdDefine::MOVE_DOT_IN_FIGHTING);
    // One report and not two: the first attempt never reached the server.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].getBool("isEnd"));
    EXPECT_TRUE(frameUntil([] { return !FightAnswerWatch::waiting(); })) << "answered";
}

TEST_F(MissionPuzzleTest, QuittingOfflineLeavesThePuzzleAndForgetsItsReport) {
    missions->cacheTime = 3;
    startMission();
    server->disconnectAll("unknown");
    ASSERT_TRUE(frameUntil([&] { return !connection().isLoggedIn; }));
    seconds(4.0);
    ASSERT_TRUE(FightAnswerWatch::waiting());
    NoNetworkOverlay* overlay = loading().WithoutInternet.get()->getComponent<NoNetworkOverlay>();
    ASSERT_NE(overlay, nullptr);
    // Quitting has to clear both sides: the puzzle with its clock, and the kept report, which
    // would otherwise be sent for a mission the player has left.
    overlay->OnTouchQuit();
    EXPECT_FALSE(screenShown());
    EXPECT_FALSE(mission().coroutineCountDown.isRunning());
    EXPECT_EQ(mission().time, 0);
    EXPECT_FALSE(ConnectionHooks::missionPuzzleOpen());
    EXPECT_FALSE(FightAnswerWatch::waiting()) << "nothing goes out after a later re-login";
}

}  // namespace
