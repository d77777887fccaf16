// The client binary driven by an input script through the first minutes of a new player on
// the first server, against the in-process local server: the referral panel, the story
// (skipped), the naming with the display-name reply, with a screenshot at each step. The
// progress saves (user 1021) are checked against the server's request log.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientProcess.h"

namespace {

using namespace client_process;

// Coordinates read off the screenshots (1280 x 720, from the top left).
constexpr const char* kFirstMinutes =
    R"(# A new player: referral, story, naming.
wait-scene HomeGame
wait 90
screenshot referral
tap 640 500             # the referral panel's "Skip"
wait 150                # the story opens and shows its page after 1.5 s
screenshot story
tap 1180 50             # the story's "Skip"
wait 60
screenshot naming-1
tap 1140 640            # "Next"
wait 20
screenshot naming-2
tap 640 190             # the name field
text Rook7
tap 640 295             # "OK": the display-name request
wait 40
screenshot named
tap 1140 640            # "Next"
wait 20
screenshot naming-3
tap 1140 640            # "Next": the naming is over
wait 60
screenshot after-naming
)";

class TutorialEndToEnd : public ScenarioScriptTest {
protected:
    void SetUp() override { startScenario("tutorial.json"); }

    /// The stages of the progress saves, in the order sent.
    std::vector<std::string> savedStages() const {
        std::vector<std::string> stages;
        for (const auto& request : server->requests()) {
            if (request.extension == "user" && request.cmdid == 1021)
                stages.push_back(request.params.getText("stage"));
        }
        return stages;
    }
};

TEST_F(TutorialEndToEnd, ANewPlayerPassesTheReferralTheStoryAndTheNaming) {
    const Outcome run = play(kFirstMinutes);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("quorlith: input script done"), std::string::npos) << run.output;

    int renames = 0;
    for (const auto& request : server->requests()) {
        if (request.extension != "user" || request.cmdid != 1004) continue;
        ++renames;
        EXPECT_EQ(request.params.getText("dName"), "Rook7");
    }
    EXPECT_EQ(renames, 1);

    const std::vector<std::string> stages = savedStages();
    const std::vector<std::string> expected = {"1,-1,0,1", "2,-1,0,1", "0,1,0,1", "0,1,0,2",
                                               "0,1,0,3",  "0,1,0,4",  "0,2,0,1"};
    std::size_t next = 0;
    for (const std::string& stage : stages)
        if (next < expected.size() && stage == expected[next]) ++next;
    EXPECT_EQ(next, expected.size())
        << "saves in order; sent: " << ::testing::PrintToString(stages);

    const std::filesystem::path screens = folder / "screens";
    const auto referral = shotImage(screens, "referral");
    const auto story = shotImage(screens, "story");
    const auto naming = shotImage(screens, "naming-1");
    const auto nameBox = shotImage(screens, "naming-2");
    const auto named = shotImage(screens, "named");
    for (const auto* image : {&referral, &story, &naming, &nameBox, &named})
        ASSERT_EQ(image->rgba.size(), 1280u * 720u * 4u);
    const Box wholeScreen{0, 0, 1280, 720};
    const Box nameField{320, 120, 640, 240};
    EXPECT_GT(changedPixels(referral, story, wholeScreen), 200000) << "the story covers all";
    EXPECT_GT(changedPixels(story, naming, wholeScreen), 200000) << "the story goes";
    EXPECT_GT(changedPixels(naming, nameBox, nameField), 10000) << "the name box opens";
    EXPECT_GT(changedPixels(nameBox, named, nameField), 100) << "the typed name";
}

}  // namespace
