// The client binary against the in-process local server with the battle scenario, played by
// hand: in the first puzzle turn of a friend's fight a tap on an enemy marks it (the server
// receives 23007 with its actor id) and a tap on an own hero marks that one; a tap on the
// sage's full ultimate sends 23003 and its answer plays: a damage number shows over the enemy
// and its health bar is shorter afterwards. With an own hero's energy full, a tap on it sends
// its hero skill (23004).

#include <gtest/gtest.h>

#include <string>

#include "ClientProcess.h"

namespace {

using namespace client_process;

// Pixels of the 1280 x 720 screenshots: the battle camera shows 51.4 pixels a world unit with
// the world point (0, -3) at the centre; the first formation slot stands at (-5, 0.2) on the
// left and (5, 0.2) on the right, the second at (-6.2, -0.6). The bar panel rides 1.05 units
// above a fighter, its health bar 0.19 units wide of its left third.
constexpr const char* kOpening = kFriendFightToPuzzleTurn;

// The right end of B1's health bar: 50 of its 1000 health take its last 3 pixels.
constexpr Box kB1HealthBarEnd{910, 134, 9, 4};
// Where the damage numbers of B1 rise, above its panel.
constexpr Box kB1Label{872, 90, 50, 18};
constexpr int kShotsAfterUltimate = 90;  // one a frame from the tap

std::string shotName(int i) {
    return "ultimate-" + std::to_string(100 + i).substr(1);
}

class ClientFighterTapScript : public ScenarioScriptTest {
protected:
    void SetUp() override { startScenario("battle.json"); }
};

TEST_F(ClientFighterTapScript, TapsMarkTheFightersAndTheUltimateTappedByHandPlays) {
    std::string script = std::string(kOpening) + R"(tap 897 196    # the enemy B1
wait 10
screenshot enemy-marked
tap 321 237             # the own hero A2
wait 10
screenshot hero-marked
tap 378 643             # the sage's full ultimate
)";
    for (int i = 0; i < kShotsAfterUltimate; ++i)
        script += "wait 1\nscreenshot " + shotName(i) + "\n";
    const Outcome run = play(script);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const auto targets = sent("fighting", 23007);
    ASSERT_EQ(targets.size(), 2u) << run.output;
    EXPECT_EQ(targets[0].params.getText("actor_id"), "B1");
    EXPECT_EQ(targets[1].params.getText("actor_id"), "A2");
    const auto ultimate = sent("fighting", 23003);
    ASSERT_EQ(ultimate.size(), 1u);
    EXPECT_EQ(ultimate[0].params.getText("skill_id"), "SS0001");

    const engine::render::PixelImage before = shotImage(folder / "screens", "puzzle-turn");
    ASSERT_EQ(before.width, 1280);
    bool labelShown = false;
    for (int i = 0; i < kShotsAfterUltimate && !labelShown; ++i)
        labelShown = changedPixels(before, shotImage(folder / "screens", shotName(i)), kB1Label) >
                     kB1Label.width * kB1Label.height / 10;
    EXPECT_TRUE(labelShown) << "no damage number over B1 after the ultimate";
    const engine::render::PixelImage after =
        shotImage(folder / "screens", shotName(kShotsAfterUltimate - 1));
    EXPECT_GE(changedPixels(before, after, kB1HealthBarEnd), 2 * kB1HealthBarEnd.height)
        << "B1's health bar is no shorter after the ultimate's hit";
}

// The same fight with A1's energy full at the join: a tap on A1 asks for its hero skill instead
// of marking it.
class ClientFighterHeroSkillScript : public ScenarioScriptTest {
protected:
    void SetUp() override { startScenario("battle-hero-skill.json"); }
};

TEST_F(ClientFighterHeroSkillScript, ATapOnAnOwnHeroWithFullEnergySendsItsHeroSkill) {
    const Outcome run = play(std::string(kOpening) + R"(tap 383 196    # the own hero A1
wait 10
screenshot hero-skill
)");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto skills = sent("fighting", 23004);
    ASSERT_EQ(skills.size(), 1u) << run.output;
    EXPECT_EQ(skills[0].params.getText("actor_id"), "A1");
    EXPECT_TRUE(sent("fighting", 23007).empty()) << "the skill's tap marks no target";
}

}  // namespace
