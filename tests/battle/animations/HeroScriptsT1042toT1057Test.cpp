// Kinds T1042 to T1057: the calls of animations 2 to 5, transcribed from the kinds'
// descriptions; T1052's volleys by list entry, T1051's effects by death and T1049's effect
// mirrored by side.

#include <gtest/gtest.h>

#include "ScriptFixture.h"

namespace {

using script_test::Aim;
using script_test::Golden;
using script_test::Steps;

// The table covers the plain sequence of calls for each kind, and the tests after it the parts
// that depend on something a row holds fixed: the length of T1052's list, a target's death during
// T1051's wait, and the side T1049's targets stand on. They all build an attacker from golden
// settings, aim it, play an animation and read the recorded calls. Where timing counts, a call's
// recorded time is compared with the wait divided by the fixture's battle speed of 1.75.
class HeroScriptsT1042toT1057 : public script_test::ScriptFixture {};

// As for T1012 to T1024: A at the origin, muzzles at (1, 1, 0), B (10, 0, 0), C (10, 2, 0),
// buff target D; offset3 (0.3, 0, 0), offset4 (0.4, 0.2, 0), offset5 (0.5, -0.5, 0);
// time5ds = 0.4, 0.6.
const std::vector<Golden> kGolden = {
    {"T1042", 2, Aim::Two, {}},
    {"T1042",
     3,
     Aim::Two,
     {"checkChaotic B 0.3 0.35", "moveTo (8,0,0) 0.15 0.8 0.3 back", "fxHit [B,C] fx3 0.8 hit 0"}},
    {"T1042",
     4,
     Aim::Two,
     {"checkChaotic B 0.4 0.45 pos34", "fxHitOne [B,C] (10,1,0) fx4 1.4 hit 1.4"}},
    {"T1042",
     5,
     Aim::Two,
     {"checkChaotic B 0.5 0.55 pos34", "darkScreen 0.5 0.6 [B,C]", "fxHit [B,C] fx5 1.2 hit 0"}},
    {"T1043",
     3,
     Aim::Two,
     {"checkChaotic B 0.3 0.35", "moveTo (7.7,0,0) 0.15 0.8 0.3 back",
      "fxHit [B,C] fx3 0.8 hit 0"}},
    // dis3d0 serves both skills.
    {"T1043",
     4,
     Aim::Two,
     {"checkChaotic B 0.4 0.45", "moveTo (7.7,0,0) 0.15 0.8 0.3 back",
      "fxHit [B,C] fx4 0.8 hit 0"}},
    {"T1043",
     5,
     Aim::Two,
     {"checkChaotic2 B 0.5 pos34", "darkScreen 0.5 0.6 [B,C]",
      "shoot b5 posB5 [B,C] rotate 1.2 0.1 (0.5,-0.5,0)", "checkChaotic2 B 0.55 pos34"}},
    {"T1044",
     3,
     Aim::Two,
     {"checkChaotic B 0.3 0.35", "moveTo (7.7,0,0) 0.15 0.8 0.3 back",
      "fxHit [B,C] fx3 0.8 hit 0"}},
    {"T1044",
     4,
     Aim::Two,
     {"checkChaotic B 0.4 0.45", "moveTo (7.7,0,0) 0.15 0.8 0.3 back",
      "fxHit [B,C] fx4 0.8 hit 0"}},
    {"T1044",
     5,
     Aim::Two,
     {"checkChaotic B 0.5 0.55 pos34", "darkScreen 0.5 0.6 [B,C]", "fxHit [B,C] fx5 0.8 hit 0"}},
    {"T1045",
     3,
     Aim::Two,
     {"checkChaotic B 0.3 0.35", "moveTo (8,0,0) 0.15 0.8 0.3 back", "fxHit [B,C] fx3 0.8 hit 0"}},
    // 5.5 beyond the centre on the line from A: 15.55 from A toward (10, 1).
    {"T1045",
     4,
     Aim::Two,
     {"checkChaotic B 0.4 0.45", "moveTo (15.47,1.547,0) 0.5 0.8 0.3 back",
      "fxHit [B,C] fx4 0.6 hit 0"}},
    {"T1045",
     5,
     Aim::Two,
     {"checkChaotic B 0.5 0.55 pos34", "darkScreen 0.5 0.6 [B,C]", "fxHit [B,C] fx5 0.6 hit 0"}},
    {"T1046",
     3,
     Aim::Two,
     {"checkChaotic B 0.3 0.35", "moveTo (7.7,0,0) 0.15 0.8 0.3 back",
      "fxHit [B,C] fx3 0.8 hit 0"}},
    {"T1046", 4, Aim::Two, {"fxHit [D] fx4 1 buff 0"}},
    // The fighter turns back before it fires.
    {"T1046",
     5,
     Aim::Two,
     {"checkChaotic2 B 0.5 pos34", "darkScreen 0.5 0.6 [B,C]", "checkChaotic2 B 0.55 pos34",
      "shoot b5 posB5 [B,C] rotate 0.5 0.1 (0.5,-0.5,0)"}},
    {"T1047",
     3,
     Aim::Two,
     {"checkChaotic2 B 0.3 pos34", "shoot b3 posB3 [B,C] rotate 0.5 0.1 (0.3,0,0)",
      "checkChaotic2 B 0.35 pos34"}},
    {"T1047",
     4,
     Aim::Two,
     {"checkChaotic2 B 0.4 pos34", "shoot b4 posB4 [B,C] rotate 0.5 0.1 (0.4,0.2,0)",
      "checkChaotic2 B 0.45 pos34"}},
    {"T1047",
     5,
     Aim::Two,
     {"checkChaotic2 B 0.5 pos34", "darkScreen 0.5 0.6 [B,C]", "checkChaotic2 B 0.55 pos34",
      "shoot b5 posB5 [B,C] rotate 0.5 0.1 (0.5,-0.5,0)"}},
    {"T1048",
     3,
     Aim::Two,
     {"checkChaotic2 B 0.3 pos34", "shoot b3 posB3 [B,C] rotate 0.5 0 (0.3,0,0)",
      "checkChaotic2 B 0.35 pos34"}},
    {"T1048",
     4,
     Aim::Two,
     {"checkChaotic2 B 0.4 pos34", "shoot b4 posB4 [B,C] rotate 0.5 0 (0.4,0.2,0)",
      "checkChaotic2 B 0.45 pos34"}},
    {"T1048",
     5,
     Aim::Two,
     {"checkChaotic B 0.5 0.55 pos34", "darkScreen 0.5 0.6 [B,C]", "fxHit [B,C] fx5 0.5 hit 0"}},
    {"T1049",
     3,
     Aim::Two,
     {"checkChaotic B 0.3 0.35", "moveTo (8,0,0) 0.15 0.8 0.3 back", "fxHit [B,C] fx3 0.8 hit 0"}},
    {"T1049",
     4,
     Aim::Two,
     {"checkChaotic2 B 0.4 pos34", "shoot bl4d1 posB4 [B,C] rotate 1.2 0.1 (0.4,0.2,0)",
      "shoot bl4d2 posB4 [B,C] rotate 1.2 0.1 (0.4,0.2,0)", "checkChaotic2 B 0.45 pos34"}},
    // The extra effect at the centre + offset5, time5d1 after the start.
    {"T1049",
     5,
     Aim::Two,
     {"checkChaotic B 0.5 0.55", "darkScreen 0.5 0.6 [B,C]", "moveTo (4,1,0) 0.15 0.8 0.3 back",
      "fxHit [B,C] fx5 0.8 hit 0", "createFx A fx5d1 sound (10.5,0.5,0)"}},
    {"T1050",
     3,
     Aim::Two,
     {"checkChaotic B 0.3 0.35", "moveTo (7.7,0,0) 0.15 0.8 0.3 back",
      "fxHit [B,C] fx3 0.8 hit 0"}},
    {"T1050",
     4,
     Aim::Two,
     {"checkChaotic B 0.4 0.45", "moveTo (8,1,0) 0.5 0.8 0.3 back", "fxHit [B,C] fx4 0.8 hit 0"}},
    {"T1050",
     5,
     Aim::Two,
     {"checkChaotic B 0.5 0.55 pos34", "darkScreen 0.5 0.6 [B,C]", "fxHit [B,C] fx5 0.6 hit 0"}},
    {"T1051",
     3,
     Aim::Two,
     {"checkChaotic2 B 0.3 pos34", "shoot b3 posB3 [B,C] rotate 0.5 0.1 (0.3,0,0)",
      "checkChaotic2 B 0.35 pos34"}},
    {"T1051",
     4,
     Aim::Two,
     {"checkChaotic2 B 0.4 pos34", "shoot b4 posB4 [B,C] rotate 0.5 0.1 (0.4,0.2,0)",
      "checkChaotic2 B 0.45 pos34"}},
    {"T1051",
     5,
     Aim::Two,
     {"checkChaotic2 B 0.5 pos34", "darkScreen 0.5 0.6 [B,C]",
      "shoot b5 posB5 [B,C] rotate 1.2 0.1 (0.5,-0.5,0)", "checkChaotic2 B 0.55 pos34",
      "createFx B fx5d1 sound in place", "createFx C fx5d1 sound in place"}},
    {"T1052",
     3,
     Aim::Two,
     {"checkChaotic2 B 0.3 pos34", "shoot b3 posB3 [B,C] rotate 0.5 0.1 (0.3,0,0)",
      "checkChaotic2 B 0.35 pos34"}},
    {"T1052",
     4,
     Aim::Two,
     {"checkChaotic2 B 0.4 pos34", "shoot b4 posB4 [B,C] rotate 0.5 0.1 (0.4,0.2,0)",
      "checkChaotic2 B 0.45 pos34"}},
    {"T1052",
     5,
     Aim::Two,
     {"checkChaotic2 B 0.5 pos34", "darkScreen 0.5 0.6 [B,C]",
      "shoot b5 posB5 [B,C] rotate 0.4 0.1 (0.5,-0.5,0)",
      "shoot b5 posB5 [B,C] rotate 0.6 0.1 (0.5,-0.5,0)",
      "shoot bl5d1 posB5 [B,C] rotate 1 0.1 (0.5,-0.5,0)", "checkChaotic2 B 0.55 pos34"}},
    {"T1053",
     3,
     Aim::Two,
     {"checkChaotic B 0.3 0.35", "moveTo (7.7,0,0) 0.15 0.8 0.3 back",
      "fxHit [B,C] fx3 0.8 hit 0"}},
    {"T1053",
     4,
     Aim::Two,
     {"checkChaotic B 0.4 0.45", "moveTo (7.7,1,0) 0.15 0.8 0.3 back",
      "fxHit [B,C] fx4 0.8 hit 0"}},
    {"T1053",
     5,
     Aim::Two,
     {"checkChaotic2 B 0.5 pos34", "darkScreen 0.5 0.6 [B,C]",
      "shoot b5 posB5 [B,C] rotate 1.2 0.1 (0.5,-0.5,0)",
      "shoot bl5d1 posB5 [B,C] rotate 1.2 0.1 (0.5,-0.5,0)", "checkChaotic2 B 0.55 pos34"}},
    {"T1055", 2, Aim::Two, {"fxHit [D] fx2 0.8 buff 0"}},
    {"T1055",
     3,
     Aim::Two,
     {"checkChaotic B 0.3 0.35 pos34", "fxHit [B,C] fx3 0.8 hit 0", "fxHit [D] fx3d1 1.5 buff 0"}},
    {"T1055", 4, Aim::Two, {"fxHit [D] fx4 1 buff 0"}},
    {"T1055", 5, Aim::Two, {"darkScreen 0.5 0.6 [B,C]", "fxHit [D] fx5 1.5 buff 0"}},
    {"T1057",
     3,
     Aim::Two,
     {"checkChaotic B 0.3 0.35 pos34", "fxHit [B,C] fx3 1.4 hit 0", "fxHit [D] fx3d1 1.4 buff 0"}},
    {"T1057",
     4,
     Aim::Two,
     {"checkChaotic2 B 0.4 pos34", "shoot b4 posB4 [B,C] rotate 3 0.1 (0.4,0.2,0)",
      "fxHit [D] fx4d1 1.4 buff 0", "checkChaotic2 B 0.45 pos34"}},
    {"T1057",
     5,
     Aim::Two,
     {"checkChaotic B 0.5 0.55 pos34", "darkScreen 0.5 0.6 [B,C]", "fxHit [B,C] fx5 1.4 hit 0.3",
      "fxHit [D] fx5d2 1.4 buff 0"}},
    // Without targets: no wait, no mirror, no movement, no placed effect; buffs in full.
    {"T1042", 4, Aim::None, {}},
    {"T1046", 4, Aim::None, {"fxHit [D] fx4 1 buff 0"}},
    {"T1046",
     5,
     Aim::None,
     {"darkScreen 0.5 0.6 []", "shoot b5 posB5 [] rotate 0.5 0.1 (0.5,-0.5,0)"}},
    {"T1049", 5, Aim::None, {"darkScreen 0.5 0.6 []", "fxHit [] fx5 0.8 hit 0"}},
    {"T1051",
     5,
     Aim::None,
     {"darkScreen 0.5 0.6 []", "shoot b5 posB5 [] rotate 1.2 0.1 (0.5,-0.5,0)"}},
    {"T1055", 5, Aim::None, {"darkScreen 0.5 0.6 []", "fxHit [D] fx5 1.5 buff 0"}},
    // Animation 2 starts nothing but in T1055: the tail alone.
    {"T1043", 2, Aim::Two, {}},
    {"T1044", 2, Aim::Two, {}},
    {"T1045", 2, Aim::Two, {}},
    {"T1046", 2, Aim::Two, {}},
    {"T1047", 2, Aim::Two, {}},
    {"T1048", 2, Aim::Two, {}},
    {"T1049", 2, Aim::Two, {}},
    {"T1050", 2, Aim::Two, {}},
    {"T1051", 2, Aim::Two, {}},
    {"T1052", 2, Aim::Two, {}},
    {"T1053", 2, Aim::Two, {}},
    {"T1057", 2, Aim::Two, {}},
};

TEST_F(HeroScriptsT1042toT1057, EachAnimationStartsItsKindsSteps) {
    // Order is compared as well, and for T1046 and T1047 it is the point of the fifth row: the
    // closing turn comes before the shot there, while T1043 fires first.
    expectGoldens(kGolden);
}

// The b5 volleys come from the list and the bl5d1 volley does not, so the number of shots must be
// the list's length plus one.
TEST_F(HeroScriptsT1042toT1057, T1052FiresOneVolleyPerEntryOfItsListBesideTheLastOne) {
    struct Case {
        // These values replace the two entries the table uses; each should reappear as the flight
        // time of one b5 shot.
        std::vector<float> time5ds;
        Steps shots;
    };
    // The empty list is the edge case: the kind is still played as itself and fires its single
    // bl5d1 volley. With 0.2, 0.3 and 0.7 there are four shots, the listed ones first and in list
    // order.
    const Case cases[] = {
        {{}, {"shoot bl5d1 posB5 [B,C] rotate 1 0.1 (0.5,-0.5,0)"}},
        {{0.2f},
         {"shoot b5 posB5 [B,C] rotate 0.2 0.1 (0.5,-0.5,0)",
          "shoot bl5d1 posB5 [B,C] rotate 1 0.1 (0.5,-0.5,0)"}},
        {{0.2f, 0.3f, 0.7f},
         {"shoot b5 posB5 [B,C] rotate 0.2 0.1 (0.5,-0.5,0)",
          "shoot b5 posB5 [B,C] rotate 0.3 0.1 (0.5,-0.5,0)",
          "shoot b5 posB5 [B,C] rotate 0.7 0.1 (0.5,-0.5,0)",
          "shoot bl5d1 posB5 [B,C] rotate 1 0.1 (0.5,-0.5,0)"}},
    };
    for (const Case& c : cases) {
        ScriptSettings settings = goldenSettings("T1052");
        settings.floatLists["time5ds"] = c.time5ds;
        Steps shots;
        // Turns and the dark screen are dropped, since only the shots depend on the list. The
        // prefix also matches shootOne and shootScale, so a shot of the wrong sort is kept and
        // fails the comparison.
        for (const std::string& call : playRecorded(settings, 5, Aim::Two))
            if (call.starts_with("shoot")) shots.push_back(call);
        // The failure message names the list's length, which is what tells the cases apart.
        EXPECT_EQ(shots, c.shots) << c.time5ds.size() << " entries";
    }
}

// In the table both targets live and both get fx5d1. Here B lives and C is dead by the time the
// effects are made, so the two must differ.
TEST_F(HeroScriptsT1042toT1057, T1051MarksTheDeadWithItsSecondEffectAfterTheWait) {
    C_HeroScript* script = attacker(goldenSettings("T1051"));
    aimAtTwo();
    script->Play(5);
    // C dies while the effects wait; the death is read when they are made.
    skill_support::fighter(playback->targets[1])->isDie = true;
    // No frame has run since Play, so this is still the moment the animation began.
    const double start = engine::Time::time();
    // Four calls come before the effects: opening turn, dark screen, shot and closing turn. The
    // effects are therefore entries 4 and 5, and waiting for six calls keeps both indexes valid.
    ASSERT_TRUE(runUntil([&] { return steps.calls.size() >= 6; }, 2.0));
    EXPECT_EQ(steps.calls[4].text, "createFx B fx5d1 sound in place");
    // The dead target gets the other effect, not none, and keeps its place in the target order.
    EXPECT_EQ(steps.calls[5].text, "createFx C fx5d2 sound in place");
    // The wait of 1.2 takes 1.2 / 1.75, about 0.69 s. The tolerance is two frames here, double
    // that of the other timing checks, because the wait only begins after the closing turn.
    EXPECT_NEAR(steps.calls[4].time - start, 1.2 / 1.75,
                0.042);  // after the mirror step, to a frame
}

// The effect sits at the targets' centre plus offset5, whose x part is mirrored for targets on the
// left. With the centre at (-10, 1, 0) that gives -10 - 0.5 = -10.5; without mirroring it would be
// -9.5. The y part stays -0.5 on both sides.
TEST_F(HeroScriptsT1042toT1057, T1049PlacesItsEffectByTheTargetsSide) {
    struct Case {
        const char* side;
        int team;
        float x;
        const char* effect;
    };
    // The team goes with the side: 1 stands on the right and 0 on the left, so the second case
    // aims at fighters of the left team.
    const Case cases[] = {
        {"right", 1, 10, "createFx A fx5d1 sound (10.5,0.5,0)"},
        {"left", 0, -10, "createFx A fx5d1 sound (-10.5,0.5,0)"},
    };
    for (const Case& c : cases) {
        C_HeroScript* script = attacker(goldenSettings("T1049"));
        // The two targets stand at y 0 and y 2, which puts their centre at y 1 and the effect at
        // 0.5.
        playback->targets = {fighter("B", c.team, {c.x, 0, 0}), fighter("C", c.team, {c.x, 2, 0})};
        // The calls of the previous round end with a createFx. Left in the list, it would satisfy
        // the wait below at once and the second case would compare the first one's effect.
        steps.calls.clear();
        const double start = engine::Time::time();
        script->Play(5);
        // The condition looks at the last call only, which is enough because the extra effect
        // comes after the turn, the dark screen, the movement and the hits.
        ASSERT_TRUE(runUntil(
            [&] { return !steps.calls.empty() && steps.calls.back().text.starts_with("createFx"); },
            2.0))
            << c.side;
        EXPECT_EQ(steps.calls.back().text, c.effect) << c.side;
        // The wait is time5d1, so 0.8 / 1.75 or about 0.46 s, counted from the start of the
        // animation and not from the end of the movement.
        EXPECT_NEAR(steps.calls.back().time - start, 0.8 / 1.75, 0.021) << c.side;
        // The attacker may still be on its way back when the effect appears; it is removed only
        // after its body has finished.
        ASSERT_TRUE(runUntil([&] { return script->IsPlay(); }));
        // The parent is destroyed, not just the view, so that nothing of this attacker remains
        // when the next round builds its own.
        engine::Destroy(transformOf(attackerView)->parent()->gameObject());
        playback->targets.clear();
        // A frame passes with no targets and the old attacker marked for destruction, so the next
        // case starts without it.
        engine.step();
    }
}

}  // namespace
