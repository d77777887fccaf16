// Kinds T1025 to T1041: the calls of animations 2 to 5, transcribed from the kinds'
// descriptions; T1036's shots by entry and T1037's second effect at the side's middle.

#include <gtest/gtest.h>

#include "ScriptFixture.h"

namespace {

using script_test::Aim;
using script_test::Golden;

// The rows are played and compared through the shared fixture, which records the calls of each
// animation as texts. This class adds fixed middle points for the two sides, because T1037 places
// an effect there instead of at a target. The remaining tests leave the table: one gives T1036
// lists it cannot index and expects the fallback kind, the other measures T1037's delay on the
// engine clock, which the texts do not show.
class HeroScriptsT1025toT1041 : public script_test::ScriptFixture {
protected:
    // The base set-up has to come first, as it provides the playback whose points are moved here.
    void SetUp() override {
        ScriptFixture::SetUp();
        // T1037's effect is expected at (6.5, -0.5, 0), which is this point plus offset5 (0.5,
        // -0.5, 0).
        playback->pointMR->transform()->setPosition({6, 0, 0});
        // The left point is set apart from the right one so that a mix-up shows: taken from here,
        // the effect would land at x -5.5.
        playback->pointML->transform()->setPosition({-6, 0, 0});
    }
};

// As for T1012 to T1024: A at the origin, muzzles at (1, 1, 0), B (10, 0, 0), C (10, 2, 0),
// E (12, 0, 0), buff target D; offset5 (0.5, -0.5, 0); time5 = 0.2, 0.3 and posB5 = posB5,
// posB4; the right side's middle at (6, 0, 0).
const std::vector<Golden> kGolden = {
    {"T1025", 2, Aim::Two, {}},
    {"T1025",
     3,
     Aim::Two,
     {"checkChaotic B 0.3 0.35", "moveTo (8,0,0) 0.15 0.8 0.3 back", "fxHit [B,C] fx3 1 hit 0"}},
    {"T1025", 4, Aim::Two, {"checkChaotic B 0.4 0.45 pos34", "fxHit [B,C] fx4d1 1 hit 1"}},
    {"T1025", 5, Aim::Two, {"darkScreen 0.5 0.6 [B,C]", "fxHit [D] fx5d2 1 buff 0"}},
    {"T1026", 3, Aim::Two, {"fxHit [D] fx3 1 buff 0"}},
    {"T1026", 4, Aim::Two, {"fxHit [D] fx4 1 buff 0"}},
    {"T1026", 5, Aim::Two, {"darkScreen 0.5 0.6 [B,C]", "fxHit [D] fx5d1 1 buff 0"}},
    {"T1027",
     3,
     Aim::Two,
     {"checkChaotic2 B 0.3 pos34", "shoot b3 posB3 [B,C] straight 0.5 0.1 (0.3,0,0)",
      "checkChaotic2 B 0.35 pos34"}},
    {"T1027",
     4,
     Aim::Two,
     {"checkChaotic B 0.4 0.45", "moveTo (7.7,0,0) 0.15 0.8 0.3 back",
      "fxHit [B,C] fx4 0.8 hit 0"}},
    // time5d0 starts at 0: the hit comes at once.
    {"T1027",
     5,
     Aim::Two,
     {"checkChaotic B 0.5 0.55 pos34", "darkScreen 0.5 0.6 [B,C]", "fxHit [B,C] fx5 0 hit 0"}},
    {"T1028",
     3,
     Aim::Two,
     {"checkChaotic2 B 0.3 pos34", "shoot b3 posB3 [B,C] rotate 0.5 0.1 (0.3,0,0)",
      "checkChaotic2 B 0.35 pos34"}},
    {"T1028", 4, Aim::Two, {"checkChaotic B 0.4 0.45 pos34", "fxHit [B,C] fx4d1 1.4 hit 0"}},
    {"T1028",
     5,
     Aim::Two,
     {"checkChaotic B 0.5 0.55 pos34", "darkScreen 0.5 0.6 [B,C]", "fxHit [B,C] fx5 1.4 hit 0"}},
    {"T1029", 3, Aim::Two, {"fxHit [D] fx3 1 buff 0"}},
    {"T1029", 4, Aim::Two, {"fxHit [D] fx4 1 buff 0"}},
    {"T1029", 5, Aim::Two, {"darkScreen 0.5 0.6 [B,C]", "fxHit [D] fx5 1 buff 0"}},
    {"T1031",
     3,
     Aim::Two,
     {"checkChaotic B 0.3 0.35", "moveTo (7.7,0,0) 0.15 0.8 0.3 back",
      "fxHit [B,C] fx3 0.8 hit 0"}},
    {"T1031",
     4,
     Aim::Two,
     {"checkChaotic2 B 0.4 pos34", "shoot b4 posB4 [B,C] straight 0.6 0.1 (0.4,0.2,0)",
      "checkChaotic2 B 0.45 pos34"}},
    {"T1031",
     5,
     Aim::Two,
     {"checkChaotic B 0.5 0.55 pos34", "darkScreen 0.5 0.6 [B,C]", "fxHit [D] fx5d1 1.4 buff 0",
      "fxHitOne [B,C] (10,1,0) fx5 1.4 hit 1.4"}},
    {"T1033", 2, Aim::Two, {"fxHit [D] fx2 0 buff 0"}},
    {"T1033", 3, Aim::Two, {"fxHit [D] fx3 0 buff 0"}},
    {"T1033",
     4,
     Aim::Two,
     {"checkChaotic2 B 0.4 pos34", "shoot b4 posB4 [B,C] rotate 1.2 0 (0.4,0.2,0)",
      "fxHit [D] fx4d1 1 buff 0", "checkChaotic2 B 0.45 pos34"}},
    {"T1033", 5, Aim::Two, {"darkScreen 0.5 0.6 [B,C]", "fxHit [D] fx5 1 buff 0"}},
    {"T1034",
     3,
     Aim::Two,
     {"checkChaotic B 0.3 0.35 pos34", "fxHit [B,C] fx3 1.4 hit 0", "fxHit [D] fx3d1 1 buff 0"}},
    {"T1034",
     4,
     Aim::Two,
     {"checkChaotic B 0.4 0.45 pos34", "fxHit [B,C] fx4 1.4 hit 0", "fxHit [D] fx4d1 1 buff 0"}},
    {"T1034",
     5,
     Aim::Two,
     {"checkChaotic B 0.5 0.55 pos34", "darkScreen 0.5 0.6 [B,C]", "fxHit [B,C] fx5 1.4 hit 0",
      "fxHit [D] fx5d1 1 buff 0"}},
    {"T1036",
     3,
     Aim::Two,
     {"checkChaotic B 0.3 0.35", "moveTo (8,0,0) 0.15 0.8 0.3 back", "fxHit [B,C] fx3 0.8 hit 0"}},
    {"T1036",
     4,
     Aim::Two,
     {"checkChaotic B 0.4 0.45", "moveTo (8,1,0) 0.5 0.8 0.3 back", "fxHit [B,C] fx4 0.6 hit 0"}},
    // Each shot with a list of its own target; entries 0, 1, 0 of time5 and posB5.
    {"T1036",
     5,
     Aim::Three,
     {"checkChaotic2 B 0.5 pos34", "darkScreen 0.5 0.6 [B,C,E]",
      "shoot bl5 posB5 [B] straight 0.2 0.1 (0.5,-0.5,0)",
      "shoot bl5 posB4 [C] straight 0.3 0.1 (0.5,-0.5,0)",
      "shoot bl5 posB5 [E] straight 0.2 0.1 (0.5,-0.5,0)", "checkChaotic2 B 0.55 pos34"}},
    {"T1037",
     3,
     Aim::Two,
     {"checkChaotic2 B 0.3 pos34", "shootScale b3 posB3 [B,C] rotate 0.8 (0.3,0,0)",
      "checkChaotic2 B 0.35 pos34"}},
    {"T1037", 4, Aim::Two, {"checkChaotic B 0.4 0.45 pos34", "fxHit [B,C] fx4 0.8 hit 0"}},
    // The second effect, time5d2 later, under A at the middle of the right side + offset5.
    {"T1037",
     5,
     Aim::Two,
     {"checkChaotic B 0.5 0.55 pos34", "darkScreen 0.5 0.6 [B,C]", "fxHit [B,C] fx5 0.8 hit 0.8",
      "createFx A fx5d1 sound (6.5,-0.5,0)"}},
    {"T1038",
     3,
     Aim::Two,
     {"checkChaotic2 B 0.3 pos34", "shoot b3 posB3 [B,C] rotate 0.5 0.1 (0.3,0,0)",
      "checkChaotic2 B 0.35 pos34"}},
    {"T1038",
     4,
     Aim::Two,
     {"checkChaotic B 0.4 0.45", "moveTo (4,1,0) 0.15 0.8 0.3 back", "fxHit [B,C] fx4 0.8 hit 0"}},
    {"T1038",
     5,
     Aim::Two,
     {"checkChaotic B 0.5 0.55", "darkScreen 0.5 0.6 [B,C]", "moveTo (4,1,0) 0.15 0.8 0.3 back",
      "fxHit [B,C] fx5 0.8 hit 0"}},
    {"T1039",
     3,
     Aim::Two,
     {"checkChaotic2 B 0.3 pos34", "shoot b3 posB3 [B,C] rotate 0.5 0.1 (0.3,0,0)",
      "checkChaotic2 B 0.35 pos34"}},
    {"T1039",
     4,
     Aim::Two,
     {"checkChaotic B 0.4 0.45 pos34", "fxHitOne [B,C] (10,1,0) fx4 1.4 hit 1.4"}},
    {"T1039",
     5,
     Aim::Two,
     {"checkChaotic B 0.5 0.55 pos34", "darkScreen 0.5 0.6 [B,C]",
      "fxHitOne [B,C] (10,1,0) fx5 1.4 hit 1.4"}},
    {"T1040",
     3,
     Aim::Two,
     {"checkChaotic B 0.3 0.35", "moveTo (7.7,0,0) 0.15 0.8 0.3 back",
      "fxHit [B,C] fx3 0.8 hit 0"}},
    {"T1040",
     4,
     Aim::Two,
     {"checkChaotic2 B 0.4 pos34", "shoot b4 posB4 [B,C] rotate 0.6 0.1 (0.4,0.2,0)",
      "checkChaotic2 B 0.45 pos34"}},
    {"T1040",
     5,
     Aim::Two,
     {"checkChaotic B 0.5 0.55 pos34", "darkScreen 0.5 0.6 [B,C]",
      "fxHitOne [B,C] (10,1,0) fx5 1.4 hit 1.4"}},
    {"T1041", 3, Aim::Two, {"checkChaotic B 0.3 0.35 pos34", "fxHit [B,C] fx3 1.4 hit 0"}},
    {"T1041", 4, Aim::Two, {"checkChaotic B 0.4 0.45 pos34", "fxHit [B,C] fx4 1.4 hit 0"}},
    {"T1041",
     5,
     Aim::Two,
     {"checkChaotic B 0.5 0.55 pos34", "darkScreen 0.5 0.6 [B,C]", "fxHit [B,C] fx5 1.4 hit 0"}},
    // Without targets: the buff steps still play; the centre effects and mirrors do not.
    {"T1031", 5, Aim::None, {"darkScreen 0.5 0.6 []", "fxHit [D] fx5d1 1.4 buff 0"}},
    {"T1033",
     4,
     Aim::None,
     {"shoot b4 posB4 [] rotate 1.2 0 (0.4,0.2,0)", "fxHit [D] fx4d1 1 buff 0"}},
    {"T1034", 3, Aim::None, {"fxHit [] fx3 1.4 hit 0", "fxHit [D] fx3d1 1 buff 0"}},
    {"T1036", 5, Aim::None, {"darkScreen 0.5 0.6 []"}},
    {"T1037", 5, Aim::None, {"darkScreen 0.5 0.6 []", "fxHit [] fx5 0.8 hit 0.8"}},
    // Animation 2 starts nothing but in T1033: the tail alone.
    {"T1026", 2, Aim::Two, {}},
    {"T1027", 2, Aim::Two, {}},
    {"T1028", 2, Aim::Two, {}},
    {"T1029", 2, Aim::Two, {}},
    {"T1031", 2, Aim::Two, {}},
    {"T1034", 2, Aim::Two, {}},
    {"T1036", 2, Aim::Two, {}},
    {"T1037", 2, Aim::Two, {}},
    {"T1038", 2, Aim::Two, {}},
    {"T1039", 2, Aim::Two, {}},
    {"T1040", 2, Aim::Two, {}},
    {"T1041", 2, Aim::Two, {}},
};

// Distances can be checked against the positions above the table: T1036's animation 3 stops at (8,
// 0, 0), 2 short of B, but its animation 4 at (8, 1, 0), 2 short of the centre of B and C. In the
// mixed rows, "[D]" marks effects for the buff target and "[B,C]" those for the foes.
TEST_F(HeroScriptsT1025toT1041, EachAnimationStartsItsKindsSteps) {
    // The order within a row is part of the check. T1031's animation 5 must start its buff effect
    // before the centre effect, and T1033's animation 4 its buff effect between the shot and the
    // closing turn.
    expectGoldens(kGolden);
}

// T1036's fifth animation gives each target a shot of its own and goes round time5, using the same
// index for posB5. With two entries the third target takes entry 0 again. An empty time5 leaves no
// index at all, and a posB5 shorter than time5 would be read past its end, so both must be refused
// when the fighter is built.
TEST_F(HeroScriptsT1025toT1041, T1036WithAnEmptyTimeListOrTooFewMuzzlesPlaysAsT1011) {
    struct Case {
        const char* name;
        std::vector<float> times;
        std::vector<std::string> muzzles;
    };
    // The first case has a valid muzzle but no time; in the second, index 1 finds the time 0.3 but
    // no muzzle.
    const Case cases[] = {
        {"an empty time5", {}, {"posB5"}},
        {"posB5 shorter than time5", {0.2f, 0.3f}, {"posB5"}},
    };
    for (const Case& c : cases) {
        // Fresh golden settings are taken for each case, so only the two lists under test differ
        // from a playable T1036.
        ScriptSettings settings = goldenSettings("T1036");
        settings.floatLists["time5"] = c.times;
        settings.muzzleLists["posB5"] = c.muzzles;
        EXPECT_EQ(attacker(settings)->kind(), "T1011") << c.name;
    }
}

// The table shows that the second effect is made and where, but not when. This test takes the time
// from Play to the createFx call.
TEST_F(HeroScriptsT1025toT1041, T1037sSecondEffectWaitsItsTimeAtTheBattleSpeed) {
    // A speed other than the usual 1.75 proves that the wait follows the manager's scale: 0.8 /
    // 1.75 would be about 0.46 s, well outside the tolerance around 0.32 s.
    manager->myTimeScale = 2.5f;
    C_HeroScript* script = attacker(goldenSettings("T1037"));
    aimAtTwo();
    // The clock is read before Play, so the measured time includes whatever Play starts at once.
    const double start = engine::Time::time();
    script->Play(5);
    // The list is tested for being empty first, as back() on an empty one is undefined. The wait
    // gives up after 2.0, so an effect that never comes fails here and not in the comparison
    // below.
    ASSERT_TRUE(runUntil(
        [&] { return !steps.calls.empty() && steps.calls.back().text.starts_with("createFx"); },
        2.0));
    // The 0.8 is time5d2. The effect can only be made on a frame, which is why the tolerance is
    // about one frame long.
    EXPECT_NEAR(steps.calls.back().time - start, 0.8 / 2.5, 0.021);  // 0.32 s, to a frame
}

}  // namespace
