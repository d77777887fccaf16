// The client binary driven by an input script through the bag against the in-process local
// server with the bag scenario: the header's balances, the bag on each tab, the use dialog of
// a special item, its use and the reward popup, with a screenshot at each step.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ClientProcess.h"
#include "devserver/Scenario.h"
#include "support/ScopedTempFolder.h"

namespace {

using namespace client_process;

// Special items the shipped sample tables lack, written into a copy of the content.
constexpr const char* kSpecialItems = R"({"listItem": [
    {"id": "SPI1004", "name": "Gold bag", "using": true, "time": ""},
    {"id": "SPI1049", "name": "Summon scroll", "using": true, "time": ""}]})";

// Coordinates read off the screenshots (1280 x 720, from the top left).
constexpr const char* kBagTour =
    R"(# The header's balances, each tab of the bag, a special item used.
wait-scene HomeGame
wait 60
screenshot home
tap 1200 492            # the header's "Bag"
wait-screen Inventory
wait 10
screenshot bag-items
tap 430 126             # "Fragments"
wait 5
screenshot bag-fragments
tap 640 126             # "Gems"
wait 5
screenshot bag-gems
tap 850 126             # "Equipment"
wait 5
screenshot bag-equipment
tap 220 126             # "Items"
wait 5
screenshot bag-items-again
tap 311 240             # the second tile: "SPI1004" (ids sort descending)
wait 5
screenshot use-dialog
tap 640 580             # "Use"
wait 60
screenshot reward
)";

// Runs the client on a private copy of the content, so the extra special items never touch the
// source tree.
class ClientBagScript : public ScenarioScriptTest {
protected:
    void SetUp() override {
        // The copy comes first because the stream below creates a file but no folders. It replaces
        // special_item.json whole instead of merging into it.
        const std::filesystem::path source = QUORLITH_SOURCE_DIR;
        std::filesystem::copy(source / "content", content.path(),
                              std::filesystem::copy_options::recursive);
        // The temporary stream closes at the end of this statement, so the table is completely
        // written before the scenario starts.
        std::ofstream(content.path() / "Text/CFG_items/special_item.json") << kSpecialItems;
        startScenario("bag.json");
    }

    // Hides the base's play so that a test's plain play(script) runs on the copied content. The
    // qualified call inside keeps it from calling itself.
    Outcome play(const std::string& script) {
        return ScenarioScriptTest::play(script, content.path());
    }

    // Built with the fixture, before SetUp fills it, and kept until the test is over.
    testing_support::ScopedTempFolder content;
};

TEST_F(ClientBagScript, TheBagOpensOnEachTabAndAUsedItemShowsTheRewardPopup) {
    const Outcome run = play(kBagTour);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("quorlith: input script done"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("quorlith: screen open: Inventory"), std::string::npos);

    // Counted because the checks inside the loop would pass unnoticed if no use request arrived.
    int used = 0;
    for (const auto& request : server->requests()) {
        if (request.extension != "bag" || request.cmdid != 20018) continue;
        ++used;
        EXPECT_EQ(request.params.getText("id"), "SPI1004");
        // The script taps "Use" without touching the amount, so 5 is what the dialog offers when
        // it opens.
        EXPECT_EQ(request.params.getInt("amount"), 5);
    }
    EXPECT_EQ(used, 1);

    const std::filesystem::path screens = folder / "screens";
    const auto home = shotImage(screens, "home");
    const auto items = shotImage(screens, "bag-items");
    const auto fragments = shotImage(screens, "bag-fragments");
    const auto gems = shotImage(screens, "bag-gems");
    const auto equipment = shotImage(screens, "bag-equipment");
    const auto again = shotImage(screens, "bag-items-again");
    const auto dialog = shotImage(screens, "use-dialog");
    const auto reward = shotImage(screens, "reward");
    // Four bytes a pixel. A missing or wrongly sized shot stops the test here, before the
    // comparisons.
    for (const auto* image :
         {&home, &items, &fragments, &gems, &equipment, &again, &dialog, &reward})
        ASSERT_EQ(image->rgba.size(), 1280u * 720u * 4u);

    const Box wholeScreen{0, 0, 1280, 720};
    // x, y, width, height: it spans x 70 to 390 and y 165 to 315, below the tab row at y 126, so
    // only a change in the tiles counts.
    const Box firstTiles{70, 165, 320, 150};
    const Box dialogBox{280, 80, 720, 560};
    EXPECT_GT(changedPixels(home, items, wholeScreen), 200000) << "the bag button";
    EXPECT_GT(changedPixels(items, fragments, firstTiles), 200) << "the fragments tab";
    EXPECT_GT(changedPixels(fragments, gems, firstTiles), 200) << "the gems tab";
    EXPECT_GT(changedPixels(gems, equipment, firstTiles), 200) << "the equipment tab";
    // An upper bound this time: coming back must show the first visit's tiles, with under 100 of
    // the 48000 pixels differing.
    EXPECT_LT(changedPixels(items, again, firstTiles), 100) << "the items tab again";
    // Compared with the shot taken just before the tap, so the difference comes from the dialog
    // and not from a tab.
    EXPECT_GT(changedPixels(again, dialog, dialogBox), 100000) << "the tile tap";
    EXPECT_GT(changedPixels(dialog, reward, wholeScreen), 200000) << "the use tap";
}

}  // namespace
