// Kinds T1012 to T1024: the calls of animations 2 to 5, transcribed from the kinds'
// descriptions, and the per-target muzzle loop of T1019.

#include <gtest/gtest.h>

#include "ScriptFixture.h"

namespace {

using script_test::Aim;
using script_test::Golden;
using script_test::Steps;

// Each row of the table names a kind, an animation, the targets to aim at and the texts of the
// calls expected, in order. The fixture builds an attacker from the golden settings, plays the
// animation and records the calls, so a row fails on a missing, extra, reordered or differently
// timed step. Two further tests cover what a row cannot express: a target list that changes while
// the body waits, and settings with which the kind cannot play. The numbers in the texts come from
// the fixture's settings and positions, so changing those changes the expected texts too.
class HeroScriptsT1012toT1024 : public script_test::ScriptFixture {};

// Attacker A on the left at the origin, muzzles at (1, 1, 0); targets B (10, 0, 0) and
// C (10, 2, 0), their centre (10, 1, 0); buff target D. offset3 (0.3, 0, 0), offset4
// (0.4, 0.2, 0), offset5 (0.5, -0.5, 0); posesB4 = posB4, posB3. timeSN = N / 10,
// timeEN = N / 10 + 0.05.
const std::vector<Golden> kGolden = {
    {"T1012", 2, Aim::Two, {}},
    {"T1012",
     3,
     Aim::Two,
     {"checkChaotic2 B 0.3 pos34", "shoot b3 posB3 [B,C] rotate 0.8 0.1 (0.3,0,0)",
      "checkChaotic2 B 0.35 pos34"}},
    {"T1012",
     4,
     Aim::Two,
     {"checkChaotic2 B 0.4 pos34", "shoot b4 posB4 [B,C] rotate 1.2 0.1 (0.4,0.2,0)",
      "checkChaotic2 B 0.45 pos34"}},
    {"T1012",
     5,
     Aim::Two,
     {"checkChaotic B 0.5 0.55 pos34", "darkScreen 0.5 0.6 [B,C]",
      "fxHitOne [B,C] (10,1,0) fx5 1.4 hit 1.4"}},
    // Without rotation and without offset.
    {"T1013",
     3,
     Aim::Two,
     {"checkChaotic2 B 0.3 pos34", "shoot b3 posB3 [B,C] straight 0.3 0.1 (0,0,0)",
      "checkChaotic2 B 0.35 pos34"}},
    {"T1013",
     4,
     Aim::Two,
     {"checkChaotic2 B 0.4 pos34",
      "shootOne b4 posB4 B (10,1,0) sound 1.2 0.1 rotate (0.4,0.2,0) []",
      "fxHit [B,C] fx4 1.2 hit 0", "checkChaotic2 B 0.45 pos34"}},
    {"T1013",
     5,
     Aim::Two,
     {"checkChaotic B 0.5 0.55 pos34", "darkScreen 0.5 0.6 [B,C]",
      "fxHitOne [B,C] (10,1,0) fx5 1.4 hit 1.4"}},
    {"T1014",
     3,
     Aim::Two,
     {"checkChaotic B 0.3 0.35", "moveTo (7.7,0,0) 0.15 0.8 0.3 back",
      "fxHit [B,C] fx3 0.8 hit 0"}},
    // offset4 moves the end point from the centre.
    {"T1014",
     4,
     Aim::Two,
     {"checkChaotic B 0.4 0.45", "moveTo (10.4,1.2,0) 0.15 0.8 0.3 back",
      "fxHit [B,C] fx4 0.8 hit 0"}},
    {"T1014",
     5,
     Aim::Two,
     {"checkChaotic B 0.5 0.55", "darkScreen 0.5 0.6 [B,C]", "moveTo (4,1,0) 0.15 0.8 0.3 back",
      "fxHit [B,C] fx5 0.8 hit 0"}},
    {"T1015",
     3,
     Aim::Two,
     {"checkChaotic B 0.3 0.35", "moveTo (7.7,0,0) 0.15 0.8 0.3 back",
      "fxHit [B,C] fx3 0.8 hit 0"}},
    {"T1015",
     4,
     Aim::Two,
     {"checkChaotic B 0.4 0.45", "moveTo (4,1,0) 0.15 0.8 0.3 back", "fxHit [B,C] fx4 0.8 hit 0"}},
    {"T1015",
     5,
     Aim::Two,
     {"checkChaotic2 B 0.5 pos34", "darkScreen 0.5 0.6 [B,C]",
      "shoot b5 posB5 [B,C] rotate 0.5 0.1 (0.5,-0.5,0)",
      "shoot bl5d1 posB5 [B,C] rotate 0.5 0.1 (0.5,-0.5,0)", "checkChaotic2 B 0.55 pos34"}},
    {"T1016",
     3,
     Aim::Two,
     {"checkChaotic2 B 0.3 pos34", "shootScale b3 posB3 [B,C] rotate 0.8 (0.3,0,0)",
      "checkChaotic2 B 0.35 pos34"}},
    {"T1016",
     4,
     Aim::Two,
     {"checkChaotic2 B 0.4 pos34", "shootScale b4 posB4 [B,C] rotate 0.8 (0.4,0.2,0)",
      "checkChaotic2 B 0.45 pos34"}},
    {"T1016",
     5,
     Aim::Two,
     {"checkChaotic B 0.5 0.55 pos34", "darkScreen 0.5 0.6 [B,C]", "fxHit [B,C] fx5 0.6 hit 0"}},
    {"T1017",
     3,
     Aim::Two,
     {"checkChaotic2 B 0.3 pos34", "shoot b3 posB3 [B,C] rotate 1.2 0.1 (0.3,0,0)",
      "checkChaotic2 B 0.35 pos34"}},
    {"T1017",
     4,
     Aim::Two,
     {"checkChaotic B 0.4 0.45", "moveTo (7.7,0,0) 0.15 0.8 0.3 back",
      "fxHit [B,C] fx4 0.8 hit 0"}},
    {"T1017",
     5,
     Aim::Two,
     {"checkChaotic2 B 0.5 pos34", "darkScreen 0.5 0.6 [B,C]",
      "shoot b5 posB5 [B,C] rotate 1.2 0.1 (0.5,-0.5,0)", "checkChaotic2 B 0.55 pos34"}},
    {"T1018",
     3,
     Aim::Two,
     {"checkChaotic B 0.3 0.35", "moveTo (8,0,0) 0.15 0.8 0.3 back", "fxHit [B,C] fx3 0.8 hit 0"}},
    // From the muzzle (1, 1) through the centre to 5 beyond it.
    {"T1018",
     4,
     Aim::Two,
     {"checkChaotic2 B 0.4 pos34",
      "shootOne b4 posB4 B (15,1,0) sound 1.2 0.1 rotate (0.4,0.2,0) []",
      "fxHit [B,C] fx4 1.2 hit 0", "checkChaotic2 B 0.45 pos34"}},
    {"T1018",
     5,
     Aim::Two,
     {"checkChaotic B 0.5 0.55 pos34", "darkScreen 0.5 0.6 [B,C]", "fxHit [B,C] fx5 0.8 hit 0"}},
    {"T1019",
     3,
     Aim::Two,
     {"checkChaotic2 B 0.3 pos34", "shoot b3 posB3 [B,C] rotate 0.5 0.1 (0.3,0,0)",
      "checkChaotic2 B 0.35 pos34"}},
    {"T1019",
     4,
     Aim::Two,
     {"checkChaotic2 B 0.4 pos34",
      "shootOne b4 posB4 B (10,0,0) sound 0.5 0.1 rotate (0.4,0.2,0) []",
      "shootOne b4 posB3 C (10,2,0) mute 0.5 0.1 rotate (0.4,0.2,0) []",
      "checkChaotic2 B 0.45 pos34"}},
    // Two muzzles, three targets: muzzles 0, 1, 0; the first bullet alone with sound.
    {"T1019",
     4,
     Aim::Three,
     {"checkChaotic2 B 0.4 pos34",
      "shootOne b4 posB4 B (10,0,0) sound 0.5 0.1 rotate (0.4,0.2,0) []",
      "shootOne b4 posB3 C (10,2,0) mute 0.5 0.1 rotate (0.4,0.2,0) []",
      "shootOne b4 posB4 E (12,0,0) mute 0.5 0.1 rotate (0.4,0.2,0) []",
      "checkChaotic2 B 0.45 pos34"}},
    {"T1019",
     5,
     Aim::Two,
     {"checkChaotic2 B 0.5 pos34", "darkScreen 0.5 0.6 [B,C]",
      "shootScale b5 posB5 [B,C] rotate 0.8 (0.5,-0.5,0)", "checkChaotic2 B 0.55 pos34"}},
    // fx2d0 is animation 2's effect.
    {"T1020", 2, Aim::Two, {"checkChaotic B 0.2 0.25 pos34", "fxHit [B,C] fx2 0.8 hit 0"}},
    {"T1020", 3, Aim::Two, {"checkChaotic B 0.3 0.35 pos34", "fxHit [B,C] fx3 0.5 hit 0"}},
    {"T1020", 4, Aim::Two, {"checkChaotic B 0.4 0.45 pos34", "fxHit [B,C] fx4 0.8 hit 0"}},
    {"T1020",
     5,
     Aim::Two,
     {"checkChaotic B 0.5 0.55 pos34", "darkScreen 0.5 0.6 [B,C]",
      "fxHitOne [B,C] (10,1,0) fx5 1.4 hit 1.4"}},
    {"T1021", 2, Aim::Two, {}},
    {"T1021", 3, Aim::Two, {"fxHit [D] fx3 1.2 buff 0"}},
    {"T1021", 4, Aim::Two, {"fxHit [D] fx4 1.2 buff 0"}},
    {"T1021", 5, Aim::Two, {"darkScreen 0.5 0.6 [B,C]", "fxHit [D] fx5d1 1.2 buff 0"}},
    {"T1022",
     3,
     Aim::Two,
     {"checkChaotic2 B 0.3 pos34", "shoot b3 posB3 [B,C] rotate 0.5 0.1 (0.3,0,0)",
      "checkChaotic2 B 0.35 pos34"}},
    {"T1022",
     4,
     Aim::Two,
     {"checkChaotic2 B 0.4 pos34", "shoot b4 posB4 [B,C] rotate 0.5 0.1 (0.4,0.2,0)",
      "checkChaotic2 B 0.45 pos34"}},
    {"T1022",
     5,
     Aim::Two,
     {"checkChaotic2 B 0.5 pos34", "darkScreen 0.5 0.6 [B,C]",
      "shoot b5 posB5 [B,C] rotate 0.5 0.1 (0.5,-0.5,0)", "checkChaotic2 B 0.55 pos34"}},
    {"T1023",
     3,
     Aim::Two,
     {"checkChaotic2 B 0.3 pos34", "shoot b3 posB3 [B,C] rotate 0.5 0.1 (0.3,0,0)",
      "checkChaotic2 B 0.35 pos34"}},
    {"T1023",
     4,
     Aim::Two,
     {"checkChaotic2 B 0.4 pos34", "shoot b4 posB4 [B,C] rotate 0.5 0.1 (0.4,0.2,0)",
      "checkChaotic2 B 0.45 pos34"}},
    {"T1023",
     5,
     Aim::Two,
     {"checkChaotic B 0.5 0.55 pos34", "darkScreen 0.5 0.6 [B,C]", "fxHit [B,C] fx5 1.4 hit 0"}},
    {"T1024",
     3,
     Aim::Two,
     {"checkChaotic B 0.3 0.35", "moveTo (7.7,0,0) 0.15 0.8 0.3 back",
      "fxHit [B,C] fx3 0.8 hit 0"}},
    {"T1024",
     4,
     Aim::Two,
     {"checkChaotic2 B 0.4 pos34", "shoot b4 posB4 [B,C] straight 1.2 0.1 (0,0,0)",
      "checkChaotic2 B 0.45 pos34"}},
    // Onto the centre itself; offset5 is the knock-back.
    {"T1024",
     5,
     Aim::Two,
     {"checkChaotic B 0.5 0.55", "darkScreen 0.5 0.6 [B,C]", "moveTo (10,1,0) 0.5 0.8 0.3 back",
      "fxHit [B,C] fx5 0.6 hit 1 knock (0.5,-0.5,0) 1 1 1"}},
    // Without targets: no mirror, movement, aimed shot or centre effect; the rest still runs.
    {"T1013", 4, Aim::None, {"fxHit [] fx4 1.2 hit 0"}},
    {"T1013", 5, Aim::None, {"darkScreen 0.5 0.6 []"}},
    {"T1014", 4, Aim::None, {"fxHit [] fx4 0.8 hit 0"}},
    {"T1019", 4, Aim::None, {}},
    {"T1021", 5, Aim::None, {"darkScreen 0.5 0.6 []", "fxHit [D] fx5d1 1.2 buff 0"}},
    {"T1024",
     5,
     Aim::None,
     {"darkScreen 0.5 0.6 []", "fxHit [] fx5 0.6 hit 1 knock (0.5,-0.5,0) 1 1 1"}},
    // Animation 2 starts nothing but in T1020: the tail alone.
    {"T1013", 2, Aim::Two, {}},
    {"T1014", 2, Aim::Two, {}},
    {"T1015", 2, Aim::Two, {}},
    {"T1016", 2, Aim::Two, {}},
    {"T1017", 2, Aim::Two, {}},
    {"T1018", 2, Aim::Two, {}},
    {"T1019", 2, Aim::Two, {}},
    {"T1022", 2, Aim::Two, {}},
    {"T1023", 2, Aim::Two, {}},
    {"T1024", 2, Aim::Two, {}},
};

// The numbers can be traced from the positions above the table. T1014's animation 3 moves to (7.7,
// 0, 0), 2.3 short of B at x 10, while its animation 5 moves to (4, 1, 0), 6 short of the centre
// (10, 1, 0). T1018's animation 4 starts at the muzzle (1, 1, 0), level with the centre, so 5
// beyond it is (15, 1, 0). A turn around animation 3 carries 0.3 and 0.35, its timeS3 and timeE3.
TEST_F(HeroScriptsT1012toT1024, EachAnimationStartsItsKindsSteps) {
    // Rows with Aim::None matter as much as those with targets: they pin which steps are skipped
    // on an empty list and which still run with "[]". T1019's animation 4 loops over the targets
    // and so records nothing, whereas T1013's still records its fxHit.
    expectGoldens(kGolden);
}

// In the table the targets stay the same from start to end, so it cannot show when the closing
// turn looks at them. Here the list is emptied between the opening turn and the shot, and the
// closing turn must drop out.
TEST_F(HeroScriptsT1012toT1024, TheClosingMirrorStepTestsTheTargetsAgainAfterTheWait) {
    ScriptSettings settings = goldenSettings("T1012");
    // Waits are divided by the battle speed, 1.75 in this fixture: 0.35 / 1.75 = 0.2 s. That spans
    // several frames, enough to change the list before the shot.
    settings.floats["timeS3"] = 0.35f;  // the opening turn holds the body 0.2 s
    C_HeroScript* script = attacker(settings, 3);
    // The only target is on team 0, not on team 1 like the foes of the other tests, so the opening
    // turn has an ally to deal with.
    playback->targets = {fighter("ally", 0, {3, 0, 0})};
    script->Play(3);
    // This frame runs while the ally is still listed. The opening turn has to see the ally, or
    // there would be neither a first call nor a wait in which to empty the list.
    engine.step();
    playback->targets.clear();  // the list empties while the body waits
    // IsPlay turns true again when the body is through, so after this wait a closing turn would
    // already have been recorded.
    ASSERT_TRUE(runUntil([&] { return script->IsPlay(); }));
    // The 0.35 in the first text is the changed timeS3, although timeE3 happens to have the same
    // value; its place before the shot marks it as the opening turn. The shot shows "[]" because
    // it reads the list when it fires, not when Play is called. A closing turn would appear as a
    // third entry.
    EXPECT_EQ(steps.texts(), (Steps{"checkChaotic2 ally 0.35 pos34",
                                    "shoot b3 posB3 [] rotate 0.8 0.1 (0.3,0,0)"}));
}

// T1019's fourth animation picks a muzzle for each target by going round posesB4: with two
// entries, targets 0, 1 and 2 use muzzles 0, 1 and 0. An empty list leaves nothing to pick, so the
// kind is refused when the fighter is built, before any animation is played.
TEST_F(HeroScriptsT1012toT1024, T1019WithoutAMuzzleInItsListPlaysAsT1011) {
    ScriptSettings settings = goldenSettings("T1019");
    // The key stays and only its list is emptied; the other settings are still those of a playable
    // T1019.
    settings.muzzleLists["posesB4"] = {};
    // The kind is read from the script itself, so this checks what the fighter will really play
    // rather than what the settings asked for.
    EXPECT_EQ(attacker(settings)->kind(), "T1011");
}

}  // namespace
