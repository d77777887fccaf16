// The client binary against the in-process local server with the monument scenario: from the
// adventure hub to the monument, a stage row of the tower box opens the stage dialog, a tab
// asks for the next stage, its collectable challenge is collected and the reward popup shows.
// Screenshots of each step.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientProcess.h"

namespace {

using namespace client_process;

// Coordinates read off the screenshots (1280 x 720, from the top left).
constexpr const char* kMonumentRun =
    R"(# The hub, the monument, the stage dialog, a tab, the collect and its reward.
wait-scene HomeGame
wait 60
screenshot home
tap 1170 660            # "Adventure"
wait-screen Adventure
wait 10
screenshot adventure
tap 580 420             # the hub's monument button
wait-screen Milestone
wait 30
screenshot monument
tap 1200 250            # the tower box's first stage row, beside its avatar
wait 30
screenshot dialog
tap 770 140             # the dialog's third tab (stage 2)
wait 30
screenshot tab
tap 1036 242            # the first challenge's collect button
wait 40
screenshot reward
)";

class MilestoneEndToEnd : public ScenarioScriptTest {
protected:
    void SetUp() override { startScenario("milestones.json"); }

    std::vector<devserver::ReceivedRequest> sent(std::int32_t cmdid) const {
        std::vector<devserver::ReceivedRequest> found;
        for (const auto& request : server->requests())
            if (request.extension == "wol" && request.cmdid == cmdid) found.push_back(request);
        return found;
    }
};

TEST_F(MilestoneEndToEnd, TheMonumentLeadsFromAStageRowToACollectedReward) {
    const Outcome run = playWithScreenLayout(kMonumentRun);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("quorlith: input script done"), std::string::npos) << run.output;
    const auto names = screenshotNames(folder / "screens");
    for (const char* shot : {"adventure", "monument", "dialog", "tab", "reward"})
        EXPECT_TRUE(hasShot(names, shot)) << shot;

    EXPECT_EQ(sent(63000).size(), 1u) << run.output;
    const auto stages = sent(63001);
    ASSERT_EQ(stages.size(), 2u) << run.output;
    EXPECT_EQ(stages[0].params.getInt("area"), 1);
    EXPECT_EQ(stages[0].params.getInt("stage"), 1);
    EXPECT_EQ(stages[1].params.getInt("stage"), 2);
    const auto collected = sent(63002);
    ASSERT_EQ(collected.size(), 1u) << run.output;
    EXPECT_EQ(collected[0].params.getInt("area"), 1);
    EXPECT_EQ(collected[0].params.getInt("stage"), 2);
    EXPECT_EQ(collected[0].params.getInt("challenge"), 0);

    const auto hub = shotImage(folder / "screens", "adventure");
    const auto monument = shotImage(folder / "screens", "monument");
    const auto dialog = shotImage(folder / "screens", "dialog");
    const auto reward = shotImage(folder / "screens", "reward");
    ASSERT_GT(hub.width, 0);
    const Box wholeScreen{0, 0, hub.width, hub.height};
    EXPECT_GT(changedPixels(hub, monument, wholeScreen), 100000) << "the monument screen";
    EXPECT_GT(changedPixels(monument, dialog, wholeScreen), 100000) << "the stage dialog";
    EXPECT_GT(changedPixels(dialog, reward, wholeScreen), 20000) << "the reward popup";

    // The challenger's row reads: its avatar's frame lies clear of the type icon and the name.
    const auto screens = folder / "screens";
    const auto frame = drawnBox(screens, "monument", "ItemChallenger/boxInfo/AvaPrf/frame");
    const auto name = drawnBox(screens, "monument", "ItemChallenger/boxInfo/txtName");
    const auto type = drawnBox(screens, "monument", "ItemChallenger/imgType");
    ASSERT_TRUE(frame && name && type);
    EXPECT_FALSE(overlap(*frame, *name)) << "the avatar over the challenger's name";
    EXPECT_FALSE(overlap(*frame, *type)) << "the avatar over the row's type icon";
}

}  // namespace
