// The client binary against the in-process local server: the currency list gives summon
// scrolls, so the home's tavern button shows its badge after the login; a visit to the bag
// brings a money push that spends them, and back on the home the badge is gone. A screenshot
// at each step.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ClientProcess.h"
#include "devserver/Scenario.h"
#include "support/ScopedTempFolder.h"

namespace {

using namespace client_process;

// Coordinates read off the screenshots (1280 x 720, from the top left).
constexpr const char* kTavernTour =
    R"(# The tavern badge lit by the scrolls, then cleared by a money push.
wait-scene HomeGame
wait 60
screenshot home-lit
tap 1200 492            # the header's "Bag"
wait-screen Inventory
wait 30
screenshot bag
tap 1180 66             # the bag's close button
wait 30
screenshot home-cleared
)";

// The normal summon scrolls and friendship scrolls the currency list holds, and the push
// that spends them, sent when the bag asks for the campaign station.
constexpr const char* kMoneyList = R"({"ec:short": 0, "list": [
    {"id": "MON1000", "amount:long": 300}, {"id": "MON1001", "amount:long": 5000},
    {"id": "MON1008", "amount:long": 3}, {"id": "MON1009", "amount:long": 40}]})";
constexpr const char* kSpendPush = R"({"cmdid": 1011, "ec:short": 0, "cmoney": [
    {"mType": "MON1008", "money:long": 0}, {"mType": "MON1009", "money:long": 5}]})";

// The tavern button's badge (the button's top right corner).
constexpr Box kTavernBadge{392, 190, 22, 22};

class ClientTavernBadgeScript : public ScenarioScriptTest {
protected:
    void SetUp() override {
        startScenario("bag.json");
        if (HasFatalFailure()) return;
        ASSERT_TRUE(server->setReply("bag", 20020, kMoneyList));
        ASSERT_TRUE(server->setScript(
            "campaign", 22001,
            {.steps = {devserver::ScriptedStep{.pushes = {{"bag", kSpendPush}}}}}));
    }
};

TEST_F(ClientTavernBadgeScript, TheTavernBadgeLightsAfterLoginAndClearsAfterTheMoneyPush) {
    const Outcome run = play(kTavernTour);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("quorlith: input script done"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("quorlith: screen open: Inventory"), std::string::npos);

    const std::filesystem::path screens = folder / "screens";
    const auto lit = shotImage(screens, "home-lit");
    const auto bag = shotImage(screens, "bag");
    const auto cleared = shotImage(screens, "home-cleared");
    for (const auto* image : {&lit, &bag, &cleared})
        ASSERT_EQ(image->rgba.size(), 1280u * 720u * 4u);
    const Box wholeScreen{0, 0, 1280, 720};
    EXPECT_GT(changedPixels(lit, bag, wholeScreen), 200000) << "the bag opened";
    EXPECT_GT(changedPixels(lit, cleared, kTavernBadge), 300) << "the badge went out";
    EXPECT_LT(changedPixels(lit, cleared, Box{0, 300, 1280, 420}), 100)
        << "nothing else of the home town changed";
}

}  // namespace
