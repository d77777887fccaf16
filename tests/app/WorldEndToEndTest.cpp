// The default scenario as a newcomer plays it: every screen of the home, the header and the
// adventure map opened with its data (tools/devserver/scripts/world-screens.txt), each passing
// the screen checks (scripts/check-screens), and a summon,
// a level-up, a mail reward, a campaign fight won by automatic play's moves and the next one
// lost (world-play.txt), every request answered by the scenario and the balances moving in the
// header as the server's player state changes. Neither run logs an error line or draws a
// placeholder.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>

#include "ClientProcess.h"
#include "ScreenChecks.h"

namespace {

using namespace client_process;

std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The description the client wrote beside the screenshot `label` (--screen-layout).
std::string layoutOf(const std::filesystem::path& screens, const std::string& label) {
    const std::string png = shotNamed(screenshotNames(screens), label);
    if (png.empty()) return {};
    return fileText(screens / (png.substr(0, png.size() - 4) + ".screen.json"));
}

bool showsText(const std::string& layout, const std::string& text) {
    return layout.find("\"text\": \"" + text + "\"") != std::string::npos ||
           layout.find("\"text\":\"" + text + "\"") != std::string::npos;
}

/// The layout lists what was drawn back to front: true when the text comes before the first
/// graphic of the screen opened over the home (the router's screens canvas), so it is covered.
bool drawnUnderTheScreen(const std::string& layout, const std::string& text) {
    const auto textAt = layout.find("\"text\":\"" + text + "\"");
    const auto screenAt = layout.find("\"HomeGame/CanvasScenes_Height/");
    return textAt != std::string::npos && screenAt != std::string::npos && textAt < screenAt;
}

constexpr Box kHeader{700, 10, 570, 55};  // the balance boxes

/// The top left corner of a square of pure white pixels `side` wide on the grid of that
/// side, if the shot has one: an image nobody gave a picture. Texts are never that solid.
std::optional<Box> whiteSquare(const engine::render::PixelImage& shot, int side) {
    const auto white = [&](int x, int y) {
        const std::size_t at = (static_cast<std::size_t>(y) * shot.width + x) * 4;
        return shot.rgba[at] == 255 && shot.rgba[at + 1] == 255 && shot.rgba[at + 2] == 255;
    };
    for (int top = 0; top + side <= shot.height; top += side)
        for (int left = 0; left + side <= shot.width; left += side) {
            bool solid = true;
            for (int y = top; solid && y < top + side; ++y)
                for (int x = left; solid && x < left + side; ++x) solid = white(x, y);
            if (solid) return Box{left, top, side, side};
        }
    return std::nullopt;
}

const std::filesystem::path kScripts =
    std::filesystem::path(QUORLITH_SOURCE_DIR) / "tools/devserver/scripts";

class WorldEndToEnd : public ScenarioScriptTest {
protected:
    void SetUp() override { startScenario("default.json"); }

