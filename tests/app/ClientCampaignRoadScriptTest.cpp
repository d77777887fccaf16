// The client binary against the in-process local server with the campaign scenario: home,
// the adventure hub, the campaign map at station 1, the previous button onto the two-star
// station 0, back to the hub, the map again now at station 2 with the chapter won, and the
// next chapter. Screenshots of each step; the run's median frame time is logged.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "ClientProcess.h"

namespace {

using namespace client_process;

// Coordinates read off the screenshots (1280 x 720, from the top left).
constexpr const char* kRoad = R"(wait-scene HomeGame
wait 60
screenshot home
tap 1170 660            # "Adventure"
wait-screen Adventure
wait 10
screenshot adventure
tap 310 240             # the hub's campaign button
wait-screen Campaign
wait 20
screenshot campaign
tap 860 630             # "<<": the replay of station 0
wait 10
screenshot previous
tap 80 40               # back to the hub
wait 30
screenshot hub-again
tap 310 240             # the campaign again: now at station 2, the chapter won
wait 40
screenshot map-again
tap 1140 360            # "NEXT CHAPTER"
wait 10
screenshot next-chapter
tap 640 440             # its confirm
wait 30
screenshot chapter-2
)";

class ClientCampaignRoadScript : public ScenarioScriptTest {
protected:
    void SetUp() override { startScenario("campaign.json"); }
};

TEST_F(ClientCampaignRoadScript, TheMapReplaysAStationAndMovesOnToTheNextChapter) {
    const auto started = std::chrono::steady_clock::now();
    const Outcome run = playWithFrameStats(kRoad);
    const auto seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("quorlith: input script done"), std::string::npos) << run.output;
    const std::size_t median = run.output.find("quorlith: median frame time ");
    ASSERT_NE(median, std::string::npos);
    std::cout << "campaign road: " << seconds << " s wall, "
              << run.output.substr(median, run.output.find('\n', median) - median) << "\n";
    const auto names = screenshotNames(folder / "screens");
    for (const char* shot : {"campaign", "previous", "map-again", "next-chapter", "chapter-2"})
        EXPECT_TRUE(hasShot(names, shot)) << shot;
    EXPECT_EQ(run.output.find("campaign: station"), std::string::npos) << run.output;
    // Each showing asked for the position; the confirm changed the chapter once.
    EXPECT_EQ(sent("campaign", 22001).size(), 2u) << run.output;
    EXPECT_EQ(sent("campaign", 22002).size(), 1u) << run.output;
    EXPECT_TRUE(sent("campaign", 22000).empty());

    const std::filesystem::path screens = folder / "screens";
    const auto campaign = shotImage(screens, "campaign");
    const auto previous = shotImage(screens, "previous");
    const auto again = shotImage(screens, "map-again");
    const auto nextChapter = shotImage(screens, "next-chapter");
    const auto secondChapter = shotImage(screens, "chapter-2");
    ASSERT_GT(campaign.width, 0);
    const Box wholeScreen{0, 0, campaign.width, campaign.height};
    EXPECT_GT(changedPixels(campaign, previous, wholeScreen), 100) << "the marker moved";
    EXPECT_GT(changedPixels(previous, again, wholeScreen), 100) << "the marker at station 2";
    EXPECT_GT(changedPixels(again, nextChapter, wholeScreen), 1000) << "the confirm popup";
    EXPECT_GT(changedPixels(nextChapter, secondChapter, wholeScreen), 1000) << "chapter 2";
}

}  // namespace
