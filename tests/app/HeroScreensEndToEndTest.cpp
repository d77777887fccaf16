// The client binary against the in-process local server with the hero scenario, tapped through
// with the input script: the roster from the home header, a hero's detail screen, a held
// level-up (one 16003), quick equip (16006) and back, with a screenshot at each step; and a
// run whose 16003 is refused, after which a single tap asks for one level above the restored
// one.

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
constexpr const char* kOpenAndHold = R"(# Roster, detail, a held level-up.
wait-scene HomeGame
wait 60
screenshot home
tap 90 670              # the header's "Heroes"
wait-screen HeroLibrary
wait 10
screenshot roster
tap 90 380              # the first card: the level-5 hero
wait-screen HeroAcademy
wait 10
screenshot detail
drag 690 650 690 650 60 # level-up held about a second
wait 60
screenshot levelled
)";

// Carries on where kOpenAndHold stops, so it relies on the detail screen still being open.
constexpr const char* kEquipAndBack = R"(tap 990 670             # "Quick equip"
wait 30
screenshot equipped
tap 60 40               # "Back"
wait 20
screenshot back-to-roster
)";

// Also follows kOpenAndHold on the detail screen. It presses the same point as the held drag, but
// as a tap, so it should raise the level by one step.
constexpr const char* kTapAfterRefusal = R"(tap 690 650             # one level-up tap
wait 60
screenshot tapped
)";

// Each test calls startServer first, because play and heroRequests both dereference the server it
// creates.
class HeroScreensEndToEnd : public ::testing::Test {
protected:
    // An ASSERT leaves only this function, not the test that called it, so callers check
    // HasFatalFailure before going on.
    void startServer(bool refuseFirstLevelUp) {
        const std::filesystem::path source = QUORLITH_SOURCE_DIR;
        std::string error;
        auto scenario =
            devserver::loadScenarioFile(source / "tools/devserver/scenarios/heroes.json", &error);
        ASSERT_TRUE(scenario) << error;
        if (refuseFirstLevelUp) {
            // The scripted reply goes in front of the scenario's own steps, so the first 16003
            // gets it and a later one falls to the steps that were there before. This has to
            // happen before the scenario is moved into the server.
            auto& levelUp = scenario->replies[{"hero", 16003}].steps;
            levelUp.insert(levelUp.begin(),
                           devserver::ScriptedStep{.replyJson = R"({"ec:short": 5})"});
        }
        const auto key = devserver::loadLoginCipherKey(source / "config/cipher.json", &error);
        ASSERT_TRUE(key) << error;
        server = std::make_unique<devserver::DevServer>(std::move(*scenario),
                                                        devserver::DevServerDef{.cipherKey = *key});
        ASSERT_TRUE(server->start(&error)) << error;
    }
    // Writes the script to the temporary folder, then runs the client with it. The stream is a
    // temporary that closes at once, so the client reads a complete file.
    Outcome play(const std::string& script) {
        auto arguments = headlessArguments(folder);
        const std::string path = (folder / "script.txt").string();
        std::ofstream(path) << script;
        arguments.insert(arguments.end(), {"--server", serverArgument(*server), "--seconds", "120",
                                           "--input-script", path});
        return runClient(arguments);
    }
    // Copies the matching requests in the order the server lists them, so index 0 is the earliest
    // in that list.
    std::vector<devserver::ReceivedRequest> heroRequests(int cmdid) const {
        std::vector<devserver::ReceivedRequest> found;
        for (const auto& request : server->requests())
            if (request.extension == "hero" && request.cmdid == cmdid) found.push_back(request);
        return found;
    }

    // Members are destroyed in reverse order, so the server goes before the folder does.
    testing_support::ScopedTempFolder folder;
    std::unique_ptr<devserver::DevServer> server;
};

