// The client binary driven by an input script through the blacksmith against the in-process
// local server with the blacksmith scenario: the hub, the armory, a craft, a smart craft, the
// gem works and a fusion, with a screenshot after each step and each reply.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ClientProcess.h"
#include "devserver/Scenario.h"
#include "support/ScopedTempFolder.h"

namespace {

using namespace client_process;

// Coordinates read off the screenshots (1280 x 720, from the top left).
constexpr const char* kBlacksmithTour =
    R"(# The hub, an armory craft and a smart craft, a gem fusion.
wait-scene HomeGame
wait 60
screenshot home
tap 880 440             # the town's "Blacksmith"
wait 10
screenshot hub
tap 440 360             # "Armory"
wait-screen Armory
wait 10
screenshot armory
tap 95 145              # the first stack (eq-1, 6 units), five times
wait 2
tap 95 145
wait 2
tap 95 145
wait 2
tap 95 145
wait 2
tap 95 145
wait 5
screenshot armory-chosen
tap 835 580             # "Craft"
wait 20
screenshot armory-crafting
wait 150
screenshot armory-crafted
tap 1085 580            # "Smart Craft"
wait 10
screenshot smart-plan
tap 820 630             # the plan's "Confirm"
wait 20
screenshot smart-reward
tap 40 700              # the reward panel's dimmer closes it
wait 10
tap 1060 76             # the plan's "Cancel"
wait 10
screenshot armory-after-smart
tap 90 670              # "Back"
wait 10
screenshot hub-again
tap 840 360             # "Gem Works"
wait-screen GemWork
wait 10
screenshot gem-works
tap 95 145              # the first stack (gem-a, 4 of level 1)
wait 5
screenshot gem-chosen
tap 760 570             # "Confirm"
wait 30
screenshot gem-fused
tap 90 670              # "Back"
wait 10
screenshot hub-last
tap 640 620             # the hub's "Back"
wait 10
screenshot home-last
)";

class ClientBlacksmithScript : public ScenarioScriptTest {
protected:
    void SetUp() override { startScenario("blacksmith.json"); }

    /// The "list" of every request of that bag command, in order.
    std::vector<std::string> bagLists(int cmdid) const {
        std::vector<std::string> lists;
        for (const auto& request : server->requests())
            if (request.extension == "bag" && request.cmdid == cmdid)
                lists.push_back(request.params.toJson());
        return lists;
    }
};

TEST_F(ClientBlacksmithScript, TheArmoryCraftsTwiceAndTheGemWorksFusesFromTheHub) {
    const Outcome run = play(kBlacksmithTour);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("quorlith: input script done"), std::string::npos) << run.output;
    // The sample content ships no item or gem sprites: their lookups are the only errors.
    for (const std::string& line : unexpectedErrors(run.output))
        EXPECT_NE(line.find("dicsPADLAbel ERROR"), std::string::npos) << line;

    const auto crafts = bagLists(20011);
    ASSERT_EQ(crafts.size(), 1u) << run.output;
    EXPECT_NE(crafts[0].find(R"({"hash":"eq-1","count":5})"), std::string::npos) << crafts[0];
    const auto smart = bagLists(20024);
    ASSERT_EQ(smart.size(), 1u);
    // After the craft eq-1 holds 1 unit: with eq-2's 5 that is one craft of 1 + 4.
    EXPECT_NE(smart[0].find(R"([[{"hash":"eq-1","count":1},{"hash":"eq-2","count":4}]])"),
              std::string::npos)
        << smart[0];
    const auto fusions = bagLists(20013);
    ASSERT_EQ(fusions.size(), 1u);
    EXPECT_NE(fusions[0].find(R"("hash":"gem-a")"), std::string::npos) << fusions[0];

    const std::filesystem::path screens = folder / "screens";
    const char* labels[] = {
        "home",           "hub",        "armory",       "armory-chosen",      "armory-crafting",
        "armory-crafted", "smart-plan", "smart-reward", "armory-after-smart", "hub-again",
        "gem-works",      "gem-chosen", "gem-fused",    "hub-last",           "home-last"};
    std::vector<engine::render::PixelImage> shots;
    for (const char* label : labels) {
        shots.push_back(shotImage(screens, label));
        ASSERT_EQ(shots.back().rgba.size(), 1280u * 720u * 4u) << label;
    }
    const Box wholeScreen{0, 0, 1280, 720};
    const Box slots{740, 60, 440, 340};
    const Box boxes{630, 140, 660, 130};
    const Box result{885, 295, 150, 150};
    for (std::size_t i = 1; i < shots.size(); ++i)
        EXPECT_GT(changedPixels(shots[i - 1], shots[i], wholeScreen), 50) << labels[i];
    EXPECT_GT(changedPixels(shots[2], shots[3], boxes), 2000) << "five units in the boxes";
    EXPECT_GT(changedPixels(shots[3], shots[4], result), 2000) << "the crafted item shows";
    EXPECT_GT(changedPixels(shots[9], shots[10], wholeScreen), 200000) << "the gem works opens";
    EXPECT_GT(changedPixels(shots[10], shots[11], slots), 2000) << "the stack fills the slots";
    EXPECT_LT(changedPixels(shots[1], shots[13], wholeScreen), 2000) << "back at the hub";
    EXPECT_LT(changedPixels(shots[0], shots[14], wholeScreen), 2000) << "back in the town";
}

}  // namespace
