// The client binary driven by an input script against the in-process local server with the
// shop scenario: the soft-currency shop from the home town (a purchase with its reward, the
// greyed slot and the pushed counters, a paid refresh that switches the shop, a purchase the
// server refuses, a tab change), the energy box from the header's energy counter (the free
// claim with its flying icons, a VIP claim that asks to open the VIP tab) and the header's
// fast reward with the stand-in video, with a screenshot at each step.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ClientProcess.h"
#include "devserver/Scenario.h"

namespace {

using namespace client_process;

// The test plays this script in the client, then checks the run from two sides: the requests the
// server recorded and the pixels that changed between screenshots. The script's order is part of
// the expectations, since each tap relies on the screen the earlier ones left open. Its screenshot
// labels must match the names in the test's list of steps, and its tap positions must stay inside
// the boxes compared there.
constexpr const char* kShopTour = R"(# The shop, the energy box and the fast reward.
wait-scene HomeGame
wait 60
screenshot home
tap 580 200             # the home town's shop
wait-screen MyrtleShop
wait 30
screenshot shop-general
tap 120 245             # slot 0, 15 % off
wait 10
screenshot buy-popup
tap 640 510             # Buy
wait 30
screenshot bought
tap 640 690             # close the reward popup
wait 20
screenshot slot-greyed
tap 1150 680            # Refresh
wait 10
screenshot refresh-confirm
tap 510 460             # Confirm: the server refreshed shop 1
wait 30
screenshot refreshed
tap 120 245             # shop 1, slot 0
wait 10
tap 640 510             # Buy: the server refuses
wait 20
screenshot buy-refused
tap 415 110             # the Memoir tab
wait 30
screenshot memoir
tap 1235 40             # close the shop
wait 30
screenshot home-again
tap 640 100             # the header's energy counter
wait-screen EnergyPref
wait 20
screenshot energy
tap 860 340             # claim the free energy
wait-object bezierNode  # the icons take off
wait 5
screenshot energy-flying
wait 90
screenshot energy-claimed
tap 934 156             # close the box
wait 10
tap 1170 660            # to the adventure map
wait-screen Adventure
wait 30
screenshot adventure
tap 790 660             # the header's fast reward
wait 30
screenshot fast-offer
tap 640 530             # Watch
wait 120
screenshot video-claimed
tap 640 690             # close both reward popups
wait 10
tap 640 690
wait 20
screenshot fast-again
tap 990 160             # the fast reward closes: its dimmer keeps the header out of reach
wait 10
tap 640 100             # the energy counter again
wait-screen EnergyPref
wait 10
tap 860 420             # the VIP claim, with no membership
wait 20
screenshot vip-ask
tap 490 480             # Yes: the store on its VIP tab
wait-screen IAP
wait 30
screenshot vip-tab
)";

class ShopEndToEnd : public ScenarioScriptTest {
protected:
    void SetUp() override { startScenario("shop.json"); }
};

