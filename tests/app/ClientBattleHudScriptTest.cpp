// The battle screen's own buttons played by hand in a friend's fight: the combo report, the map
// bonus panel, the speed button, and the flee dialog answered "No", which keeps the fight on.

#include <gtest/gtest.h>

#include <string>

#include "ClientProcess.h"

namespace {

using namespace client_process;

// Coordinates read off the screenshots (1280 x 720, from the top left).
const std::string kHudRun =
    std::string(kFriendFightToPuzzleTurn) + R"(tap 1210 160            # "COMBO": the report opens
wait 5
screenshot combo-report
tap 1210 160            # and closes
tap 70 160              # the map bonus: its description opens
wait 5
screenshot map-bonus
tap 70 160
tap 1210 60             # "SPEED"
wait 5
screenshot fast-speed
tap 70 60               # "FLEE": the dialog asks
wait 10
screenshot flee-dialog
wait 120
screenshot flee-dialog-later
tap 790 480             # "No"
wait 10
screenshot after-no
wait 130
screenshot after-no-later
)";

class ClientBattleHudScript : public ScenarioScriptTest {
protected:
    void SetUp() override { startScenario("battle.json"); }

    std::size_t sent(std::int32_t cmdid) const {
        std::size_t count = 0;
        for (const auto& request : server->requests())
            if (request.extension == "fighting" && request.cmdid == cmdid) ++count;
        return count;
    }
};

TEST_F(ClientBattleHudScript, TheHudsButtonsAnswerAndTheFleeDialogHoldsTheTurn) {
    const Outcome run = play(kHudRun);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::filesystem::path screens = folder / "screens";
    for (const char* shot : {"puzzle-turn", "combo-report", "map-bonus", "fast-speed",
                             "flee-dialog", "flee-dialog-later", "after-no", "after-no-later"})
        EXPECT_TRUE(hasShot(screenshotNames(screens), shot)) << shot;
    // Each panel changes what is drawn; the clock stands still behind the dialog.
    const auto image = [&screens](const char* shot) { return shotImage(screens, shot).rgba; };
    EXPECT_NE(image("puzzle-turn"), image("combo-report"));
    EXPECT_NE(image("puzzle-turn"), image("map-bonus"));
    EXPECT_NE(image("map-bonus"), image("fast-speed"));
    EXPECT_EQ(image("flee-dialog"), image("flee-dialog-later"));
    EXPECT_NE(image("after-no"), image("after-no-later"));  // and goes on after "No"
    EXPECT_EQ(sent(23002), 0u);                             // "No" keeps the fight: no flee request
}

}  // namespace
