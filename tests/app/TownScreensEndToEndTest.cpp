// The town's screens answered as a player uses them, the client binary against the local
// server's scenarios: the settings sliders, the hero bag's upgrade, the stat index, the shop's
// list, the refusals that say why and the level-up's stat changes, read off the screen
// descriptions (--screen-layout) and the requests the server received.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>

#include "ClientProcess.h"

namespace {

using namespace client_process;

// Coordinates of the 1280 x 720 screenshots, from the top left.
constexpr const char* kToTheHome = R"(wait-scene HomeGame
wait 60
tap 150 90              # the pass sale that opens by itself: its back button
wait 30
)";
// Goes after kToTheHome, since it has no wait for the home scene and its first tap needs the sale
// already dismissed. It ends on the first hero's HeroAcademy screen, where the taps of the tests
// that append to it are aimed.
constexpr const char* kToTheFirstHero = R"(tap 90 670
wait-screen HeroLibrary
wait 20
tap 90 380              # the first card
wait-screen HeroAcademy
wait 20
)";

// Matches a whole text, not a part of one: the quotes on both sides belong to the searched string,
// so kOffer is not found where the screen shows kOffer followed by "?". A missing screenshot or
// layout also gives false, so an expected absence proves something only next to a text found in
// the same shot.
bool showsText(const std::filesystem::path& screens, const std::string& label,
               const std::string& text) {
    const std::string png = shotNamed(screenshotNames(screens), label);
    if (png.empty()) return false;
    // The layout shares the screenshot's name up to the four characters of ".png": a shot ending
    // in "asked.png" is described by the file ending in "asked.screen.json". If that file can't be
    // opened, the layout stays empty and the search below fails.
    std::ifstream in(screens / (png.substr(0, png.size() - 4) + ".screen.json"));
    std::stringstream layout;
    layout << in.rdbuf();
    return layout.str().find("\"text\":\"" + text + "\"") != std::string::npos;
}

// The standing offer for the first upgrade. The question put to the player is this same text with
// "?" added, which lets the tests tell the two states apart.
constexpr const char* kOffer = "Expand the hero bag for 100 diamonds: 5 more slots";

// Has no SetUp of its own: each test picks its scenario, and must start it before playing a script
// so that the client has a server to talk to.
class TownScreensEndToEnd : public ScenarioScriptTest {
protected:
    std::filesystem::path screens() const { return folder / "screens"; }
};

TEST_F(TownScreensEndToEnd, TheVolumeSliderFillsInsideItsBarAndFollowsEveryDrag) {
    startScenario("default.json");
    // The second drag begins at x 760, where the first one ended, so it grips the handle only if
    // the first drag really moved it there.
    const Outcome run = playWithScreenLayout(std::string(kToTheHome) + R"(tap 60 56
wait-screen Profile
wait 30
tap 1208 60             # "Settings"
wait 30
screenshot settings
drag 690 480 760 480 10 # the music slider, from its left end
wait 10
screenshot first-drag
drag 760 480 960 480 10 # again, from the handle
wait 10
screenshot second-drag
)");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The bar is measured once, before any drag, and serves as the reference for the fill in all
    // three shots.
    const auto bar = drawnBox(screens(), "settings", "/musicSld");
    ASSERT_TRUE(bar);
    for (const char* shot : {"settings", "first-drag", "second-drag"}) {
        SCOPED_TRACE(shot);
        const auto fill = drawnBox(screens(), shot, "/musicSld/Fill");
        ASSERT_TRUE(fill);
        EXPECT_NEAR(fill->x, bar->x, 1.0f) << "the fill starts at the bar's left end";
        // Right edges are compared as x plus width, with one pixel allowed for rounding.
        EXPECT_LE(fill->x + fill->w, bar->x + bar->w + 1.0f) << "and stays inside it";
    }
    const auto middle = drawnBox(screens(), "settings", "/musicSld/Fill");
    const auto first = drawnBox(screens(), "first-drag", "/musicSld/Fill");
    const auto second = drawnBox(screens(), "second-drag", "/musicSld/Fill");
    ASSERT_TRUE(middle && first && second);
    EXPECT_NEAR(middle->w, bar->w / 2.0f, 2.0f) << "the middle until moved";
    // The fill's right edge should lie under the point where the drag was released: 760 here, then
    // 960. A slider stuck after its first drag would still end near 760 and fail the second check.
    EXPECT_NEAR(first->x + first->w, 760.0f, 3.0f);
    EXPECT_NEAR(second->x + second->w, 960.0f, 3.0f) << "the second drag moved it too";
}

