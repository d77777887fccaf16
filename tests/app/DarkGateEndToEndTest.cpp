// The client binary against the in-process local server with the dark gate scenario: the
// adventure map's expedition entry, the event cards, the Dark Realm's raid with its ranking
// and history popups, the challenge through the battle setup into the fight, and a status
// push that ends the event while the fight runs. Screenshots of each step.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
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
tap 580 540             # the map's expedition button: asks for the events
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
tap 1190 630            # "AUTO"
wait 1800
screenshot result
tap 1160 660            # "Confirm": back to the cards
wait 60
screenshot card-list
wait 600                # the status push ends the Dark Realm
screenshot locked
)";

constexpr const char* kEventEnded = R"({"cmdid": 65001, "ec:short": 0, "events": [
    {"id": 0, "status": 1, "time": 0, "boss_id": "MB001"},
    {"id": 1, "status": 2, "time": 72000, "boss_id": "MB001"}]})";

class DarkGateEndToEnd : public ScenarioScriptTest {
protected:
    void SetUp() override { startScenario("darkgate.json"); }

    /// The dark gate commands sent, from the `from`-th request of the run on.
    std::vector<std::int32_t> darkGateCommands(std::size_t from = 0) const {
        const auto received = server->requests();
        std::vector<std::int32_t> seen;
        for (std::size_t i = from; i < received.size(); ++i)
            if (received[i].extension == "dark_gate") seen.push_back(received[i].cmdid);
        return seen;
    }
    void keepShots() const {
        if (const char* keep = std::getenv("DARKGATE_SHOTS"))
            std::filesystem::copy(folder / "screens", keep,
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::overwrite_existing);
    }
    /// Polls the screenshot folder until the script has taken `label`.
    bool waitForShot(const std::string& label, std::chrono::seconds limit) const {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!hasShot(screenshotNames(folder / "screens"), label)) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return true;
    }
};

TEST_F(DarkGateEndToEnd, TheRaidsChallengeIsFoughtToItsResultAndTheEndOfTheEventLocksItsCard) {
    Outcome run;
    std::thread client([&] { run = play(kDarkGateRun); });
    // The event ends once the cards are back after the fight: the raid's scene is still on top,
    // so the closed event reloads the home, whose expedition asks for the events again.
    const bool back = waitForShot("card-list", std::chrono::seconds(150));
    const std::size_t beforePush = server->requests().size();
    if (back) server->push("dark_gate", kEventEnded);
    client.join();
    keepShots();
    ASSERT_TRUE(back) << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("quorlith: input script done"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("quorlith: screen open: Expedition"), std::string::npos);
    for (const char* shot :
         {"adventure", "expedition", "raid", "ranking-solo", "ranking-alliance", "rewards",
          "history", "setup", "versus", "fight", "CompleteBR", "result", "locked"})
        EXPECT_TRUE(hasShot(screenshotNames(folder / "screens"), shot)) << shot;

    const std::vector<std::int32_t> all = darkGateCommands();
    const std::vector<std::int32_t> commands(
        all.begin(), all.end() - static_cast<std::ptrdiff_t>(darkGateCommands(beforePush).size()));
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
    EXPECT_EQ(std::count(commands.begin(), commands.end(), 65000), 1) << "no 65000 on reopening";
    // The push refreshes the cards under the raid's scene: the counting Endless Night card asks
    // for the raid's attempts, the closed Dark Realm reloads the home, whose expedition asks for
    // the events again.
    EXPECT_EQ(darkGateCommands(beforePush), (std::vector<std::int32_t>{65002, 65000}));
    bool setupAsked = false;
    for (const auto& request : server->requests()) {
        if (request.extension == "hero" && request.cmdid == 16018)
            setupAsked = request.params.getText("type") == "5";
        if (request.extension == "dark_gate" && request.cmdid == 65004) {
            EXPECT_FALSE(request.params.getArray("team").empty());
        }
    }
    EXPECT_TRUE(setupAsked) << "the setup is asked for the dark gate (5)";
    const auto received = server->requests();
    const auto moves = std::count_if(received.begin(), received.end(), [](const auto& request) {
        return request.extension == "fighting" && request.cmdid == 23001;
    });
    EXPECT_EQ(moves, 3) << "automatic play makes every move of the fight";

    // The completion panel replaced the fight; its confirm brought the cards back, and after the
    // push the Dark Realm's open card is a locked one.
    const auto fight = shotImage(folder / "screens", "fight");
    const auto result = shotImage(folder / "screens", "result");
    const auto cards = shotImage(folder / "screens", "card-list");
    const auto locked = shotImage(folder / "screens", "locked");
    ASSERT_GT(fight.width, 0);
    const Box wholeScreen{0, 0, fight.width, fight.height};
    EXPECT_GT(changedPixels(fight, result, wholeScreen), 100000) << "the completion panel";
    EXPECT_GT(changedPixels(result, cards, wholeScreen), 100000) << "the cards again";
    const Box darkRealmCard{190, 120, 430, 480};
    EXPECT_GT(changedPixels(cards, locked, darkRealmCard), 10000) << "the locked card";
}

}  // namespace
