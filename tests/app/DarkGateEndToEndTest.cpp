// The client binary against the in-process local server with the dark gate scenario: the
// adventure map's expedition entry, the event cards, the Dark Realm's raid with its ranking
// and history popups, the challenge through the battle setup into the fight, and a status
// push that ends the event while the fight runs. Screenshots of each step.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "ClientProcess.h"

namespace {

using namespace client_process;

// Coordinates read off the screenshots (1280 x 720, from the top left).
constexpr const char* kDarkGateRun =
    R"(# The hub, the expedition, the raid and its popups, the challenge and the fight.
wait-scene HomeGame
wait 60
tap 1170 660            # "Adventure"
wait-screen Adventure
wait 10
screenshot adventure
tap 1140 340            # the map's expedition button: asks for the events
wait-screen Expedition
wait 20
screenshot expedition
tap 410 360             # the Dark Realm's card: the raid, which asks for its attempts
wait 20
screenshot raid
tap 960 660             # "Leader": the rankings
wait 20
screenshot ranking-solo
tap 740 124             # the alliance tab
wait 10
screenshot ranking-alliance
tap 950 70              # close
wait 5
tap 760 660             # "Rewards": the reward tiers and the own entries
wait 20
screenshot rewards
tap 950 70              # close
wait 5
tap 1160 560            # "History"
wait 20
screenshot history
tap 1050 230            # close
wait 5
tap 1160 660            # "Challenge": the battle setup
wait 60
screenshot setup
tap 206 640             # the second hero's cell joins the saved one
wait 10
tap 1170 640            # "FIGHT": the challenge, answered by the join
wait 20
screenshot versus
wait 200
screenshot fight
wait 30
)";

constexpr const char* kEventEnded = R"({"cmdid": 65001, "ec:short": 0, "events": [
    {"id": 0, "status": 1, "time": 0, "boss_id": "MBS1000"},
    {"id": 1, "status": 2, "time": 72000, "boss_id": "MBS1000"}]})";

class DarkGateEndToEnd : public ScenarioScriptTest {
protected:
    void SetUp() override { startScenario("darkgate.json"); }

    std::vector<std::int32_t> darkGateCommands() const {
        std::vector<std::int32_t> seen;
        for (const auto& request : server->requests())
            if (request.extension == "dark_gate") seen.push_back(request.cmdid);
        return seen;
    }
};

TEST_F(DarkGateEndToEnd, TheRaidIsReachedFromTheHubAndItsChallengeStartsTheFight) {
    Outcome run;
    std::thread client([&] { run = play(kDarkGateRun); });
    // The event ends once the fight has begun: the push refreshes the cards.
    const bool fought =
        server->waitForRequest("dark_gate", 65004, std::chrono::seconds(100)).has_value();
    if (fought) server->push("dark_gate", kEventEnded);
    client.join();
    ASSERT_TRUE(fought);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("quorlith: input script done"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("quorlith: screen open: Expedition"), std::string::npos);
    for (const char* shot : {"adventure", "expedition", "raid", "ranking-solo", "ranking-alliance",
                             "rewards", "history", "setup", "versus", "fight"})
        EXPECT_TRUE(hasShot(screenshotNames(folder / "screens"), shot)) << shot;

    const std::vector<std::int32_t> commands = darkGateCommands();
    const auto position = [&commands](std::int32_t cmdid) {
        return std::find(commands.begin(), commands.end(), cmdid) - commands.begin();
    };
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.front(), 65000) << "the expedition asks for its events";
    EXPECT_LT(position(65000), position(65002)) << "the raid asks for its attempts";
    EXPECT_LT(position(65002), position(65003));
    EXPECT_LT(position(65003), position(65005));
    EXPECT_LT(position(65005), position(65010));
    EXPECT_LT(position(65010), position(65004)) << "the challenge comes last";
    EXPECT_EQ(std::count(commands.begin(), commands.end(), 65000), 1);
    bool setupAsked = false;
    for (const auto& request : server->requests()) {
        if (request.extension == "hero" && request.cmdid == 16018)
            setupAsked = request.params.getText("type") == "5";
        if (request.extension == "dark_gate" && request.cmdid == 65004)
            EXPECT_FALSE(request.params.getArray("team").empty());
    }
    EXPECT_TRUE(setupAsked) << "the setup is asked for the dark gate (5)";
}

}  // namespace
