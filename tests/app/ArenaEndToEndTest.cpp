// The client binary against the in-process local server with the arena scenario: from the
// adventure map into the arena, the opponents and their refresh, a ticket bought, an attack
// through the battle setup into the fight and back, then the records and a replay that is
// downloaded once and played from its file the second time. Screenshots of each step.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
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

TEST_F(ArenaEndToEnd, TheArenaIsPlayedFromTheHubThroughAFightAndAReplay) {
    const Outcome run = play(kArenaRun);
    keepShots();
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("quorlith: input script done"), std::string::npos) << run.output;
    if (std::getenv("ARENA_SHOTS")) {
        for (const auto& request : server->requests())
            std::cout << request.extension << " " << request.cmdid << "\n";
        std::cout << run.output << "\n";
    }
}

TEST_F(ArenaEndToEnd, ARecordIsDownloadedForItsFirstReplayAndPlayedFromItsFileAfter) {
    const Outcome first = play(kReplayRun);
    keepShots();
    ASSERT_EQ(first.exitCode, 0) << first.output;
    if (std::getenv("ARENA_SHOTS")) std::cout << first.output << "\n";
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

    // The second replay plays the file: nothing downloads it again.
    const Outcome second = play(kReplayRun);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(std::filesystem::last_write_time(stored), downloaded);
    EXPECT_EQ(sent("arena", 38006).size(), 2u);
}

}  // namespace