TEST_F(TownScreensEndToEnd, TheHeroBagUpgradeIsAskedFirstAndBoughtOnlyOnConfirm) {
    startScenario("default.json");  // 800 diamonds: the first upgrade costs 100
    const Outcome run = playWithScreenLayout(std::string(kToTheHome) + R"(tap 90 670
wait-screen HeroLibrary
wait 20
tap 850 40              # the bag's "+"
wait 20
screenshot asked
tap 790 480             # "Cancel"
wait 20
screenshot cancelled
tap 850 40
wait 20
tap 490 480             # "Confirm"
wait 40
screenshot bought
)");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(showsText(screens(), "asked", std::string(kOffer) + "?"));
    EXPECT_TRUE(showsText(screens(), "cancelled", kOffer)) << "the offer is unchanged";
    // The script opens the question twice, cancelling once and confirming once, so a count of one
    // also shows that the cancel sent nothing.
    EXPECT_EQ(sent("hero", 16009).size(), 1u) << "only the confirmed ask is sent";
    EXPECT_TRUE(
        showsText(screens(), "bought", "Expand the hero bag for 200 diamonds: 5 more slots"))
        << "the offer moves on to the next upgrade once one is sent";
}

TEST_F(TownScreensEndToEnd, TheHeroBagUpgradeIsRefusedWithANoticeWithoutTheDiamonds) {
    startScenario("friends.json");  // no diamonds
    // Written out instead of using kToTheHome, because this script makes no tap on the sale's back
    // button.
    const Outcome run = playWithScreenLayout(R"(wait-scene HomeGame
wait 60
tap 90 670
wait-screen HeroLibrary
wait 20
tap 850 40              # the bag's "+"
wait 20
screenshot refused
)");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(showsText(screens(), "refused", "Not enough diamonds."));
    EXPECT_TRUE(showsText(screens(), "refused", kOffer)) << "the offer does not climb";
    // Without the question on screen, the refusal came in place of the confirm step, not after it.
    EXPECT_FALSE(showsText(screens(), "refused", std::string(kOffer) + "?"));
    EXPECT_TRUE(sent("hero", 16009).empty());
}

TEST_F(TownScreensEndToEnd, TheStatIndexClosesOnItsXAndStaysClosedOnTheNextHero) {
    startScenario("default.json");
    // The index is opened again before moving to the next hero. Without the "reopened" shot, its
    // absence on that hero would only repeat the earlier close.
    const Outcome run = playWithScreenLayout(std::string(kToTheHome) + kToTheFirstHero +
                                             R"(tap 175 40              # "Index"
wait 20
screenshot index
tap 1008 132            # its "X"
wait 20
screenshot index-closed
tap 175 40
wait 20
screenshot reopened
tap 470 360             # the next hero
wait 30
screenshot next-hero
)");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The close button stands for the whole panel: a box is returned while it is drawn, and
    // nothing once it is gone.
    EXPECT_TRUE(drawnBox(screens(), "index", "/HeroIndex/BtnClose"));
    EXPECT_FALSE(drawnBox(screens(), "index-closed", "/HeroIndex/BtnClose"));
    EXPECT_TRUE(drawnBox(screens(), "reopened", "/HeroIndex/BtnClose"));
    EXPECT_FALSE(drawnBox(screens(), "next-hero", "/HeroIndex/BtnClose"));
}

