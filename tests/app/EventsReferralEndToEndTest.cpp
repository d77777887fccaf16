// The client binary against the in-process local server with the events scenario, driven by
// an input script: the event banners slide in, the welcome gifts are claimed all at once (the
// popup after the answer), an Ultimate referral milestone is claimed and a second refused (it
// stays claimable), and a gift code is typed and redeemed, with a screenshot at each step.

#include <gtest/gtest.h>

#include <string>

#include "ClientProcess.h"

namespace {

using namespace client_process;

// Coordinates read off the screenshots (1280 x 720, from the top left).
constexpr const char* kEventsTour =
    R"(# Banners, welcome gifts, the referral tiers and a gift code.
wait-scene HomeGame
wait 60
tap 1060 182            # the header's events
wait 30
screenshot banners
tap 640 265             # "event0": the welcome gifts
wait 30
screenshot welcome-gifts
tap 640 560             # "Claim all"
wait 40
screenshot claimed-all
tap 640 660             # the reward popup closes
wait 20
tap 984 162             # the welcome gifts close
wait 10
tap 640 365             # "event2": the referral screen
wait 30
screenshot referral
tap 880 260             # the "Ultimate" tab
wait 10
screenshot ultimate
tap 910 313             # claim the first milestone (10)
wait 5
screenshot confirm
tap 550 420             # "Confirm"
wait 40
screenshot claimed-10
tap 910 313             # claim the next milestone (20)
wait 5
tap 550 420             # "Confirm": refused
wait 40
screenshot refused-20
tap 984 162             # the referral screen closes
wait 10
tap 970 170             # the events list closes: its dimmer keeps the header out of reach
wait 10
tap 1200 368            # the header's "Gift Code"
wait 10
screenshot gift-code
tap 530 280             # the code field
wait 2
text GIFT2026
wait 2
screenshot typed
tap 880 280             # "Send"
wait 40
screenshot gift-reward
)";

// The test body follows a fixed order: SetUp starts the server with its scenario, play runs the
// client through the whole script, and after that the recorded requests and the saved screenshots
// are judged. Nothing is checked while the client is still running.
class EventsReferralEndToEnd : public ScenarioScriptTest {
protected:
    // The scenario has to be up before play, because the client logs in to this server and the
    // test later reads the requests from the same object.
    void SetUp() override { startScenario("events.json"); }
};

TEST_F(EventsReferralEndToEnd, BannersWelcomeGiftsReferralClaimsAndAGiftCode) {
    const Outcome run = play(kEventsTour);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // A zero exit code does not by itself show that the script got to its last step, so the
    // closing log line is looked for as well.
    EXPECT_NE(run.output.find("quorlith: input script done"), std::string::npos) << run.output;

    // The three tallies are filled in one pass over the server's record, so they hold what reached
    // the server and not what the screen showed.
    int claimAll = 0;
    std::vector<int> milestones;
    std::vector<std::string> codes;
    for (const auto& request : server->requests()) {
        if (request.extension == "event" && request.cmdid == 64002) ++claimAll;
        // The refused claim is collected too: its request still goes out, and the refusal comes
        // after it. Both claims must name the tier of the tab that was tapped.
        if (request.extension == "invite" && request.cmdid == 35002) {
            EXPECT_EQ(request.params.getText("id"), "Ultimate");
            milestones.push_back(request.params.getShort("point"));
        }
        if (request.extension == "user" && request.cmdid == 1015)
            codes.emplace_back(request.params.getText("code"));
    }
    EXPECT_EQ(claimAll, 1);
    // Comparing whole vectors fixes number and order at once: a repeated claim of 10, or 20 sent
    // before 10, fails.
    EXPECT_EQ(milestones, (std::vector<int>{10, 20}));
    EXPECT_EQ(codes, std::vector<std::string>{"GIFT2026"});

    const std::filesystem::path screens = folder / "screens";
    const auto banners = shotImage(screens, "banners");
    const auto welcome = shotImage(screens, "welcome-gifts");
    const auto claimed = shotImage(screens, "claimed-all");
    const auto referral = shotImage(screens, "referral");
    const auto ultimate = shotImage(screens, "ultimate");
    const auto confirm = shotImage(screens, "confirm");
    const auto claimed10 = shotImage(screens, "claimed-10");
    const auto refused20 = shotImage(screens, "refused-20");
    const auto giftCode = shotImage(screens, "gift-code");
    const auto typed = shotImage(screens, "typed");
    const auto reward = shotImage(screens, "gift-reward");
    // Each shot must hold 1280 x 720 pixels of 4 bytes, 3,686,400 in all, before regions are
    // compared. The ASSERT leaves the test at the first image of another size.
    for (const auto* image : {&banners, &welcome, &claimed, &referral, &ultimate, &confirm,
                              &claimed10, &refused20, &giftCode, &typed, &reward})
        ASSERT_EQ(image->rgba.size(), 1280u * 720u * 4u);

    // A Box is left, top, width and height, so this one covers x 260 to 1020 and y 130 to 590.
    const Box popup{260, 130, 760, 460};
    const Box wholeScreen{0, 0, 1280, 720};
    // The row is centred on the height of the claim taps: 285 + 56 / 2 = 313. If the list layout
    // moves, the taps in the script and this box must move together.
    const Box firstRow{290, 285, 700, 56};
    const Box field{300, 252, 460, 56};
    EXPECT_GT(changedPixels(banners, welcome, popup), 100000) << "the welcome banner";
    EXPECT_GT(changedPixels(welcome, claimed, wholeScreen), 100000) << "claim all";
    EXPECT_GT(changedPixels(referral, ultimate, popup), 10000) << "the Ultimate tab";
    EXPECT_GT(changedPixels(ultimate, confirm, popup), 10000) << "the claim button";
    EXPECT_GT(changedPixels(confirm, claimed10, firstRow), 100) << "the claimed row goes";
    // This is the counterpart of the check above, with the same limit of 100 pixels: a claimed row
    // must pass it and a refused row must stay below it, so the row still shows the milestone of
    // 20.
    EXPECT_LT(changedPixels(claimed10, refused20, firstRow), 100) << "the refused row stays";
    EXPECT_GT(changedPixels(giftCode, typed, field), 100) << "the typed code";
    EXPECT_GT(changedPixels(typed, reward, wholeScreen), 100000) << "the gift reward popup";
}

}  // namespace
