// What a player sees on the main road, checked as a player reads it: the client binary
// against the local server with the campaign scenario, from home through the hero roster,
// the bag and the store: every screenshot passes the screen checks
// (scripts/check-screens: no control cut by the edge or over another, no raw key or id on
// screen), the pictures are drawn art, and the run logs no error; and the campaign fight's
// board shows each gem as the picture of its element.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "ClientProcess.h"

namespace {

using namespace client_process;

// Coordinates read off the screenshots (1280 x 720, from the top left).
constexpr const char* kTour = R"(wait-scene HomeGame
wait 60
screenshot home
tap 90 670              # the header's "Heroes"
wait-screen HeroLibrary
wait 20
screenshot roster
tap 60 40               # "Back" to home
wait 30
wait 20
tap 1200 492            # the header's "Bag"
wait-screen Inventory
wait 20
screenshot bag
tap 1210 60             # its close button
wait 20
tap 680 36              # the header's store button
wait-screen IAP
wait 20
screenshot store
tap 60 40               # "Back" to home
wait 30
)";

std::string campaignFight() {
    std::ifstream file(std::filesystem::path(QUORLITH_SOURCE_DIR) /
                       "tools/devserver/scripts/campaign-fight.txt");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

/// How many distinct colours (6 bits a channel) the box holds: a labelled placeholder has
/// two or three, a drawn picture many.
std::size_t coloursIn(const engine::render::PixelImage& shot, Box box) {
    std::set<std::uint32_t> colours;
    for (int y = box.y; y < box.y + box.height; ++y)
        for (int x = box.x; x < box.x + box.width; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * shot.width + x) * 4;
            colours.insert((shot.rgba[at] >> 2) << 12 | (shot.rgba[at + 1] >> 2) << 6 |
                           (shot.rgba[at + 2] >> 2));
        }
    return colours.size();
}

class PresentationEndToEnd : public ScenarioScriptTest {
protected:
    void SetUp() override { startScenario("campaign.json"); }
};

TEST_F(PresentationEndToEnd, TheTownScreensReadAsAGame) {
    const Outcome run = playWithScreenLayout(kTour);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("quorlith: input script done"), std::string::npos) << run.output;

    const std::filesystem::path screens = folder / "screens";
    const ShotSet shots(screens, {"home", "roster", "bag", "store"});
    ASSERT_TRUE(shots.incomplete().empty()) << ::testing::PrintToString(shots.incomplete());

    const CheckRun checked = checkScreens(screens);
    EXPECT_EQ(checked.exitCode, 0) << checked.output;
    EXPECT_EQ(unexpectedErrors(run.output), std::vector<std::string>{}) << run.output;
    EXPECT_EQ(run.output.find("Cache: Error Get Key NULL"), std::string::npos);

    // The first hero card and the home's avatar are drawn pictures, not labelled boxes.
    EXPECT_GT(coloursIn(shots("roster"), {30, 320, 120, 110}), 12u);
    EXPECT_GT(coloursIn(shots("home"), {22, 18, 76, 76}), 12u);
}

TEST_F(PresentationEndToEnd, EachGemOnTheBoardIsAPictureOfItsElement) {
    const std::string fight = campaignFight();
    ASSERT_FALSE(fight.empty());
    // Up to the first puzzle turn of the campaign fight.
    const Outcome run = play(fight.substr(0, fight.find("tap 1190 630")));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::filesystem::path screens = folder / "screens";
    const engine::render::PixelImage turn = shotImage(screens, "puzzle-turn");
    ASSERT_EQ(turn.width, 1280);
    // Cells of the first two rows, 61 pixels apart from (485, 332).
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 6; ++column) {
            SCOPED_TRACE(::testing::Message() << "row " << row << ", column " << column);
            EXPECT_GT(coloursIn(turn, {465 + 61 * column, 312 + 60 * row, 40, 40}), 6u);
        }
}

}  // namespace