TEST_F(ShopEndToEnd, TheShopTheEnergyBoxAndTheFastRewardAnswerTheirTaps) {
    const Outcome run = play(kShopTour);
    // Stops here on a failed run, because the requests and screenshots checked below would be
    // incomplete.
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("quorlith: input script done"), std::string::npos) << run.output;

    // These gather what the client asked for, whatever the server answered, so a refused request
    // counts like a granted one.
    std::vector<int> listedShops;
    std::vector<std::pair<int, int>> purchases;
    std::vector<int> refreshes;
    std::vector<std::string> energyClaims;
    int fastClaims = 0;
    int fastOffers = 0;
    for (const auto& request : server->requests()) {
        if (request.extension == "store" && request.cmdid == 50000) {
            const int shop = request.params.getInt("idS");
            // Repeated listings of one shop in a row are kept once: 0, 0, 1, 2 becomes 0, 1, 2. A
            // shop listed again after another one would be added again.
            if (listedShops.empty() || listedShops.back() != shop) listedShops.push_back(shop);
        }
        if (request.extension == "store" && request.cmdid == 50001)
            purchases.emplace_back(request.params.getInt("idS"), request.params.getInt("slot"));
        if (request.extension == "store" && request.cmdid == 50002)
            refreshes.push_back(request.params.getInt("idS"));
        if (request.extension == "bag" && request.cmdid == 20028)
            energyClaims.push_back(request.params.getText("id"));
        if (request.extension == "adventure") {
            // The comparison adds 1 when the command matches and 0 when it does not.
            fastClaims += request.cmdid == 26002;
            fastOffers += request.cmdid == 26003;
        }
    }
    EXPECT_EQ(listedShops, (std::vector<int>{0, 1, 2})) << "opening, the refresh, the tab";
    // Both taps hit slot 0, first in shop 0 and then in shop 1 after the refresh. The second pair
    // is the purchase the server refuses.
    EXPECT_EQ(purchases, (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}}));
    // The request names the shop on show when Refresh was tapped, 0, although shop 1 is listed
    // afterwards.
    EXPECT_EQ(refreshes, std::vector<int>{0});
    EXPECT_EQ(energyClaims, std::vector<std::string>{"free"}) << "the VIP claim asks instead";
    EXPECT_EQ(fastClaims, 2) << "at the touch and when the video was watched";
    // Opening and two claims make three. This is a lower bound, so further offer requests do not
    // fail the test.
    EXPECT_GE(fastOffers, 3) << "at opening and after each claim";

    const std::filesystem::path screens = folder / "screens";
    // Names are looked up in this list, so a screenshot added to the script is only loaded once it
    // is named here too.
    const char* steps[] = {"home",           "shop-general",    "buy-popup",  "bought",
                           "slot-greyed",    "refresh-confirm", "refreshed",  "buy-refused",
                           "memoir",         "home-again",      "energy",     "energy-flying",
                           "energy-claimed", "adventure",       "fast-offer", "video-claimed",
                           "fast-again",     "vip-ask",         "vip-tab"};
    std::vector<engine::render::PixelImage> shots;
    for (const char* step : steps) {
        shots.push_back(shotImage(screens, step));
        // Four bytes for each of 1280 x 720 pixels, 3,686,400 in all. A missing or differently
        // sized image stops the test before its pixels are compared.
        ASSERT_EQ(shots.back().rgba.size(), 1280u * 720u * 4u) << step;
    }
    // Returns a reference into the vector, so no shot may be added once it is in use. Pass only
    // names from the list, as any other gives the first shot, home.
    const auto shot = [&](const char* name) -> const engine::render::PixelImage& {
        for (std::size_t i = 0; i < std::size(steps); ++i)
            if (std::string(steps[i]) == name) return shots[i];
        return shots.front();
    };
    const Box wholeScreen{0, 0, 1280, 720};
    // Boxes are left, top, width and height. This one spans x 30 to 210 and y 140 to 350, with the
    // script's slot tap at 120, 245 in its centre.
    const Box firstSlot{30, 140, 180, 210};
    const Box goldCounter{560, 20, 140, 40};
    const Box grid{30, 140, 1220, 420};
    const Box energyText{480, 185, 320, 50};
    // Spans y 305 to 375, so it holds the free claim tapped at y 340 and leaves out the VIP claim
    // at y 420.
    const Box freeRow{730, 305, 200, 70};
    const Box energyBox{310, 120, 660, 480};
    // The screen has 921,600 pixels, so this asks for about a ninth of them to change, far more
    // than a counter or one slot could.
    EXPECT_GT(changedPixels(shot("home"), shot("shop-general"), wholeScreen), 100000);
    EXPECT_GT(changedPixels(shot("shop-general"), shot("buy-popup"), wholeScreen), 100000);
    EXPECT_GT(changedPixels(shot("shop-general"), shot("slot-greyed"), firstSlot), 1000)
        << "the bought slot greys";
    // Only a few digits change inside this 140 x 40 box, hence the low bound.
    EXPECT_GT(changedPixels(shot("shop-general"), shot("slot-greyed"), goldCounter), 50)
        << "the money push";
    EXPECT_GT(changedPixels(shot("slot-greyed"), shot("refresh-confirm"), wholeScreen), 100000);
    // The earlier shot is the one before the confirm box opened, so the box itself cannot account
    // for the difference.
    EXPECT_GT(changedPixels(shot("slot-greyed"), shot("refreshed"), grid), 1000)
        << "shop 1's slots";
    EXPECT_GT(changedPixels(shot("refreshed"), shot("memoir"), grid), 1000) << "shop 2's slots";
    EXPECT_GT(changedPixels(shot("home-again"), shot("energy"), energyBox), 50000);
    EXPECT_GT(changedPixels(shot("energy"), shot("energy-claimed"), energyText), 100)
        << "40/60 became 65/60";
    EXPECT_GT(changedPixels(shot("energy"), shot("energy-claimed"), freeRow), 1000)
        << "the claim button gave way to the countdown";
    // Both shots follow the claim, so the claim button giving way is not what this comparison
    // relies on.
    EXPECT_GT(changedPixels(shot("energy-claimed"), shot("energy-flying"), energyBox), 100)
        << "icons in flight";
    EXPECT_GT(changedPixels(shot("adventure"), shot("fast-offer"), wholeScreen), 100000);
    EXPECT_GT(changedPixels(shot("fast-offer"), shot("video-claimed"), wholeScreen), 100000)
        << "the reward popup";
    EXPECT_GT(changedPixels(shot("energy-claimed"), shot("vip-ask"), wholeScreen), 100000);
    EXPECT_GT(changedPixels(shot("vip-ask"), shot("vip-tab"), wholeScreen), 100000);
}

}  // namespace