TEST_F(TownScreensEndToEnd, TheShopAsksForItsListOnceWhenOpened) {
    startScenario("default.json");
    const Outcome run = playWithScreenLayout(std::string(kToTheHome) + R"(tap 580 200
wait-screen MyrtleShop
wait 60
screenshot shop
)");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto asked = sent("store", 50000);
    // Stops the test on any other count, as front() below needs an element.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked.front().params.getInt("idS"), 0);
    EXPECT_TRUE(drawnBox(screens(), "shop", "/BoxContentItem/ItemInShop")) << "its answer shows";
}

TEST_F(TownScreensEndToEnd, SendsThatCannotGoThroughSayWhy) {
    startScenario("default.json");  // no chat room is joined
    // Both refusals come from one client run, so the support box and then the profile must be
    // closed before the tap on "Chat" can reach the home.
    const Outcome run = playWithScreenLayout(std::string(kToTheHome) + R"(tap 60 56
wait-screen Profile
wait 30
tap 1208 200            # "Support"
wait 30
tap 750 190             # the e-mail field
text not-an-address
tap 640 610             # "Send"
wait 10
screenshot support-refused
tap 1060 90             # its close
wait 10
tap 1208 480            # the profile's close
wait 30
tap 1200 120            # "Chat"
wait-screen ChatScene
wait 30
tap 500 650             # the input
text hello
tap 1150 650            # "Send"
wait 10
screenshot chat-refused
)");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(showsText(screens(), "support-refused", "Invalid email format"));
    EXPECT_TRUE(showsText(screens(), "chat-refused",
                          "The chat is not joined yet: your message was not sent."));
    EXPECT_TRUE(showsText(screens(), "chat-refused", "hello")) << "the text stays in the input";
    // The notices alone don't prove that nothing left the client; the server's record of both
    // commands must be empty too.
    EXPECT_TRUE(sent("user", 1020).empty());
    EXPECT_TRUE(sent("chat", 31004).empty());
}

TEST_F(TownScreensEndToEnd, ALevelUpsStatChangesShowAMomentAndFade) {
    startScenario("default.json");
    const Outcome run = playWithScreenLayout(std::string(kToTheHome) + kToTheFirstHero +
                                             R"(tap 690 650             # "Level up"
wait 10
screenshot levelled
wait 150
screenshot later
)");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The same node is looked up in both shots. Finding it here gives its later absence a meaning:
    // it was shown and then went away.
    EXPECT_TRUE(drawnBox(screens(), "levelled", "/nodeAttrPrf/BoxUpChiSo/Text"));
    EXPECT_FALSE(drawnBox(screens(), "later", "/nodeAttrPrf/BoxUpChiSo/Text"));
}

TEST_F(TownScreensEndToEnd, TheSpecialOfferBannerLeavesTheHeadersButtonsClear) {
    startScenario("offers.json");  // a special offer is on
    const Outcome run = playWithScreenLayout(R"(wait-scene HomeGame
wait 90
tap 150 90              # the sale board's back button
wait 20
screenshot home
)");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto banner = drawnBox(screens(), "home", "/SpecialBanner");
    ASSERT_TRUE(banner);
    for (const char* button : {"/BtnStore", "/BtnEnergy", "/BtnCheckIn"}) {
        const auto under = drawnBox(screens(), "home", button);
        // A button that isn't drawn has no box to compare and is passed over. The store's button
        // is therefore required separately after the loop, so the test can't succeed with no
        // button compared at all.
        if (under) EXPECT_FALSE(overlap(*banner, *under)) << button;
    }
    EXPECT_TRUE(drawnBox(screens(), "home", "/BtnStore")) << "the store's \"+\" is there";
}

}  // namespace
