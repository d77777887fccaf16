// The client binary against the in-process local server with the ascension scenario, tapped
// through with the input script: the hero menu from the town, the ascension screen, a target
// and its material, ascend (16012), the result panel, the reward popup, then smart ascension
// (16033) of the other pair; and the menu's garden entry. A screenshot at each step.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ClientProcess.h"

namespace {

using namespace client_process;

// Coordinates read off the screenshots (1280 x 720, from the top left).
constexpr const char* kAscensionTour = R"(# Menu, ascension, smart ascension.
wait-scene HomeGame
wait 60
screenshot home
tap 310 440             # the town's hero menu
wait 20
screenshot menu
tap 840 360             # "Ascension"
wait 10
screenshot menu-ascension
tap 640 625             # the panel's "Enter"
wait-screen Ascension
wait 20
screenshot ascension
tap 715 155             # the first card: the level-9 H001, the target
wait 20
screenshot target
tap 835 155             # the second card now: the other H001, its material
wait 20
screenshot material
tap 190 650             # "Ascend"
wait 20
screenshot result
wait 300
screenshot result-done
tap 640 670             # the panel's "Confirm"
wait 60
screenshot reward
tap 40 700              # the reward popup's dimmer closes it
wait 20
screenshot after-reward
tap 430 650             # "Smart ascension"
wait 20
screenshot smart-plan
tap 760 670             # the plan's "Confirm"
wait 60
screenshot smart-reward
)";

// Takes the same hero menu as the ascension tour but picks its garden entry. No wait-screen
// follows "Enter", so the fixed wait of 60 has to cover the garden's opening before the shot.
constexpr const char* kGardenEntry = R"(# The menu's garden entry.
wait-scene HomeGame
wait 60
tap 310 440             # the town's hero menu
wait 20
tap 440 360             # "Blessing garden"
wait 10
screenshot menu-garden
tap 640 625             # the panel's "Enter"
wait 60
screenshot garden
)";

class AscensionEndToEnd : public ScenarioScriptTest {
protected:
    void SetUp() override { startScenario("ascension.json"); }
    // Copies the logged requests whose extension is "hero" and whose command matches, in the order
    // of the server's log, so tests can check both their number and their parameters.
    std::vector<devserver::ReceivedRequest> heroRequests(int cmdid) const {
        std::vector<devserver::ReceivedRequest> found;
        for (const auto& request : server->requests())
            if (request.extension == "hero" && request.cmdid == cmdid) found.push_back(request);
        return found;
    }
};

TEST_F(AscensionEndToEnd, MenuAscensionResultRewardThenSmartAscension) {
    const Outcome run = play(kAscensionTour);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("quorlith: input script done"), std::string::npos) << run.output;
    // None of these texts may occur in the client's output; finding one fails the test with that
    // text and the whole output.
    for (const char* own : {"ascension:", "ascension reply", "ascension result", "hero card:"})
        EXPECT_EQ(run.output.find(own), std::string::npos) << own << "\n" << run.output;

    const auto single = heroRequests(16012);
    // The tour taps "Ascend" once, so exactly one request is expected. The assert also guards
    // single[0] below, since an empty vector has no first element.
    ASSERT_EQ(single.size(), 1u) << run.output;
    EXPECT_EQ(single[0].params.getText("hashH"), "asc-target");
    EXPECT_EQ(single[0].params.getTextArray("fission"), (std::vector<std::string>{"asc-material"}));
    const auto smart = heroRequests(16033);
    ASSERT_EQ(smart.size(), 1u) << run.output;
    const engine::ParamArray& plan = smart[0].params.getArray("list");
    ASSERT_EQ(plan.size(), 1u) << "the ascended target is star 2 and takes no part";
    EXPECT_EQ(plan.getObject(0).getText("hashH"), "smart-target");
    EXPECT_EQ(plan.getObject(0).getTextArray("fission"),
              (std::vector<std::string>{"smart-material"}));

    const std::filesystem::path screens = folder / "screens";
    const char* labels[] = {"home",   "menu",         "menu-ascension", "ascension",
                            "target", "material",     "result",         "result-done",
                            "reward", "after-reward", "smart-plan",     "smart-reward"};
    // Kept in the order of labels, so shots[i] is the screen of labels[i]; the index pairs below
    // rely on that order, and a new label in the middle would shift them.
    std::vector<engine::render::PixelImage> shots;
    for (const char* label : labels) {
        shots.push_back(shotImage(screens, label));
        // 1280 x 720 pixels at 4 bytes make 3,686,400 bytes; a shot of another size stops the test
        // here, before pixels are compared.
        ASSERT_EQ(shots.back().rgba.size(), 1280u * 720u * 4u) << label;
    }
    const Box wholeScreen{0, 0, 1280, 720};
    // Columns 20 to 579 and rows 440 to 599, 89,600 pixels, so a change elsewhere on the screen
    // cannot satisfy the check of the pending row.
    const Box pending{20, 440, 560, 160};
    // Starts at 1 because each shot is compared with the one before it. More than 50 changed
    // pixels is a low bar that only shows the step did something; the checks after the loop ask
    // for more at the larger changes.
    for (std::size_t i = 1; i < shots.size(); ++i)
        EXPECT_GT(changedPixels(shots[i - 1], shots[i], wholeScreen), 50) << labels[i];
    EXPECT_GT(changedPixels(shots[0], shots[1], wholeScreen), 200000) << "the menu opens";
    EXPECT_GT(changedPixels(shots[2], shots[3], wholeScreen), 200000) << "the screen opens";
    EXPECT_GT(changedPixels(shots[3], shots[4], pending), 2000) << "the pending row fills";
    EXPECT_GT(changedPixels(shots[5], shots[6], wholeScreen), 200000) << "the result panel";
}

TEST_F(AscensionEndToEnd, TheMenusGardenEntryOpensTheGarden) {
    const Outcome run = play(kGardenEntry);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("quorlith: input script done"), std::string::npos) << run.output;
    const auto menu = shotImage(folder / "screens", "menu-garden");
    const auto garden = shotImage(folder / "screens", "garden");
    ASSERT_EQ(garden.rgba.size(), 1280u * 720u * 4u);
    // More than 200000 of the 921,600 pixels, over a fifth of the screen, must differ, which a
    // small change within the menu's panel would not reach.
    EXPECT_GT(changedPixels(menu, garden, Box{0, 0, 1280, 720}), 200000) << "the garden opens";
    EXPECT_EQ(heroRequests(16020).size(), 1u) << "the garden asks for its state";
}

}  // namespace
