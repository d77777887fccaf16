// The client binary against the in-process local server: fighters built from their kinds'
// templates play their skill scripts in a friend's fight on automatic play. A screenshot every
// third frame follows the fight; in them a T1009 hero stands before its target with the hit's
// effect on it and then back at its place, and so do a monster M1000 and the boss MBS1005.

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ClientProcess.h"

namespace {

using namespace client_process;
using engine::render::PixelImage;

// From the tap on "AUTO", a shot every third frame: 17 s of the fight at 20 shots a second.
constexpr int kShots = 345;
constexpr int kFramesPerShot = 3;
constexpr double kStands = 0.6;  // share of a box in a fighter's colour when it stands there
constexpr double kGone = 0.05;
constexpr double kCovered = 0.6;  // share of a struck fighter's middle that its hit changes

// Boxes in screenshot pixels (1280 x 720 from the top left), read off the screenshots; the
// battle camera shows 51.4 pixels a world unit. Each fighter stands as its kind's figure, 72
// pixels wide; the places and finishes below are the lower chest of its coat, in the kind's
// colour, under the kingdom badge.
struct Strike {
    Box place;   // the attacker at its formation slot
    Box finish;  // the attacker where it stands at its hit
    Box struck;  // the middle of the fighter it hits, under the hit's effect
};
constexpr Strike kT1009OnB1{{368, 200, 28, 12}, {765, 200, 28, 12}, {880, 178, 34, 34}};
constexpr Strike kM1000OnA1{{883, 201, 28, 12}, {472, 201, 28, 12}, {365, 178, 34, 34}};
constexpr Strike kMBS1005OnA2{{944, 240, 28, 12}, {398, 240, 28, 12}, {304, 219, 34, 34}};

std::string shotName(int i) {
    return "fight-" + std::to_string(1000 + i).substr(1);
}

std::string burstScript() {
    std::string script =
        "wait-scene HomeGame\n"
        "wait 60\n"
        "tap 1200 244\n"  // the header's "Friends"
        "wait 30\n"
        "tap 950 328\n"  // "Fight" on the first row: the join follows
        "wait 270\n"
        "screenshot puzzle-turn\n"
        "tap 1190 630\n";  // "AUTO"
    for (int i = 0; i < kShots; ++i)
        script += "wait " + std::to_string(kFramesPerShot) + "\nscreenshot " + shotName(i) + "\n";
    return script + "wait 700\nscreenshot fight-over\n";
}

std::array<int, 3> colourAt(const PixelImage& image, Box box) {
    const std::size_t at =
        (static_cast<std::size_t>(box.y + box.height / 2) * image.width + box.x + box.width / 2) *
        4;
    return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2]};
}

/// The share of the box in this colour.
double inColour(const PixelImage& image, Box box, std::array<int, 3> colour) {
    int same = 0;
    for (int y = box.y; y < box.y + box.height; ++y) {
        for (int x = box.x; x < box.x + box.width; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 4;
            bool close = true;
            for (int channel = 0; channel < 3; ++channel)
                close = close && std::abs(image.rgba[at + channel] - colour[channel]) <= 6;
            same += close ? 1 : 0;
        }
    }
    return static_cast<double>(same) / (box.width * box.height);
}

class ClientFighterScript : public ScenarioScriptTest {
protected:
    /// Plays the fight of `scenario` to its end with a screenshot a frame.
    void fight(const std::string& scenario) {
        startScenario(scenario);
        if (HasFatalFailure()) return;
        const Outcome run = play(burstScript());
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_TRUE(std::filesystem::exists(folder / "data/DataServer/Replay/Puzzle_Test"))
            << "the fight was not played to its end";
        rest = shotImage(folder / "screens", "puzzle-turn");
        ASSERT_EQ(rest.width, 1280);
        for (int i = 0; i < kShots; ++i)
            shots.push_back(shotImage(folder / "screens", shotName(i)));
    }

    /// The first shot from `from` on in which the attacker stands at its finish, gone from its
    /// place, and the fighter it strikes is covered by the hit's effect.
    std::optional<int> hitShot(const Strike& strike, int from = 0) const {
        const auto colour = colourAt(rest, strike.place);
        for (int i = from; i < kShots; ++i) {
            const PixelImage& shot = shots[static_cast<std::size_t>(i)];
            if (shot.width != rest.width) continue;
            if (inColour(shot, strike.finish, colour) > kStands &&
                inColour(shot, strike.place, colour) < kGone &&
                changedPixels(rest, shot, strike.struck) >
                    kCovered * strike.struck.width * strike.struck.height)
                return i;
        }
        return std::nullopt;
    }

    /// The first shot after `after` in which the attacker stands at its place again.
    std::optional<int> backShot(const Strike& strike, int after) const {
        const auto colour = colourAt(rest, strike.place);
        for (int i = after + 1; i < kShots; ++i) {
            const PixelImage& shot = shots[static_cast<std::size_t>(i)];
            if (shot.width == rest.width && inColour(shot, strike.place, colour) > kStands &&
                inColour(shot, strike.finish, colour) < kGone)
                return i;
        }
        return std::nullopt;
    }

    PixelImage rest;  // the puzzle turn: every fighter at its place
    std::vector<PixelImage> shots;
};

TEST_F(ClientFighterScript, AT1009HeroStandsBeforeItsTargetAtTheHitAndThenBackAtItsPlace) {
    ASSERT_NO_FATAL_FAILURE(fight("battle-t1009.json"));
    const std::optional<int> hit = hitShot(kT1009OnB1);
    ASSERT_TRUE(hit) << "no screenshot of T1009 before B1 with the hit's effect on it";
    EXPECT_TRUE(backShot(kT1009OnB1, *hit))
        << "T1009 is not back at its place after " << shotName(*hit);
}

TEST_F(ClientFighterScript, AMonsterAndTheBossMBS1005StandBeforeTheHeroesTheyHit) {
    ASSERT_NO_FATAL_FAILURE(fight("battle-monsters.json"));
    const std::optional<int> monster = hitShot(kM1000OnA1);
    ASSERT_TRUE(monster) << "no screenshot of M1000 before A1 with the hit's effect on it";
    EXPECT_TRUE(backShot(kM1000OnA1, *monster));
    const std::optional<int> boss = hitShot(kMBS1005OnA2, *monster);
    ASSERT_TRUE(boss) << "no screenshot of MBS1005 before A2 with the hit's effect on it";
    EXPECT_TRUE(backShot(kMBS1005OnA2, *boss));
}

}  // namespace
