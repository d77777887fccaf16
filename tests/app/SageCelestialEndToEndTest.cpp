// The client binary against the in-process local server with the sage scenario, tapped
// through with the input script: the town's sage academy (24000), its skill tree (24007), a
// node and one study step (24008), back to town, the celestial screen (27001), the other
// beast's card (27000) and a change of the beast in use (27002). A screenshot at each step.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ClientProcess.h"

namespace {

using namespace client_process;

// Coordinates read off the screenshots (1280 x 720, from the top left).
constexpr const char* kSageTour = R"(# Academy, a study step, celestial screen, a change of beast.
wait-scene HomeGame
wait 60
screenshot home
tap 580 540             # the town's "Sage Academy"
wait-screen SageAcademy
wait 20
screenshot academy
tap 110 675             # "Skill tree"
wait 30
screenshot tree
tap 250 210             # node SS0002
wait 10
screenshot node
tap 550 620             # "Level up"
wait 10
screenshot studied
tap 1100 400            # outside the panel: it closes
wait 10
screenshot closed
tap 60 40               # back
wait 20
screenshot town
tap 310 540             # the town's "Celestial Beasts"
wait-screen Celestial
wait 20
screenshot celestial
tap 330 150             # the card of CEL001
wait 20
screenshot other-beast
tap 1030 660            # "Select"
wait 10
screenshot confirm
tap 490 480             # the dialog's "Confirm"
wait 20
screenshot changed
)";

class SageCelestialEndToEnd : public ScenarioScriptTest {
protected:
    void SetUp() override { startScenario("sage.json"); }
    std::vector<devserver::ReceivedRequest> sentTo(const char* extension, int cmdid) const {
        std::vector<devserver::ReceivedRequest> found;
        for (const auto& request : server->requests())
            if (request.extension == extension && request.cmdid == cmdid) found.push_back(request);
        return found;
    }
};

TEST_F(SageCelestialEndToEnd, AcademyStudyStepCelestialScreenAndAChangeOfBeast) {
    const Outcome run = play(kSageTour);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("quorlith: input script done"), std::string::npos) << run.output;
    // Missing art and music are logged by their loaders; the sage and celestial code logs none.
    for (const std::string& line : unexpectedErrors(run.output))
        for (const char* own : {"sage", "mage reply", "celestial", "skill tree"})
            EXPECT_EQ(line.find(own), std::string::npos) << line;

    EXPECT_EQ(sentTo("mage", 24000).size(), 1u) << run.output;
    EXPECT_GE(sentTo("mage", 24007).size(), 1u) << run.output;
    const auto study = sentTo("mage", 24008);
    ASSERT_EQ(study.size(), 1u) << run.output;
    EXPECT_EQ(study[0].params.getText("id"), "SS0002");
    EXPECT_EQ(sentTo("celestial", 27001).size(), 1u) << run.output;
    const auto info = sentTo("celestial", 27000);
    ASSERT_EQ(info.size(), 1u) << run.output;
    EXPECT_EQ(info[0].params.getText("id"), "CEL001");
    const auto change = sentTo("celestial", 27002);
    ASSERT_EQ(change.size(), 1u) << run.output;
    EXPECT_EQ(change[0].params.getText("id"), "CEL001");

    const std::filesystem::path screens = folder / "screens";
    const char* labels[] = {"home", "academy",   "tree",        "node",    "studied", "closed",
                            "town", "celestial", "other-beast", "confirm", "changed"};
    std::vector<engine::render::PixelImage> shots;
    for (const char* label : labels) {
        shots.push_back(shotImage(screens, label));
        ASSERT_EQ(shots.back().rgba.size(), 1280u * 720u * 4u) << label;
    }
    const Box wholeScreen{0, 0, 1280, 720};
    EXPECT_GT(changedPixels(shots[0], shots[1], wholeScreen), 200000) << "the academy opens";
    EXPECT_GT(changedPixels(shots[2], shots[3], wholeScreen), 2000) << "the node panel opens";
    EXPECT_GT(changedPixels(shots[3], shots[4], wholeScreen), 50) << "the level goes up";
    EXPECT_GT(changedPixels(shots[4], shots[5], wholeScreen), 2000) << "the panel closes";
    EXPECT_GT(changedPixels(shots[5], shots[6], wholeScreen), 200000) << "back in town";
    EXPECT_GT(changedPixels(shots[6], shots[7], wholeScreen), 200000) << "the celestial screen";
    EXPECT_GT(changedPixels(shots[7], shots[8], wholeScreen), 500) << "the other beast shows";
    EXPECT_GT(changedPixels(shots[8], shots[9], wholeScreen), 2000) << "the confirmation";
    EXPECT_GT(changedPixels(shots[9], shots[10], wholeScreen), 500) << "the change applies";
}

}  // namespace
