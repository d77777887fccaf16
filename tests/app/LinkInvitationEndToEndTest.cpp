// The client binary against the in-process local server with the events scenario: the link
// invitation opens from its event banner, its back button gives the events list back, and its
// link button opens the account popup, with a screenshot at each step.

#include <gtest/gtest.h>

#include <string>

#include "ClientProcess.h"

namespace {

using namespace client_process;

// Coordinates read off the screenshots (1280 x 720, from the top left).
constexpr const char* kInvitationTour =
    R"(# The link invitation: back, then link.
wait-scene HomeGame
wait 60
tap 1060 182            # the header's events
wait 30
screenshot events
tap 640 465             # "event1": the link invitation
wait 30
screenshot invitation
tap 780 500             # "Back"
wait 20
screenshot after-back
tap 640 465             # the invitation again
wait 30
tap 500 500             # "Link account"
wait 30
screenshot account-popup
)";

class LinkInvitationEndToEnd : public ScenarioScriptTest {
protected:
    void SetUp() override { startScenario("events.json"); }
};

TEST_F(LinkInvitationEndToEnd, BackClosesTheInvitationAndLinkOpensTheAccountPopup) {
    const Outcome run = play(kInvitationTour);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("quorlith: input script done"), std::string::npos) << run.output;

    const std::filesystem::path screens = folder / "screens";
    const auto events = shotImage(screens, "events");
    const auto invitation = shotImage(screens, "invitation");
    const auto afterBack = shotImage(screens, "after-back");
    const auto account = shotImage(screens, "account-popup");
    for (const auto* image : {&events, &invitation, &afterBack, &account})
        ASSERT_EQ(image->rgba.size(), 1280u * 720u * 4u);

    const Box buttons{380, 465, 520, 70};
    const Box popup{260, 130, 760, 460};
    EXPECT_GT(changedPixels(events, invitation, buttons), 10000) << "the invitation's buttons";
    EXPECT_LT(changedPixels(events, afterBack, popup), 2000) << "back gives the events list back";
    EXPECT_GT(changedPixels(afterBack, account, popup), 100000) << "the account popup";
}

}  // namespace
