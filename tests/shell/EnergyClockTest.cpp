// The energy clock, local energy spending and the request watchdog.

#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "connection/ErrorCode.h"
#include "connection/ServersManager.h"
#include "connection/SmartFoxConnection.h"
#include "connection/ZoneSendUtil.h"
#include "platform/net/GameClient.h"
#include "support/LogCapture.h"

namespace {

using shell_test::ShellFixture;

class EnergyClock : public ShellFixture {
protected:
    /// The energy reply's fields, as the bag extension stores them before starting the clock.
    void reply(int point, int max, int timeR, int odd) {
        CacheManager::EnergyPoint = point;
        CacheManager::EnergyPointMax = max;
        CacheManager::EnergyTimeR = timeR;
        CacheManager::EnergyTimeFull = (max - point) * timeR - odd;
        manager->StartClockEnergy(timeR, odd);
    }
    /// Runs the frames up to `seconds` of game time since the clock started.
    void runTo(double seconds) {
        engine.runFor(seconds - elapsed_);
        elapsed_ = seconds;
    }
    double elapsed_ = 0.0;
};

TEST_F(EnergyClock, FirstPointComesAfterTheShortenedPeriodThenOneEveryPeriod) {
    reply(10, 20, 60, 15);
    EXPECT_EQ(CacheManager::EnergyTimeFull, 585);
    runTo(44.5);
    EXPECT_EQ(CacheManager::EnergyPoint, 10);
    EXPECT_EQ(CacheManager::EnergyTimeFull, 585 - 44);
    runTo(45.5);
    EXPECT_EQ(CacheManager::EnergyPoint, 11);
    runTo(104.5);
    EXPECT_EQ(CacheManager::EnergyPoint, 11);
    runTo(105.5);
    EXPECT_EQ(CacheManager::EnergyPoint, 12);
    EXPECT_EQ(CacheManager::EnergyTimeFull, 585 - 105);
}

TEST_F(EnergyClock, AnElapsedTimeOfAWholePeriodOrMoreGivesAPointAfterOneSecond) {
    for (const int odd : {60, 75}) {
        reply(3, 5, 60, odd);
        elapsed_ = 0.0;
        runTo(0.5);
        EXPECT_EQ(CacheManager::EnergyPoint, 3) << odd;
        runTo(1.5);
        EXPECT_EQ(CacheManager::EnergyPoint, 4) << odd;
        runTo(61.5);
        EXPECT_EQ(CacheManager::EnergyPoint, 5) << odd;
    }
}

TEST_F(EnergyClock, AtTheCapNoPointIsAddedAndTheFullTimeStopsAtZero) {
    reply(20, 20, 2, 0);
    CacheManager::EnergyTimeFull = 3;
    runTo(10.5);
    EXPECT_EQ(CacheManager::EnergyPoint, 20);
    EXPECT_EQ(CacheManager::EnergyTimeFull, 0);

    // Spent below the cap, regeneration goes on from the running countdown.
    GameManager::ConsumeEnergy(1);
    runTo(12.5);
    EXPECT_EQ(CacheManager::EnergyPoint, 20);
}

TEST_F(EnergyClock, ANewReplyReplacesTheRunningClock) {
    reply(0, 100, 1, 0);
    runTo(3.5);
    ASSERT_EQ(CacheManager::EnergyPoint, 3);
    reply(CacheManager::EnergyPoint, 100, 1, 0);
    runTo(6.5);
    EXPECT_EQ(CacheManager::EnergyPoint, 6);  // one clock adds, not two
}

TEST_F(EnergyClock, AReplyWithoutAPeriodIsLoggedAndStopsTheClock) {
    reply(0, 100, 1, 0);
    testing_support::ScopedLogCapture log;
    reply(0, 100, 0, 0);
    EXPECT_EQ(log.errors(), 1);
    runTo(5.5);
    EXPECT_EQ(CacheManager::EnergyPoint, 0);
}

TEST(ConsumeEnergy, SpendingKeepsPointsAtZeroOrMoreAndRecomputesTheFullTime) {
    const struct {
        int point, max, timeR, full, spend;
        int pointAfter, fullAfter;
    } cases[] = {
        {20, 20, 60, 0, 5, 15, 300},    // from the cap
        {10, 20, 60, 500, 3, 7, 680},   // already regenerating
        {25, 20, 60, 0, 3, 22, 0},      // still above the cap
        {25, 20, 60, 0, 10, 15, 300},   // above the cap to below it
        {20, 20, 60, 0, 30, 0, 1200},   // more than there is
        {4, 20, 60, 960, 10, 0, 1560},  // more than there is, while regenerating
    };
    for (const auto& c : cases) {
        CacheManager::EnergyPoint = c.point;
        CacheManager::EnergyPointMax = c.max;
        CacheManager::EnergyTimeR = c.timeR;
        CacheManager::EnergyTimeFull = c.full;
        GameManager::ConsumeEnergy(c.spend);
        EXPECT_EQ(CacheManager::EnergyPoint, c.pointAfter) << c.point << " - " << c.spend;
        EXPECT_EQ(CacheManager::EnergyTimeFull, c.fullAfter) << c.point << " - " << c.spend;
    }
}

class RequestWatchdog : public ShellFixture {};

TEST_F(RequestWatchdog, OpensTheNoDataDialogAfterFiveSecondsUnlessStopped) {
    manager->startCoutingRequestTime();
    engine.runFor(4.9);
    EXPECT_FALSE(shown(manager->NotiConfirmPrf));
    engine.runFor(0.2);
    ASSERT_TRUE(shown(manager->NotiConfirmPrf));
    EXPECT_EQ(dialogOf(manager->NotiConfirmPrf).textNoti, *ErrorCode::description("C0"));
    EXPECT_EQ(dialogOf(manager->NotiConfirmPrf).btnTxtYes, "retry");
    EXPECT_EQ(manager->watchdogCount(), 1u);  // a fired one stays until stopped
    manager->stopCountingRequest();
    EXPECT_EQ(manager->watchdogCount(), 0u);
}

TEST_F(RequestWatchdog, StopEndsTheOldestOnly) {
    manager->startCoutingRequestTime();
    engine.runFor(2.0);
    manager->startCoutingRequestTime();
    manager->stopCountingRequest();
    engine.runFor(3.5);  // the first would have fired by now
    EXPECT_FALSE(shown(manager->NotiConfirmPrf));
    engine.runFor(2.0);
    EXPECT_TRUE(shown(manager->NotiConfirmPrf));
    manager->stopCountingRequest();
    manager->stopCountingRequest();  // empty: nothing to stop
    EXPECT_EQ(manager->watchdogCount(), 0u);
}

class KeepAlive : public ShellFixture {
protected:
    void TearDown() override {
        SmartFoxConnection::clearRegistries();
        ZoneSendUtil::gameConn = nullptr;
        ShellFixture::TearDown();
    }
};

// Each ping looks the main client up; an unconnected one is found but sent nothing, so the
// lookup shows when a ping ran.
TEST_F(KeepAlive, APingRunsEveryFortySecondsOfGameTime) {
    ZoneSendUtil::gameConn = nullptr;
    auto client = std::make_shared<engine::GameClient>();
    SmartFoxConnection::addServerConn(ServersManager::zoneActive, client);
    engine.runFor(39.9);
    EXPECT_EQ(ZoneSendUtil::gameConn, nullptr);
    engine.runFor(0.2);
    EXPECT_EQ(ZoneSendUtil::gameConn, client.get());
    EXPECT_FALSE(client->isConnected());

    ZoneSendUtil::gameConn = nullptr;
    engine.runFor(39.6);
    EXPECT_EQ(ZoneSendUtil::gameConn, nullptr);
    engine.runFor(0.4);
    EXPECT_EQ(ZoneSendUtil::gameConn, client.get());
}

}  // namespace
