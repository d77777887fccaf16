// The client binary driven by an input script through the guild panels against the in-process
// local server, the player being the guild's master: the gift tab (a box opened with its reward
// popup and flight, then remove-all), the administration dialog from the settings box (the
// notice edited and submitted, an applicant accepted) and a locked beast of the celestial page.
// A screenshot at each step.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ClientProcess.h"

namespace {

using namespace client_process;

// Coordinates read off the screenshots (1280 x 720, from the top left).
constexpr const char* kGuildTour =
    R"(# Guild panels: gifts, administration, applications, the celestial page.
wait-scene HomeGame
wait 60
tap 880 540             # the home town's "Alliance"
wait-screen Alliance
wait 60
screenshot panel
tap 820 140             # the "Gifts" tab
wait 60
screenshot gifts
tap 1135 245            # the first box's "Open"
wait 60
screenshot popup
tap 640 360             # closes the reward popup: the icons fly
wait 10
screenshot flight
wait 60
tap 1120 650            # "Remove opened"
wait 60
screenshot removed
tap 1060 140            # the "Members" tab: the info side again
wait 30
tap 345 600             # "Settings"
wait 10
screenshot settings
tap 440 500             # "Administration"
wait 30
screenshot admin
tap 680 520             # the notice's "Edit"
wait 10
tap 420 520             # the notice field
text New rules
wait 5
screenshot editing
tap 680 520             # the notice's submit
wait 60
screenshot submitted
tap 230 660             # "Applications"
wait 60
screenshot applications
tap 790 242             # the applicant's "Accept"
wait 60
screenshot accepted
tap 980 170             # closes the applications
wait 10
tap 1130 130            # closes the administration dialog
wait 10
tap 250 460             # "Celestial Beasts"
wait 60
screenshot celestial
tap 676 220             # a locked beast
wait 30
screenshot unlock
)";

// This tour walks the same way to the administration dialog again, because each test starts its
// own client and server and nothing carries over from the other tour. It ends with the chooser's
// "Yes", and its outcome is judged from the screenshots.
constexpr const char* kRequirementTour =
    R"(# The administration dialog's level requirement chooser.
wait-scene HomeGame
wait 60
tap 880 540             # the home town's "Alliance"
wait-screen Alliance
wait 60
tap 1060 140            # the "Members" tab
wait 30
tap 345 600             # "Settings"
wait 10
tap 440 500             # "Administration"
wait 30
screenshot admin
tap 680 366             # the level requirement's "Edit"
wait 30
screenshot chooser
tap 615 293             # "Level 10"
wait 10
tap 550 600             # "Yes"
wait 30
screenshot chosen
)";

// Both tests share this scenario, in which the player is the guild's master, and each gets a fresh
// fixture. The requests found in one test therefore never include those of the other.
class GuildAdminEndToEnd : public ScenarioScriptTest {
protected:
    void SetUp() override { startScenario("guild_admin.json"); }

    // The record is copied into found and then thinned out, so the server's own list stays whole
    // and the helper can be called again for another command.
    auto guildRequests(std::int32_t cmdid) const {
        auto found = server->requests();
        // The condition names what to drop: a request goes if either part differs, so one with the
        // same number from another extension is not counted.
        std::erase_if(found, [cmdid](const auto& request) {
            return request.extension != "guild" || request.cmdid != cmdid;
        });
        return found;
    }
};