    void expectEveryRequestAnswered() const {
        for (const devserver::CommandKey& key : server->unanswered())
            ADD_FAILURE() << "nothing answered " << key.first << " " << key.second;
    }
};

TEST_F(WorldEndToEnd, EveryScreenOfTheHomeTheHeaderAndTheMapOpensWithItsData) {
    const std::string script = fileText(kScripts / "world-screens.txt");
    ASSERT_FALSE(script.empty());
    const Outcome run = playWith(script, {"--screen-layout"}, 600);
    ASSERT_EQ(run.exitCode, 0) << run.output;  // each wait-screen saw its screen open
    expectEveryRequestAnswered();

    const std::filesystem::path screens = folder / "screens";
    const char* labels[] = {
        "tavern",        "shop",         "hero-circle",  "cottage",    "blacksmith", "celestial",
        "sage-academy",  "alliance",     "mail",         "events",     "friends",    "quests",
        "gift-code",     "bag",          "chat",         "energy",     "store",      "heroes",
        "profile",       "adventure",    "tower",        "expedition", "dark-gate",  "arena",
        "arena-records", "arena-replay", "monster-hunt", "milestone",  "mission",    "fast-reward",
        "idle-loot",     "campaign"};
    const auto home = shotImage(screens, "home");
    ASSERT_EQ(home.rgba.size(), 1280u * 720u * 4u);
    for (const char* label : labels) {
        const auto shot = shotImage(screens, label);
        ASSERT_EQ(shot.rgba.size(), home.rgba.size()) << label;
        EXPECT_GT(changedPixels(home, shot, {0, 0, 1280, 720}), 50000) << label << " opened";
    }
    // The home's offer strip stays on the town and the map, under the screens opened on them.
    EXPECT_TRUE(showsText(layoutOf(screens, "home"), "First purchase"));
    EXPECT_TRUE(showsText(layoutOf(screens, "adventure"), "First purchase"));
    for (const char* screen : {"shop", "cottage", "alliance", "arena", "monster-hunt", "mission"})
        EXPECT_TRUE(drawnUnderTheScreen(layoutOf(screens, screen), "First purchase")) << screen;
    EXPECT_GE(sent("tower", 33000).size(), 1u) << "the tower asked for its floor";
    EXPECT_GE(sent("dark_gate", 65000).size(), 1u) << "the expeditions asked for their events";
    EXPECT_EQ(sent("arena", 38006).size(), 1u) << "the records were listed";
    EXPECT_TRUE(sent("fighting", 23001).empty()) << "a replay plays from its recording";
    // The profile shows the server's answer, not an empty panel, on a dark panel that its
    // white texts read on.
    EXPECT_GE(sent("user", 1003).size(), 1u);
    const auto profile = shotImage(screens, "profile");
    ASSERT_EQ(profile.rgba.size(), home.rgba.size());
    const std::size_t inside = (360u * 1280u + 900u) * 4u;  // right of the hero row
    EXPECT_LT(profile.rgba[inside] + profile.rgba[inside + 1] + profile.rgba[inside + 2], 300)
        << "the profile panel is not white";
    // Every screen shows its lists, buttons, icons and avatars on their own shades and
    // pictures, the fight of the replay from its first frame: no white box anywhere.
    for (const char* screen : labels) {
        const auto found = whiteSquare(shotImage(screens, screen), 24);
        EXPECT_FALSE(found) << screen << ": white at " << found->x << ", " << found->y;
    }
    // The opening frames before the answers came: the arena's own row, the replay's first frame.
    for (const char* opening : {"Arena", "BattleSetUp"}) {
        const auto found = whiteSquare(shotImage(screens, opening), 24);
        EXPECT_FALSE(found) << opening << ": white at " << found->x << ", " << found->y;
    }
    // Every screen of the tour reads: no control cut by the edge or under another, no raw key;
    // nothing on the way logs an error or lacks its picture.
    const CheckRun checked = checkScreens(screens);
    EXPECT_EQ(checked.exitCode, 0) << checked.output;
    EXPECT_EQ(unexpectedErrors(run.output), std::vector<std::string>{}) << run.output;
    EXPECT_EQ(placeholdersDrawn(run.output), std::vector<std::string>{});
}

TEST_F(WorldEndToEnd, ANewcomerSummonsLevelsUpCollectsMailWinsAFightAndLosesTheNext) {
    const std::string script = fileText(std::filesystem::path(QUORLITH_SOURCE_DIR) /
                                        "tools/devserver/scripts/world-play.txt");
    ASSERT_FALSE(script.empty());
    const Outcome run = playWith(script, {"--screen-layout"}, 600);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    EXPECT_EQ(sent("hero", 16014).size(), 1u) << "one summon";
    EXPECT_GE(sent("hero", 16003).size(), 1u) << "a level-up";
    EXPECT_EQ(sent("mail", 40002).size(), 1u) << "one mail collected";
    EXPECT_EQ(sent("campaign", 22000).size(), 2u) << "two campaign fights";
    EXPECT_GE(sent("fighting", 23001).size(), 4u) << "moves resolved by the server";
    expectEveryRequestAnswered();

    const std::filesystem::path screens = folder / "screens";
    const ShotSet shots(screens, {"home", "home-levelled", "home-mailed", "mail-collected",
                                  "roster", "summoned", "fight-won", "fight-lost", "home-after"});
    ASSERT_TRUE(shots.incomplete().empty());
    EXPECT_GT(changedPixels(shots("home"), shots("home-levelled"), kHeader), 50)
        << "the level-up spent gold";
    EXPECT_GT(changedPixels(shots("home-levelled"), shots("home-mailed"), kHeader), 20)
        << "the mail's diamonds";
    EXPECT_GT(changedPixels(shots("home-mailed"), shots("home-after"), kHeader), 20)
        << "the won fight's gold and merits";
    // The world's expired mail still holds attachments, which no one can collect: with the
    // last listed mail collected, the collect-all button shows no badge.
    const engine::render::PixelImage& collected = shots("mail-collected");
    const std::size_t badge = (622u * 1280u + 601u) * 4u;
    EXPECT_FALSE(collected.rgba[badge] > 200 && collected.rgba[badge + 1] < 80)
        << "the collect-all badge";
    EXPECT_TRUE(showsText(layoutOf(screens, "fight-won"), "Victory"));
    EXPECT_FALSE(showsText(layoutOf(screens, "fight-lost"), "Victory"));
    EXPECT_TRUE(showsText(layoutOf(screens, "fight-lost"), "Defeat"));
    EXPECT_EQ(unexpectedErrors(run.output), std::vector<std::string>{}) << run.output;
    EXPECT_EQ(placeholdersDrawn(run.output), std::vector<std::string>{});
}

}  // namespace
