// The client binary against the in-process local server on the home screen: the offer banner
// pops up by itself when the player comes back to the home town, and claimed idle loot flies
// from the idle-loot box to the header's counters. Screenshots of each step.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ClientProcess.h"

namespace {

using namespace client_process;

// Coordinates read off the screenshots (1280 x 720, from the top left).
constexpr const char* kBackHome =
    R"(# Off to the map and back to the home town.
wait-scene HomeGame
wait 90
tap 150 90              # the sale board that opens after login: its back button
wait 20
tap 1170 660            # "Adventure"
wait-screen Adventure
screenshot on-the-map
tap 1170 660            # "Home"
wait-screen SpecialOffers
wait 2
screenshot back-home
)";

constexpr const char* kIdleLootFlight =
    R"(# The map, the header's chest, collect, the flight.
wait-scene HomeGame
wait 60
tap 1170 660            # "Adventure"
wait-screen Adventure
wait 10
tap 960 660             # the header's idle-loot chest
wait 30
screenshot idle-box
tap 640 530             # collect
wait-screen RewardFlight
wait 4
screenshot flight-early
wait 12
screenshot flight-late
wait 180
screenshot landed
)";

class HomeEndToEnd : public ScenarioScriptTest {};

TEST_F(HomeEndToEnd, BackInTheHomeTownTheOfferBannerPopsUpByItself) {
    startScenario("offers.json");
    const Outcome run = play(kBackHome);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("quorlith: input script done"), std::string::npos) << run.output;
    const std::filesystem::path screens = folder / "screens";
    const auto map = shotImage(screens, "on-the-map");
    const auto home = shotImage(screens, "back-home");
    ASSERT_EQ(home.rgba.size(), 1280u * 720u * 4u);
    EXPECT_GT(changedPixels(map, home, Box{0, 0, 1280, 720}), 100000) << "the home town";
    // The strip's banners stand over the town's green where the strip's column is.
    const Box strip{35, 270, 150, 348};
    int bannerPixels = 0;
    for (int y = strip.y; y < strip.y + strip.height; ++y) {
        for (int x = strip.x; x < strip.x + strip.width; ++x) {
            const std::size_t at =
                (static_cast<std::size_t>(y) * 1280u + static_cast<std::size_t>(x)) * 4u;
            const bool townGreen = std::abs(home.rgba[at] - 71) < 8 &&
                                   std::abs(home.rgba[at + 1] - 128) < 8 &&
                                   std::abs(home.rgba[at + 2] - 82) < 8;
            bannerPixels += townGreen ? 0 : 1;
        }
    }
    EXPECT_GT(bannerPixels, 10000) << "the banners show";
}

TEST_F(HomeEndToEnd, ClaimedIdleLootFliesToTheHeader) {
    startScenario("campaign-rewards.json");
    const Outcome run = play(kIdleLootFlight);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("quorlith: input script done"), std::string::npos) << run.output;
    EXPECT_EQ(sent("adventure", 26000).size(), 1u);
    const std::filesystem::path screens = folder / "screens";
    const auto early = shotImage(screens, "flight-early");
    const auto late = shotImage(screens, "flight-late");
    const auto landed = shotImage(screens, "landed");
    for (const auto* image : {&early, &late, &landed})
        ASSERT_EQ(image->rgba.size(), 1280u * 720u * 4u);
    const Box header{560, 0, 720, 140};
    EXPECT_GT(changedPixels(early, late, header), 500) << "icons in flight inside the header";
    EXPECT_GT(changedPixels(late, landed, header), 500) << "and gone once landed";
}

}  // namespace