TEST_F(GuildAdminEndToEnd, AMasterOpensAGiftEditsTheNoticeAcceptsAnApplicantAndTapsABeast) {
    const Outcome run = play(kGuildTour);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("quorlith: input script done"), std::string::npos) << run.output;
    // Just the unexpected lines that mention "guild" fail this test; other unexpected lines are
    // let through here.
    for (const std::string& line : unexpectedErrors(run.output))
        EXPECT_EQ(line.find("guild"), std::string::npos) << line;

    // The fresh gift is opened once, and the claim names it by its hash.
    const auto claims = guildRequests(25012);
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0].params.getText("hash"), "gift-fresh");
    EXPECT_EQ(guildRequests(25016).size(), 1u);
    // Accepting the applicant must not make the client fetch the list again; the accepted row has
    // to disappear without a second request.
    EXPECT_EQ(guildRequests(25014).size(), 1u) << "the applications are asked for once";
    const auto answers = guildRequests(25008);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].params.getLong("id"), 300001);
    // choice set with all unset means that this one applicant was accepted, not the whole list.
    EXPECT_TRUE(answers[0].params.getBool("choice"));
    EXPECT_FALSE(answers[0].params.getBool("all"));
    // Submitting the notice sends the guild's other settings along with it. The emblem, verif and
    // language were not touched by the script, so checking them shows that editing the text leaves
    // them as they were.
    const auto settings = guildRequests(25011);
    ASSERT_EQ(settings.size(), 1u);
    EXPECT_EQ(settings[0].params.getText("desc"), "New rules");
    EXPECT_EQ(settings[0].params.getText("gPattern"), "pat3");
    EXPECT_EQ(settings[0].params.getText("gSymbol"), "sym5");
    EXPECT_EQ(settings[0].params.getText("verif"), "0");
    EXPECT_EQ(settings[0].params.getText("language"), "en");

    const std::filesystem::path screens = folder / "screens";
    const ShotSet shot(
        screens, {"panel", "gifts", "popup", "flight", "removed", "settings", "admin", "editing",
                  "submitted", "applications", "accepted", "celestial", "unlock"});
    // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
    // labels concerned. The ASSERT stops before any comparison uses such a shot.
    ASSERT_EQ(shot.incomplete(), std::vector<std::string>{});
    const Box wholeScreen{0, 0, 1280, 720};
    const Box giftRows{510, 180, 720, 500};
    EXPECT_GT(changedPixels(shot("panel"), shot("gifts"), giftRows), 5000) << "the gift rows";
    EXPECT_GT(changedPixels(shot("gifts"), shot("popup"), wholeScreen), 20000) << "the popup";
    EXPECT_GT(changedPixels(shot("flight"), shot("removed"), giftRows), 500) << "opened hidden";
    EXPECT_GT(changedPixels(shot("settings"), shot("admin"), wholeScreen), 100000) << "admin";
    // The area covers x 300 to 800 and y 480 to 560, which takes in both the notice field tapped
    // at (420, 520) and its button at (680, 520).
    EXPECT_GT(changedPixels(shot("admin"), shot("editing"), {300, 480, 500, 80}), 200);
    EXPECT_GT(changedPixels(shot("submitted"), shot("applications"), wholeScreen), 50000);
    // This strip, y 190 to 300, holds the applicant's row, whose "Accept" was tapped at (790,
    // 242).
    EXPECT_GT(changedPixels(shot("applications"), shot("accepted"), {240, 190, 800, 110}), 500)
        << "the accepted row hides";
    EXPECT_GT(changedPixels(shot("accepted"), shot("celestial"), wholeScreen), 100000);
    EXPECT_GT(changedPixels(shot("celestial"), shot("unlock"), {290, 160, 700, 400}), 20000)
        << "the unlock offer";
}

// No request is checked here: the chooser is judged by how the dialog looks before it opens, while
// it is open and after its "Yes".
TEST_F(GuildAdminEndToEnd, TheRequirementButtonOpensTheLevelChooser) {
    const Outcome run = play(kRequirementTour);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const ShotSet shot(folder / "screens", {"admin", "chooser", "chosen"});
    ASSERT_EQ(shot.incomplete(), std::vector<std::string>{});
    EXPECT_GT(changedPixels(shot("admin"), shot("chooser"), {380, 200, 520, 400}), 20000)
        << "the chooser";
    // The base is the dialog before the chooser opened, so the chooser itself does not count as a
    // change. The patch is only 60 x 32 pixels, level with the "Edit" tapped at y = 366 (350 + 32
    // / 2), hence the low limit of 30.
    EXPECT_GT(changedPixels(shot("admin"), shot("chosen"), {300, 350, 60, 32}), 30)
        << "the requirement shows the chosen level";
}

}  // namespace