TEST_F(HeroScreensEndToEnd, RosterDetailHeldLevelUpQuickEquipAndBack) {
    startServer(false);
    // Without this the test would carry on after a failed start, and play could dereference a null
    // server.
    if (HasFatalFailure()) return;
    // Each script part ends with a newline, so joining them keeps one step per line.
    const Outcome run = play(std::string(kOpenAndHold) + kEquipAndBack);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("quorlith: input script done"), std::string::npos) << run.output;
    // The sample content lacks most sprites and sounds; the screens' own errors must not show.
    for (const char* own : {"hero detail:", "hero bag table", "hero_bag_size", "hero card:"})
        EXPECT_EQ(run.output.find(own), std::string::npos) << own;
    // The detail is opened before any fight, and still finds its hero's model.
    EXPECT_EQ(run.output.find("prefabs\\hero\\"), std::string::npos) << run.output;

    const auto levelUps = heroRequests(16003);
    ASSERT_EQ(levelUps.size(), 1u) << "one request for the whole hold";
    EXPECT_EQ(levelUps[0].params.getText("hashHero"), "dev-hero-1");
    // The hero starts at level 5. How many levels the hold gains is left open, so only a lower
    // bound is checked.
    EXPECT_GT(levelUps[0].params.getShort("level"), 5);
    const auto quick = heroRequests(16006);
    ASSERT_EQ(quick.size(), 1u);
    EXPECT_EQ(quick[0].params.getText("hash"), "dev-hero-1");
    // Vectors compare element by element, so the order of the two items matters as well.
    EXPECT_EQ(quick[0].params.getTextArray("equip"), (std::vector<std::string>{"bag-4", "bag-5"}));

    const std::filesystem::path screens = folder / "screens";
    const auto home = shotImage(screens, "home");
    const auto roster = shotImage(screens, "roster");
    const auto detail = shotImage(screens, "detail");
    const auto levelled = shotImage(screens, "levelled");
    const auto equipped = shotImage(screens, "equipped");
    const auto back = shotImage(screens, "back-to-roster");
    for (const auto* image : {&home, &roster, &detail, &levelled, &equipped, &back})
        ASSERT_EQ(image->rgba.size(), 1280u * 720u * 4u);
    const Box wholeScreen{0, 0, 1280, 720};
    // A box is x, y, width and height: this one covers x 510 to 870 and y 100 to 500, and the
    // slots box covers x 900 to 1280 and y 90 to 650.
    const Box stats{510, 100, 360, 400};
    const Box slots{900, 90, 380, 560};
    // The screen has 1280 x 720 = 921600 pixels, so a change of screen must alter more than about
    // a fifth of them. Changes within one screen use a smaller box and a far lower threshold.
    EXPECT_GT(changedPixels(home, roster, wholeScreen), 200000) << "the heroes button";
    EXPECT_GT(changedPixels(roster, detail, wholeScreen), 200000) << "the card tap";
    EXPECT_GT(changedPixels(detail, levelled, stats), 100) << "the held level-up";
    EXPECT_GT(changedPixels(levelled, equipped, slots), 1000) << "quick equip";
    EXPECT_GT(changedPixels(equipped, back, wholeScreen), 200000) << "back to the roster";
}

// The hold raises the level on the client and sends one request, which is refused. The later tap
// then shows through its own request which level the client went back to.
TEST_F(HeroScreensEndToEnd, ARefusedLevelUpPutsTheConfirmedLevelBack) {
    startServer(true);
    if (HasFatalFailure()) return;
    const Outcome run = play(std::string(kOpenAndHold) + kTapAfterRefusal);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("quorlith: input script done"), std::string::npos) << run.output;

    const auto levelUps = heroRequests(16003);
    ASSERT_EQ(levelUps.size(), 2u);
    // Above 6 means the hold gained at least two levels, so the 6 expected next cannot come from
    // simply repeating the first request.
    EXPECT_GT(levelUps[0].params.getShort("level"), 6) << "the hold raised several levels";
    // Had the client kept the raised level, say 9, the tap would have asked for 10.
    EXPECT_EQ(levelUps[1].params.getShort("level"), 6) << "one above the restored level 5";

    const std::filesystem::path screens = folder / "screens";
    const auto levelled = shotImage(screens, "levelled");
    const auto tapped = shotImage(screens, "tapped");
    ASSERT_EQ(levelled.rgba.size(), 1280u * 720u * 4u);
    ASSERT_EQ(tapped.rgba.size(), 1280u * 720u * 4u);
}

}  // namespace
