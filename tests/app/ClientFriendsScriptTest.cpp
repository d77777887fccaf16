// The client binary driven by an input script through the friends screen against the
// in-process local server with the friends scenario: a heart sent, a request accepted, the
// add panel with a typed search, a player unblocked, a friend's profile and the attack, a
// screenshot at each step.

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
constexpr const char* kFriendsTour =
    R"(# The header's Friends, each tab, a heart, a request, an unblock, a profile, an attack.
wait-scene HomeGame
wait 60
screenshot home
tap 1200 244            # the header's "Friends"
wait 30
screenshot friends-list
tap 810 328             # "Send" on the first row (Ann, online)
wait 20
screenshot heart-sent
tap 550 210             # the requests tab
wait 30
screenshot friends-requests
tap 940 328             # "Accept" on the first row (Gus, the last received)
wait 20
screenshot request-accepted
tap 730 210             # the add tab
wait 30
screenshot friends-add
tap 720 250             # "Search" with the keyword field empty
wait 20
screenshot friends-search
tap 480 250             # the keyword field
wait 5
text Hal
wait 5
tap 720 250             # "Search" for Hal
wait 30
screenshot search-result
tap 910 210             # the blocked tab
wait 30
screenshot friends-blocked
tap 940 328             # "Unblock" on the first row (Dee)
wait 20
screenshot unblocked
tap 370 210             # the list tab
wait 30
screenshot friends-list-again
tap 740 328             # "Info" on the first row: the profile
wait 40
screenshot profile
tap 1060 80             # the profile's close
wait 20
tap 950 328             # "Fight" on the first row
wait 40
screenshot attack
)";

// The base class supplies the server, the temporary folder and play(), and after the test its
// TearDown fails on unexpected error lines in the client's output.
class ClientFriendsScript : public ScenarioScriptTest {
protected:
    // A fatal failure in here makes gtest skip the test body, so play() can rely on a running
    // server.
    void SetUp() override { startScenario("friends.json"); }

    /// The ids the server received with this friend command, in order.
    std::vector<std::int64_t> idsOf(const std::string& extension, std::int32_t cmdid) const {
        // Repeats are kept, so comparing the result with a one-element list proves both who was
        // meant and that the command was sent just once.
        std::vector<std::int64_t> ids;
        for (const auto& request : server->requests())
            if (request.extension == extension && request.cmdid == cmdid)
                ids.push_back(request.params.getLong("uid"));
        return ids;
    }
};

TEST_F(ClientFriendsScript, AHeartARequestASearchAnUnblockAProfileAndAnAttackReachTheServer) {
    // Returns only when the client process has ended, so the server's request list and the
    // screenshot folder no longer change while they are checked.
    const Outcome run = play(kFriendsTour);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Looked for besides the exit code, so a run that stops before the end of its script fails
    // here rather than in a later comparison.
    EXPECT_NE(run.output.find("quorlith: input script done"), std::string::npos) << run.output;

    // Id 200001 is expected under three commands because the script taps the first row of the
    // friends list three times: "Send", "Info" and "Fight". The other two ids come from the rows
    // accepted and unblocked.
    EXPECT_EQ(idsOf("friend", 61001), std::vector<std::int64_t>{200001});
    EXPECT_EQ(idsOf("friend", 61011), std::vector<std::int64_t>{400002});
    EXPECT_EQ(idsOf("friend", 61005), std::vector<std::int64_t>{300001});
    EXPECT_EQ(idsOf("friend", 61015), std::vector<std::int64_t>{200001});
    EXPECT_EQ(idsOf("hero", 16018), std::vector<std::int64_t>{200001});
    std::vector<std::string> searches;
    // One pass does two jobs: it checks the type on the profile request, which travels as text and
    // not as a number, and gathers the search keywords in order.
    for (const auto& request : server->requests()) {
        if (request.extension == "hero" && request.cmdid == 16018) {
            EXPECT_EQ(request.params.getText("type"), "4");
        }
        if (request.extension == "friend" && request.cmdid == 61013)
            searches.push_back(request.params.getText("keyword"));
    }
    // The empty keyword field sent nothing; the typed one sent its keyword once.
    EXPECT_EQ(searches, std::vector<std::string>{"Hal"});

    const std::filesystem::path screens = folder / "screens";
    const auto home = shotImage(screens, "home");
    const auto list = shotImage(screens, "friends-list");
    const auto heart = shotImage(screens, "heart-sent");
    const auto requests = shotImage(screens, "friends-requests");
    const auto accepted = shotImage(screens, "request-accepted");
    const auto add = shotImage(screens, "friends-add");
    const auto searched = shotImage(screens, "friends-search");
    const auto found = shotImage(screens, "search-result");
    const auto blocked = shotImage(screens, "friends-blocked");
    const auto unblocked = shotImage(screens, "unblocked");
    const auto profile = shotImage(screens, "profile");
    // changedPixels takes its row stride from the first image and checks no bounds, so all the
    // images must be full 1280 x 720 frames of four bytes a pixel before any comparison.
    for (const auto* image : {&home, &list, &heart, &requests, &accepted, &add, &searched, &found,
                              &blocked, &unblocked, &profile})
        ASSERT_EQ(image->rgba.size(), 1280u * 720u * 4u);

    // The popup box holds 760 x 460 = 349600 pixels, so the 100000 asked for when the screen opens
    // is over a quarter of it. The tabs redraw less and need only 1000.
    const Box popup{260, 130, 760, 460};
    // Spans y 280 to 375, around the y 328 at which the script taps the first row's buttons.
    // Changes elsewhere in the popup therefore cannot pass for a change to that row.
    const Box firstRow{290, 280, 700, 96};
    EXPECT_GT(changedPixels(home, list, popup), 100000) << "the friends button";
    // The limit is low because only one button changes its colour. A pixel counts once, when at
    // least one of red, green and blue differs by more than 8.
    EXPECT_GT(changedPixels(list, heart, firstRow), 50) << "the send button greys";
    EXPECT_GT(changedPixels(heart, requests, popup), 1000) << "the requests tab";
    EXPECT_GT(changedPixels(requests, accepted, firstRow), 500) << "the accepted row goes";
    EXPECT_GT(changedPixels(accepted, add, popup), 1000) << "the add tab";
    // Both shots are on the add tab, one before the keyword is typed and one after its search, so
    // a tab change cannot account for the difference.
    EXPECT_GT(changedPixels(searched, found, popup), 500) << "the typed keyword and its result";
    EXPECT_GT(changedPixels(add, blocked, popup), 1000) << "the blocked tab";
    EXPECT_GT(changedPixels(blocked, unblocked, firstRow), 500) << "the unblocked row goes";
    // Compared over the whole screen and not just the popup box, as the profile's close button at
    // (1060, 80) lies outside that box.
    EXPECT_GT(changedPixels(unblocked, profile, Box{0, 0, 1280, 720}), 10000) << "the profile";
}

}  // namespace
