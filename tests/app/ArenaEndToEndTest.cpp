// The client binary against the in-process local server with the arena scenario: from the
// adventure map into the arena, the opponents and their refresh, a ticket bought, an attack
// through the battle setup into the fight and back, then the records and a replay that is
// downloaded once, played to its result, and played from its file the second time. Screenshots of
// each step.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ClientProcess.h"

namespace {

using namespace client_process;

// Coordinates read off the screenshots (1280 x 720, from the top left).
constexpr const char* kArenaRun = R"(wait-scene HomeGame
wait 60
tap 1170 660            # "Adventure"
wait-screen Adventure
wait 10
tap 880 240             # the map's arena button
wait-screen Arena
wait 30
screenshot arena
tap 890 660             # "Challenge": the opponents
wait 30
screenshot opponents
tap 640 620             # "Refresh"
wait 30
screenshot refreshed
tap 490 90              # "+": the ticket popup
wait 20
screenshot ticket
tap 520 510             # "OK": buys one ticket
wait 30
screenshot bought
wait 200                # the notice goes
tap 945 192             # "x1" on the first opponent: the battle setup
wait 60
screenshot setup
tap 1170 640            # "FIGHT": the attack
wait 20
screenshot versus
wait 200
screenshot fight
tap 1190 630            # "AUTO"
wait 2400
screenshot fight-over
tap 640 600             # the result: back to the arena
wait 60
screenshot back-in-arena
)";

// From the hub to the records popup and the replay of its record.
constexpr const char* kReplayRun = R"(wait-scene HomeGame
wait 60
tap 1170 660            # "Adventure"
wait-screen Adventure
wait 10
tap 880 240             # the map's arena button
wait-screen Arena
wait 30
tap 640 660             # "Records"
wait 30
screenshot records
tap 995 192             # the replay button of the record
wait 120
screenshot replay
wait-screen SR_Scene 3600   # the recorded fight plays to its result
screenshot replay-result
)";

class ArenaEndToEnd : public ScenarioScriptTest {
protected:
    void SetUp() override { startScenario("arena.json"); }

    std::vector<devserver::ReceivedRequest> sent(const std::string& extension,
                                                 std::int32_t cmdid) const {
        std::vector<devserver::ReceivedRequest> found;
        for (const auto& request : server->requests())
            if (request.extension == extension && request.cmdid == cmdid) found.push_back(request);
        return found;
    }
    void keepShots() const {
        if (const char* keep = std::getenv("ARENA_SHOTS"))
            std::filesystem::copy(folder / "screens", keep,
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::overwrite_existing);
    }
};

TEST_F(ArenaEndToEnd, AnAttackGoesFromTheHubThroughTheSetupAndTheFightBackToTheArena) {
    const Outcome run = play(kArenaRun);
    keepShots();
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("quorlith: input script done"), std::string::npos) << run.output;
    const auto names = screenshotNames(folder / "screens");
    for (const char* shot : {"arena", "opponents", "refreshed", "ticket", "bought", "setup",
                             "versus", "fight", "fight-over", "back-in-arena"})
        EXPECT_TRUE(hasShot(names, shot)) << shot;

    EXPECT_GE(sent("arena", 38000).size(), 1u);
    const auto cleared = sent("notify", 37001);
    ASSERT_FALSE(cleared.empty());
    EXPECT_EQ(cleared[0].params.getTextArray("notify"), std::vector<std::string>{"arena"});
    EXPECT_EQ(sent("arena", 38001).size(), 1u);
    EXPECT_EQ(sent("arena", 38002).size(), 1u);
    const auto bought = sent("arena", 38003);
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0].params.getShort("count"), 1);
    // The refreshed list's first row is the opponent with the most points.
    const auto setup = sent("hero", 16018);
    ASSERT_EQ(setup.size(), 1u) << run.output;
    EXPECT_EQ(setup[0].params.getText("type"), "6");
    EXPECT_EQ(setup[0].params.getLong("uid"), 300005);
    const auto attack = sent("arena", 38004);
    ASSERT_EQ(attack.size(), 1u) << run.output;
    EXPECT_EQ(attack[0].params.getLong("uid"), 300005);
    EXPECT_EQ(attack[0].params.getArray("team").getObject(0).getText("hashH"), "dev-hero-1");
    EXPECT_GE(sent("fighting", 23001).size(), 1u);

    // The fight's screen replaced the arena; closing its result shows the arena again.
    const auto arena = shotImage(folder / "screens", "arena");
    const auto fight = shotImage(folder / "screens", "fight");
    const auto back = shotImage(folder / "screens", "back-in-arena");
    ASSERT_GT(arena.width, 0);
    const Box wholeScreen{0, 0, arena.width, arena.height};
    EXPECT_GT(changedPixels(arena, fight, wholeScreen), 100000) << "the fight";
    EXPECT_GT(changedPixels(fight, back, wholeScreen), 100000) << "back in the arena";
}

TEST_F(ArenaEndToEnd, ARecordIsDownloadedForItsFirstReplayAndPlayedFromItsFileAfter) {
    const Outcome first = play(kReplayRun);
    keepShots();
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const std::filesystem::path stored =
        folder / "data" / "DataServer" / "Replay" / "dev-arena-record-1";
    ASSERT_TRUE(std::filesystem::exists(stored)) << first.output;
    const auto downloaded = std::filesystem::last_write_time(stored);
    const std::filesystem::path source = QUORLITH_SOURCE_DIR;
    std::ifstream original(source / "tools/devserver/scenarios/arena-battles/dev-arena-record-1");
    std::ifstream copy(stored);
    const std::string sourceText((std::istreambuf_iterator<char>(original)), {});
    const std::string storedText((std::istreambuf_iterator<char>(copy)), {});
    EXPECT_EQ(storedText, sourceText) << "the recording is stored as downloaded";
    EXPECT_TRUE(hasShot(screenshotNames(folder / "screens"), "replay"));
    EXPECT_TRUE(hasShot(screenshotNames(folder / "screens"), "replay-result")) << first.output;
    // A replay answers from its recording: nothing of the fight goes to the server.
    EXPECT_TRUE(sent("fighting", 23001).empty());
    EXPECT_TRUE(sent("fighting", 23002).empty());

    // The second replay plays the file: nothing downloads it again.
    const Outcome second = play(kReplayRun);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(std::filesystem::last_write_time(stored), downloaded);
    EXPECT_EQ(sent("arena", 38006).size(), 2u);
}

}  // namespace
