// The client binary driven by an input script through the quest screen against the
// in-process local server with the quest scenario: a daily quest collected, a point chest
// claimed, the daily reset asking for the tables again, the weekly and all-time tabs, a
// multi-step all-time quest collected and a daily quest's go to the tower, with a screenshot
// at each step.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "ClientProcess.h"
#include "support/ScopedTempFolder.h"

namespace {

using namespace client_process;

// The quests and chests the scenario's tables name, written into a copy of the content.
constexpr const char* kQuests = R"({
 "daily": [
  {"id": "QQD1", "status": 1, "keyword": "hero", "display": ["5"], "condition": [5],
   "reward": [[{"id": "MON1000", "amount": 10}]]},
  {"id": "QQD2", "status": 1, "keyword": "tower", "display": ["3"], "condition": [3],
   "reward": [[{"id": "MON1000", "amount": 10}]]}],
 "weekly": [
  {"id": "QQW1", "status": 1, "keyword": "arena", "display": ["20"], "condition": [20],
   "reward": [[{"id": "MON1001", "amount": 40}]]}],
 "allTime": [
  {"id": "QQA1", "status": 1, "keyword": "", "unique_quest": false, "display": ["1", "5", "10"],
   "condition": [1, 5, 10], "reward": [[{"id": "MON1000", "amount": 50}],
   [{"id": "MON1000", "amount": 60}], [{"id": "MON1000", "amount": 70}]]}]})";
constexpr const char* kChests = R"({
 "daily": [{"id": "QCD1", "point": 20, "reward": [{"id": "MON1000", "amount": 100}]},
           {"id": "QCD2", "point": 60, "reward": [{"id": "MON1001", "amount": 20}]}],
 "weekly": [{"id": "QCW1", "point": 100, "reward": [{"id": "MON1001", "amount": 200}]}],
 "allTime": []})";

// Coordinates read off the screenshots (1280 x 720, from the top left).
constexpr const char* kQuestTour =
    R"(# Home, quests, collect, chest, the daily reset, weekly, all-time, collect, go to the tower.
wait-scene HomeGame
wait 60
screenshot home
tap 1200 307            # the header's "Quests"
wait 30
screenshot quests-daily
tap 1030 351            # "Collect" on the ready daily quest
wait 20
screenshot daily-collected
tap 425 190             # the ready chest
wait 20
screenshot chest-claimed
tap 640 700             # outside the reward popup
wait 20
screenshot chest-popup-closed
wait 200                # the daily countdown ends: the tables come again
screenshot daily-after-reset
tap 640 110             # "Weekly"
wait 20
screenshot quests-weekly
tap 880 110             # "All time"
wait 20
screenshot quests-all-time
tap 1030 261            # "Collect" on the multi-step quest
wait 20
screenshot all-time-collected
tap 640 700             # outside the reward popup
wait 20
screenshot all-time-next-step
tap 400 110             # "Daily"
wait 20
screenshot quests-daily-again
tap 1030 351            # "Go" on the tower quest
wait-screen Adventure
wait 20
screenshot tower
)";

class QuestsEndToEnd : public ScenarioScriptTest {
protected:
    void SetUp() override {
        const std::filesystem::path source = QUORLITH_SOURCE_DIR;
        std::filesystem::copy(source / "content", content.path(),
                              std::filesystem::copy_options::recursive);
        std::ofstream(content.path() / "Text/CFG_Quest/Quest.json") << kQuests;
        std::ofstream(content.path() / "Text/CFG_Quest/QuestChest.json") << kChests;
        startScenario("quests.json");
    }

    std::size_t sent(int cmdid) const {
        const auto requests = server->requests();
        return static_cast<std::size_t>(
            std::count_if(requests.begin(), requests.end(), [&](const auto& request) {
                return request.extension == "quest" && request.cmdid == cmdid;
            }));
    }

    testing_support::ScopedTempFolder content;
};

TEST_F(QuestsEndToEnd, TheQuestTourCollectsClaimsAChestAndGoesToTheTower) {
    const Outcome run = play(kQuestTour, content.path());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("quorlith: input script done"), std::string::npos) << run.output;
    EXPECT_EQ(sent(34000), 2u) << "on showing, and again after the daily reset";
    EXPECT_EQ(sent(34001), 2u);
    EXPECT_EQ(sent(34002), 1u);
    std::vector<std::string> claimed;
    for (const auto& request : server->requests())
        if (request.extension == "quest" && request.cmdid != 34000)
            claimed.push_back(request.params.getText("id"));
    EXPECT_EQ(claimed, (std::vector<std::string>{"QQD1", "QCD1", "QQA1"}));
    // The go leaves for the adventure base and opens the tower there.
    EXPECT_NE(run.output.find("quorlith: screen open: Adventure"), std::string::npos);
    EXPECT_NE(run.output.find("quorlith: screen open: TowerOfTime"), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("Scenes/TowerOfTime is missing"), std::string::npos);
    const auto shots = screenshotNames(folder / "screens");
    for (const char* label :
         {"quests-daily", "daily-collected", "chest-claimed", "daily-after-reset", "quests-weekly",
          "quests-all-time", "all-time-collected", "all-time-next-step", "tower"})
        EXPECT_TRUE(hasShot(shots, label)) << label;
}

}  // namespace
