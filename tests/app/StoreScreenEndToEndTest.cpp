// The client binary driven by an input script through the store against the in-process local
// server with the store scenario: every top tab and sub-tab, a free claim with its
// next-available notice, a watch-an-ad claim, a paid package through the confirm box and the
// store stand-in, and the premium of a prestige pass, with a screenshot at each step.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "ClientProcess.h"
#include "devserver/Scenario.h"

namespace {

using namespace client_process;

// The test plays this script through the store, then checks the server's recorded requests and
// compares pairs of screenshots. Those pairs are picked by position, so the test's list of steps
// must keep the order it has. The long waits after closing a popup let earlier changes settle
// before the next tap, and sub-tab 39 is visited twice so that the same cards can be compared
// before and after a purchase.
constexpr const char* kStoreTour = R"(# The store from the home header.
wait-scene HomeGame
wait 60
screenshot home
tap 680 36              # the header's store button
wait-screen IAP
wait 30
screenshot sky-36
tap 380 150             # sub-tab 37
wait 20
screenshot sky-37
tap 630 150             # sub-tab 38
wait 20
screenshot sky-38
tap 880 150             # sub-tab 39
wait 20
screenshot sky-39
tap 580 40              # Hall of Magic: the VIP rows
wait 20
screenshot hom-40
tap 380 150             # sub-tab 41
wait 20
screenshot hom-41
tap 630 150             # sub-tab 42
wait 20
screenshot hom-42
tap 860 40              # Voyager of League: pass 43
wait 20
screenshot vl-43
tap 380 150             # pass 44
wait 20
screenshot vl-44
tap 630 150             # pass 45
wait 20
screenshot vl-45
tap 300 40              # back to Sky Market
wait 20
screenshot sky-36-again
tap 1110 355            # the free card
wait 30
screenshot free-reward
tap 640 690             # close the reward popup
wait 10
screenshot free-notice
wait 130
tap 1110 513            # the watch-an-ad card
wait 40
screenshot ad-reward
tap 640 690             # close the reward popup
wait 130
tap 880 150             # sub-tab 39
wait 20
tap 1110 671            # the third card: sky_diamond_100
wait 10
screenshot confirm-box
tap 770 530             # "Buy"
wait 60
screenshot diamond-reward
tap 640 690             # close the reward popup
wait 20
screenshot diamond-counted
tap 860 40              # Voyager of League: pass 43
wait 30
screenshot pass-43
tap 640 240             # the premium button
wait 60
screenshot pass-43-bought
)";

class StoreScreenEndToEnd : public ScenarioScriptTest {
protected:
    void SetUp() override { startScenario("store.json"); }
};

TEST_F(StoreScreenEndToEnd, TheStoreWalksItsTabsClaimsBuysAndOpensAPass) {
    const Outcome run = play(kStoreTour);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("quorlith: input script done"), std::string::npos) << run.output;

    std::vector<std::string> tabs;
    std::map<std::string, int> claims;
    int passPurchases = 0;
    for (const auto& request : server->requests()) {
        // Command numbers are only compared within the store's own extension.
        if (request.extension != "iap_store") continue;
        // Each request is kept, repeats included, so the comparison below also fails on an extra
        // or missing one.
        if (request.cmdid == 30000) tabs.push_back(request.params.getText("id"));
        if (request.cmdid == 30001) ++claims[request.params.getText("productId")];
        if (request.cmdid == 30002 && request.params.getText("productId") == "prestige1")
            ++passPurchases;
    }
    // The first opening asks for tab 36 twice; 40 asks nothing; 39 is asked once.
    EXPECT_EQ(tabs,
              (std::vector<std::string>{"tab36", "tab36", "tab37", "tab38", "tab39", "tab41",
                                        "tab42", "tab43", "tab44", "tab45", "tab36", "tab43"}));
    // Reading a product that was never claimed gives 0, so the check fails with a count instead of
    // throwing.
    EXPECT_EQ(claims["sky_free_daily"], 1);
    EXPECT_EQ(claims["sky_ads_daily"], 2) << "at the click and when the video ended";
    EXPECT_EQ(claims["sky_diamond_100"], 1);
    EXPECT_EQ(passPurchases, 1);
    // The client logs this when the answer to the second claim arrives, so the line shows that the
    // answer was handled and not just that the request was sent.
    EXPECT_NE(run.output.find("store purchase of sky_ads_daily answered for no clicked card"),
              std::string::npos)
        << "the second ad claim's answer finds the card gone";

    const std::filesystem::path screens = folder / "screens";
    // The comparisons below use these positions: 4 is sub-tab 39 before the purchase, 11 the
    // return to Sky Market, 17 sub-tab 39 after the purchase, and 18 and 19 the pass before and
    // after its premium. Inserting a name shifts all that follow.
    const char* steps[] = {"home",           "sky-36",          "sky-37",    "sky-38",
                           "sky-39",         "hom-40",          "hom-41",    "hom-42",
                           "vl-43",          "vl-44",           "vl-45",     "sky-36-again",
                           "free-reward",    "free-notice",     "ad-reward", "confirm-box",
                           "diamond-reward", "diamond-counted", "pass-43",   "pass-43-bought"};
    std::vector<engine::render::PixelImage> shots;
    for (const char* step : steps) {
        shots.push_back(shotImage(screens, step));
        // Checks the full 1280 x 720 size at four bytes a pixel before the shot is compared, and
        // names the step that failed.
        ASSERT_EQ(shots.back().rgba.size(), 1280u * 720u * 4u) << step;
    }
    const Box wholeScreen{0, 0, 1280, 720};
    const Box cards{20, 270, 1240, 440};
    const Box diamondBox{1060, 15, 200, 50};
    // Spans x 990 to 1230 and y 315 to 395, centred on the free card's tap at 1110, 355.
    const Box firstCardButton{990, 315, 240, 80};
    // Every tab step changes what the list or page shows.
    for (std::size_t i = 1; i <= 11; ++i)
        EXPECT_GT(changedPixels(shots[i - 1], shots[i], wholeScreen), 2000) << steps[i];
    EXPECT_GT(changedPixels(shots[11], shots[12], wholeScreen), 100000) << "the reward popup";
    // Skips shot 12, where the reward popup is open, and compares the card before the claim with
    // the card after the popup closed.
    EXPECT_GT(changedPixels(shots[11], shots[13], firstCardButton), 1000) << "the claimed card";
    EXPECT_GT(changedPixels(shots[13], shots[14], wholeScreen), 100000) << "the ad reward";
    EXPECT_GT(changedPixels(shots[14], shots[15], wholeScreen), 100000) << "the confirm box";
    EXPECT_GT(changedPixels(shots[15], shots[16], wholeScreen), 10000) << "the paid reward";
    // Shots 4 and 17 both show sub-tab 39, so a change of tab cannot account for the difference.
    // The bounds are low because only small numbers change.
    EXPECT_GT(changedPixels(shots[4], shots[17], diamondBox), 100) << "the money push";
    EXPECT_GT(changedPixels(shots[4], shots[17], cards), 50) << "the card counts";
    // Limited to the card area, so the change has to be in the rows and not in the header above
    // them.
    EXPECT_GT(changedPixels(shots[18], shots[19], cards), 1000) << "the pass rows open";
}

}  // namespace
