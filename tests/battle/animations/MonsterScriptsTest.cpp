// Monster kinds M1000 to M1025: animation 2 reads the digit-4 fields and mirror times,
// animation 3 the digit-5 ones (the other way round in M1021); 4 and 5 are empty.

#include <gtest/gtest.h>

#include "ScriptFixture.h"

namespace {

using script_test::Aim;
using script_test::Golden;

// Checks which skill steps each monster kind's animations start, by comparing recorded call texts
// with a table of expected ones. A table row names a kind, an animation and an aim; the fixture
// builds an attacker of that kind, plays the animation and returns the texts in call order, so
// both a changed argument and a changed order fail the row. The table says nothing about when a
// call is made, so a separate test reads the recorded times of M1012. A last test plays nothing
// and looks only at the kind a script settles on when its bullet and time lists differ in length.
class MonsterScripts : public script_test::ScriptFixture {};

// As for the heroes: A at the origin, muzzles at (1, 1, 0), B (10, 0, 0), C (10, 2, 0);
// offset4 (0.4, 0.2, 0), offset5 (0.5, -0.5, 0); bl5d = m1, m2 with time5d = 0.1, 0.3.
const std::vector<Golden> kGolden = {
    {"M1000",
     2,
     Aim::Two,
     {"checkChaotic B 0.4 0.45", "moveTo (8,0,0) 0.15 0.8 0.3 back", "fxHit [B,C] fx4 0.8 hit 0"}},
    // Through the group: 5.5 beyond the centre on the line from A.
    {"M1000",
     3,
     Aim::Two,
     {"checkChaotic B 0.5 0.55", "darkScreen 0.5 0.6 [B,C]",
      "moveTo (15.47,1.547,0) 0.5 0.8 0.3 back", "fxHit [B,C] fx5 0.6 hit 0"}},
    {"M1000", 4, Aim::Two, {}},
    {"M1000", 5, Aim::Two, {}},
    {"M1002",
     3,
     Aim::Two,
     {"checkChaotic B 0.5 0.55", "darkScreen 0.5 0.6 [B,C]", "moveTo (8,0,0) 0.15 0.8 0.3 back",
      "fxHit [B,C] fx5 0.8 hit 0"}},
    {"M1004",
     3,
     Aim::Two,
     {"checkChaotic B 0.5 0.55", "darkScreen 0.5 0.6 [B,C]", "moveTo (4,1,0) 0.15 0.8 0.3 back",
      "fxHit [B,C] fx5 0.8 hit 0"}},
    {"M1006",
     2,
     Aim::Two,
     {"checkChaotic B 0.4 0.45", "moveTo (8,0,0) 0.15 0.8 0.3 back", "fxHit [B,C] fx4 0.8 hit 0"}},
    {"M1006",
     3,
     Aim::Two,
     {"checkChaotic2 B 0.5 pos34", "darkScreen 0.5 0.6 [B,C]",
      "shootOne b5 posB5 B (10,1,0) sound 1.2 0.1 rotate (0,0,0) []", "fxHit [B,C] fx5 1.2 hit 0",
      "checkChaotic2 B 0.55 pos34"}},
    {"M1008",
     3,
     Aim::Two,
     {"checkChaotic B 0.5 0.55", "darkScreen 0.5 0.6 [B,C]", "moveTo (9.5,1,0) 0.5 0.8 0.3 back",
      "fxHit [B,C] fx5 0.6 hit 1 knock (0.5,-0.5,0) 1 1 1"}},
    {"M1010",
     3,
     Aim::Two,
     {"checkChaotic B 0.5 0.55 pos34", "darkScreen 0.5 0.6 [B,C]", "fxHit [B,C] fx5 0.8 hit 0"}},
    // One bullet per time5d entry, after the wait time5s.
    {"M1012",
     3,
     Aim::Two,
     {"checkChaotic B 0.5 0.55", "darkScreen 0.5 0.6 [B,C]",
      "moveTo (10.5,0.5,0) 0.15 0.8 0.3 back", "shoot m1 posB5 [B,C] rotate 0.1 0.1 (0,0,0)",
      "shoot m2 posB5 [B,C] rotate 0.3 0.1 (0,0,0)"}},
    // The centre shifted along x, against M1000's line.
    {"M1014",
     3,
     Aim::Two,
     {"checkChaotic B 0.5 0.55", "darkScreen 0.5 0.6 [B,C]", "moveTo (15.5,1,0) 0.5 0.8 0.3 back",
      "fxHit [B,C] fx5 0.6 hit 0"}},
    // Not rotated, against M1025.
    {"M1016",
     3,
     Aim::Two,
     {"checkChaotic2 B 0.5 pos34", "darkScreen 0.5 0.6 [B,C]",
      "shoot b5 posB5 [B,C] straight 1.2 0.1 (0.5,-0.5,0)", "checkChaotic2 B 0.55 pos34"}},
    {"M1018",
     3,
     Aim::Two,
     {"checkChaotic B 0.5 0.55", "darkScreen 0.5 0.6 [B,C]", "moveTo (4,1,0) 0.15 0.8 0.3 back",
      "fxHit [B,C] fx5 0.8 hit 0"}},
    {"M1020",
     3,
     Aim::Two,
     {"checkChaotic2 B 0.5 pos34", "darkScreen 0.5 0.6 [B,C]",
      "shootOne b5 posB5 B (15,1,0) sound 1.2 0.1 rotate (0.5,-0.5,0) []",
      "fxHit [B,C] fx5 1.2 hit 0", "checkChaotic2 B 0.55 pos34"}},
    // Reversed: the dark-screen attack with the digit-5 fields is animation 2.
    {"M1021",
     2,
     Aim::Two,
     {"checkChaotic B 0.5 0.55", "darkScreen 0.5 0.6 [B,C]", "moveTo (8,1,0) 0.15 0.8 0.3 back",
      "fxHit [B,C] fx5 0.8 hit 0"}},
    {"M1021",
     3,
     Aim::Two,
     {"checkChaotic2 B 0.4 pos34", "shoot b4 posB4 [B,C] rotate 0.5 0.1 (0.4,0.2,0)",
      "checkChaotic2 B 0.45 pos34"}},
    {"M1022",
     3,
     Aim::Two,
     {"checkChaotic2 B 0.5 pos34", "darkScreen 0.5 0.6 [B,C]",
      "shootOne b5 posB5 B (15,1,0) sound 1.2 0.1 rotate (0.5,-0.5,0) []",
      "fxHit [B,C] fx5 1.2 hit 0", "checkChaotic2 B 0.55 pos34"}},
    {"M1023",
     2,
     Aim::Two,
     {"checkChaotic2 B 0.4 pos34", "shoot b4 posB4 [B,C] rotate 0.8 0.1 (0.4,0.2,0)",
      "checkChaotic2 B 0.45 pos34"}},
    {"M1023",
     3,
     Aim::Two,
     {"checkChaotic2 B 0.5 pos34", "darkScreen 0.5 0.6 [B,C]",
      "shoot b5 posB5 [B,C] rotate 0.8 0.1 (0.5,-0.5,0)", "checkChaotic2 B 0.55 pos34"}},
    {"M1024",
     2,
     Aim::Two,
     {"checkChaotic2 B 0.4 pos34", "shoot b4 posB4 [B,C] rotate 0.8 0.1 (0.4,0.2,0)",
      "checkChaotic2 B 0.45 pos34"}},
    {"M1024",
     3,
     Aim::Two,
     {"checkChaotic B 0.5 0.55 pos34", "darkScreen 0.5 0.6 [B,C]",
      "fxHitOne [B,C] (10,1,0) fx5 1.4 hit 0"}},
    {"M1025",
     2,
     Aim::Two,
     {"checkChaotic B 0.4 0.45", "moveTo (8,0,0) 0.15 0.8 0.3 back", "fxHit [B,C] fx4 0.8 hit 0"}},
    {"M1025",
     3,
     Aim::Two,
     {"checkChaotic2 B 0.5 pos34", "darkScreen 0.5 0.6 [B,C]",
      "shoot b5 posB5 [B,C] rotate 0.8 0.1 (0.5,-0.5,0)", "checkChaotic2 B 0.55 pos34"}},
    {"M1025", 5, Aim::Two, {}},
    // Without targets: no run through the group, no area effect; the dark screen still shows.
    {"M1000", 3, Aim::None, {"darkScreen 0.5 0.6 []", "fxHit [] fx5 0.6 hit 0"}},
    {"M1010", 3, Aim::None, {"darkScreen 0.5 0.6 []", "fxHit [] fx5 0.8 hit 0"}},
    {"M1012",
     3,
     Aim::None,
     {"darkScreen 0.5 0.6 []", "shoot m1 posB5 [] rotate 0.1 0.1 (0,0,0)",
      "shoot m2 posB5 [] rotate 0.3 0.1 (0,0,0)"}},
    {"M1024", 3, Aim::None, {"darkScreen 0.5 0.6 []"}},
    // The plain melee attack of animation 2, with the digit-4 fields and mirror times.
    {"M1002",
     2,
     Aim::Two,
     {"checkChaotic B 0.4 0.45", "moveTo (8,0,0) 0.15 0.8 0.3 back", "fxHit [B,C] fx4 0.8 hit 0"}},
    {"M1004",
     2,
     Aim::Two,
     {"checkChaotic B 0.4 0.45", "moveTo (8,0,0) 0.15 0.8 0.3 back", "fxHit [B,C] fx4 0.8 hit 0"}},
    {"M1008",
     2,
     Aim::Two,
     {"checkChaotic B 0.4 0.45", "moveTo (8,0,0) 0.15 0.8 0.3 back", "fxHit [B,C] fx4 0.8 hit 0"}},
    {"M1010",
     2,
     Aim::Two,
     {"checkChaotic B 0.4 0.45", "moveTo (8,0,0) 0.15 0.8 0.3 back", "fxHit [B,C] fx4 0.8 hit 0"}},
    {"M1012",
     2,
     Aim::Two,
     {"checkChaotic B 0.4 0.45", "moveTo (8,0,0) 0.15 0.8 0.3 back", "fxHit [B,C] fx4 0.8 hit 0"}},
    {"M1014",
     2,
     Aim::Two,
     {"checkChaotic B 0.4 0.45", "moveTo (8,0,0) 0.15 0.8 0.3 back", "fxHit [B,C] fx4 0.8 hit 0"}},
    {"M1016",
     2,
     Aim::Two,
     {"checkChaotic B 0.4 0.45", "moveTo (8,0,0) 0.15 0.8 0.3 back", "fxHit [B,C] fx4 0.8 hit 0"}},
    {"M1018",
     2,
     Aim::Two,
     {"checkChaotic B 0.4 0.45", "moveTo (8,0,0) 0.15 0.8 0.3 back", "fxHit [B,C] fx4 0.8 hit 0"}},
    {"M1020",
     2,
     Aim::Two,
     {"checkChaotic B 0.4 0.45", "moveTo (8,0,0) 0.15 0.8 0.3 back", "fxHit [B,C] fx4 0.8 hit 0"}},
    {"M1022",
     2,
     Aim::Two,
     {"checkChaotic B 0.4 0.45", "moveTo (8,0,0) 0.15 0.8 0.3 back", "fxHit [B,C] fx4 0.8 hit 0"}},
    // Animations 4 and 5 start nothing.
    {"M1002", 4, Aim::Two, {}},
    {"M1002", 5, Aim::Two, {}},
    {"M1004", 4, Aim::Two, {}},
    {"M1004", 5, Aim::Two, {}},
    {"M1006", 4, Aim::Two, {}},
    {"M1006", 5, Aim::Two, {}},
    {"M1008", 4, Aim::Two, {}},
    {"M1008", 5, Aim::Two, {}},
    {"M1010", 4, Aim::Two, {}},
    {"M1010", 5, Aim::Two, {}},
    {"M1012", 4, Aim::Two, {}},
    {"M1012", 5, Aim::Two, {}},
    {"M1014", 4, Aim::Two, {}},
    {"M1014", 5, Aim::Two, {}},
    {"M1016", 4, Aim::Two, {}},
    {"M1016", 5, Aim::Two, {}},
    {"M1018", 4, Aim::Two, {}},
    {"M1018", 5, Aim::Two, {}},
    {"M1020", 4, Aim::Two, {}},
    {"M1020", 5, Aim::Two, {}},
    {"M1021", 4, Aim::Two, {}},
    {"M1021", 5, Aim::Two, {}},
    {"M1022", 4, Aim::Two, {}},
    {"M1022", 5, Aim::Two, {}},
    {"M1023", 4, Aim::Two, {}},
    {"M1023", 5, Aim::Two, {}},
    {"M1024", 4, Aim::Two, {}},
    {"M1024", 5, Aim::Two, {}},
    {"M1025", 4, Aim::Two, {}},
};

// Runs the whole table in one test, one freshly built attacker per row. The rows share the
// fixture's recorder, which playRecorded clears before each play, and the fighters are removed
// after it, so a row does not see the calls of the row before. A row with an empty list is a real
// check as well: it passes only if the animation records no call at all.
TEST_F(MonsterScripts, EachAnimationStartsItsKindsSteps) {
    // The comparison inside is an EXPECT, so a failing row is reported with its kind and animation
    // and the remaining rows still run.
    expectGoldens(kGolden);
}

// The golden row for M1012 fixes the texts and order of its calls; this test adds their times.
// With two targets the five calls are checkChaotic, darkScreen, moveTo, shoot m1 and shoot m2, at
// indexes 0 to 4, so a step added before the shots shifts every index used below.
TEST_F(MonsterScripts, M1012FiresItsVolleyTogetherAfterItsWait) {
    C_HeroScript* script = attacker(goldenSettings("M1012"));
    aimAtTwo();
    // Read after the set-up and just before the play, in the same game time the recorder stamps,
    // so the difference below covers the animation alone.
    const double start = engine::Time::time();
    // Stops as soon as the script is idle, without the extra run that playRecorded adds, so both
    // shots must have been started by then.
    playToIdle(*script, 3);
    // A failed ASSERT inside playToIdle leaves only that helper, not this test. This one ends the
    // test before indexes 3 and 4 could be read from a list that is too short.
    ASSERT_EQ(steps.calls.size(), 5u);
    // 0.15 / 1.75 is about 0.086 seconds, and the tolerance of 0.021 accepts a first shot from
    // about 0.065 to 0.107 after the start.
    EXPECT_NEAR(steps.calls[3].time - start, 0.15 / 1.75, 0.021);
    // Exact equality is meant: both shots must be started at the same reading of the clock. The
    // time5d entries 0.1 and 0.3 do not separate the calls, they are handed to shoot as its
    // timeInit.
    EXPECT_EQ(steps.calls[3].time, steps.calls[4].time);
    EXPECT_LT(steps.calls[2].time, steps.calls[3].time);  // the move comes before the wait
}

// The script may replace the kind it was asked for. M1012 stays itself only if the bullet list is
// not empty and has at least as many entries as the time list; otherwise kind() reports T1011. The
// choice is visible right after the set-up, so no animation is played.
TEST_F(MonsterScripts, M1012WithFewerBulletsThanTimesPlaysAsT1011) {
    struct Case {
        const char* name;
        std::vector<std::string> bullets;
        std::vector<float> times;
        // The kind that kind() must report, which is not always the requested M1012.
        const char* plays;
    };
    // The cases sit on both sides of the limit: 1 bullet for 1 time and 2 for 1 keep M1012, while
    // 1 for 2 does not. Two empty lists are equal in length and still give T1011, so comparing the
    // lengths alone would not be enough.
    const Case cases[] = {
        {"one entry each", {"m1"}, {0.1f}, "M1012"},
        {"more bullets than times", {"m1", "m2"}, {0.1f}, "M1012"},
        {"fewer bullets than times", {"m1"}, {0.1f, 0.3f}, "T1011"},
        {"no entry", {}, {}, "T1011"},
    };
    for (const Case& c : cases) {
        ScriptSettings settings = goldenSettings("M1012");
        // Both lists replace the two-entry ones from goldenSettings and every other field stays as
        // it was, so a different outcome can come only from these lists.
        settings.objectLists["bl5d"] = c.bullets;
        settings.floatLists["time5d"] = c.times;
        EXPECT_EQ(attacker(settings)->kind(), c.plays) << c.name;
    }
}

}  // namespace
