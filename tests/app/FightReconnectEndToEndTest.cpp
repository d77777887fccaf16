// The client binary against the in-process local server with the campaign scenario: the
// server stops in the middle of the fight and starts again on the same ports. The no-network
// overlay covers the fight and tries by itself; once the server is back the client logs in
// again, the fight goes on where it was, ends with its result, and the player walks home as
// after any fight.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "ClientProcess.h"

namespace {

using namespace client_process;

// The campaign fight of tools/devserver/scripts/campaign-fight.txt, with the outage: the
// overlay is waited for and photographed, then the fight is followed to its result.
constexpr const char* kScript = R"(wait-scene HomeGame
wait 60
tap 1170 660
wait-screen Adventure
wait 10
tap 310 240
wait-screen Campaign
wait 20
tap 860 630
wait 10
tap 1140 630
wait-screen BattleSetUp
wait 30
tap 206 640
wait 10
tap 1170 640
wait 200
screenshot puzzle-turn
tap 1190 630
wait-object WithoutInternet 3600
wait 10
screenshot offline
wait-screen SR_Scene 7200
wait 180
screenshot result
tap 640 680
wait 60
screenshot map-after
tap 80 40
wait 30
tap 1170 660
wait-screen HomeGame
wait 60
screenshot home-after
)";

// How long the server stays away: long enough for the overlay to show and a try to fail.
constexpr auto kOutage = std::chrono::seconds(4);

class FightReconnectEndToEnd : public ScenarioScriptTest {
protected:
    void SetUp() override { startScenario("campaign.json"); }
};

TEST_F(FightReconnectEndToEnd, TheServerStoppedMidFightIsReachedAgainAndTheFightEndsWithItsResult) {
    bool stopped = false;
    bool restarted = false;
    std::string restartError;
    // The outage starts when the first move of the fight reaches the server.
    std::thread outage([&] {
        if (!server->waitForRequest("fighting", 23001, std::chrono::seconds(120))) return;
        server->stop();
        stopped = true;
        std::this_thread::sleep_for(kOutage);
        // The ports may stay taken a moment after the client's connections closed.
        for (int attempt = 0; attempt < 60 && !restarted; ++attempt) {
            restarted = server->restart(&restartError);
            if (!restarted) std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }
    });
    const Outcome run = play(kScript);
    outage.join();
    ASSERT_TRUE(stopped) << run.output;
    ASSERT_TRUE(restarted) << "restart: " << restartError;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("quorlith: input script done"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("quorlith: screen open: SR_Scene"), std::string::npos);

    // A fresh login, then the re-login after the outage, which resumed the fight.
    const auto logins = server->logins();
    ASSERT_GE(logins.size(), 2u) << run.output;
    EXPECT_EQ(logins.front().params.getByte("action"), 0);
    EXPECT_EQ(logins.back().params.getByte("action"), 1);
    EXPECT_EQ(sent("hero", 16018).size(), 1u) << "the fight was not traded for a new setup";
    EXPECT_GE(sent("fighting", 23001).size(), 3u) << run.output;

    const ShotSet shots(folder / "screens", {"puzzle-turn", "offline", "result", "home-after"});
    EXPECT_TRUE(shots.incomplete().empty());
    const Box wholeScreen{0, 0, 1280, 720};
    EXPECT_GT(changedPixels(shots("puzzle-turn"), shots("offline"), wholeScreen), 100000)
        << "the overlay over the fight";
    EXPECT_GT(changedPixels(shots("offline"), shots("result"), wholeScreen), 100000)
        << "the result";
}

}  // namespace
