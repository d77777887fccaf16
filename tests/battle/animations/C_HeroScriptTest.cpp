// The kinds' scripts from their rows: the steps each animation starts, with their arguments,
// transcribed from the kinds' descriptions; the melee timeline; bodies without targets; the
// mirror turn by position; shields; and the rows and settings that are refused.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/C_Bullet.h"
#include "battle/animations/ShieldEffect.h"
#include "support/LogCapture.h"

#include "ScriptFixture.h"

namespace {

using script_test::ScriptFixture;
using script_test::Steps;

class HeroScripts : public ScriptFixture {};

// One animation of one kind with the exact steps it must start, in order. An empty list means that
// the animation starts none, as for T1001's animation 2.
struct Golden {
    const char* kind;
    int anim;
    bool withTargets;
    Steps steps;
};

// Attacker A on the left at the origin, muzzles at (1, 1, 0); targets B (10, 0, 0) and
// C (10, 2, 0) on the right, their centre (10, 1, 0). Mirror times: timeSN = N / 10,
// timeEN = N / 10 + 0.05.
const Golden kGolden[] = {
    {"T1001", 2, true, {}},
    {"T1001",
     3,
     true,
     {"checkChaotic B 0.3 0.35", "moveTo (4,1,0) 0.15 0.8 0.3 back", "fxHit [B,C] fx3 0.8 hit 0"}},
    {"T1001",
     5,
     true,
     {"checkChaotic B 0.5 0.55", "darkScreen 0.5 0.6 [B,C]", "moveTo (4,1,0) 0.15 0.8 0.3 back",
      "fxHit [B,C] fx5 0.8 hit 0"}},
    {"T1004",
     3,
     true,
     {"checkChaotic B 0.3 0.35", "moveTo (8,0,0) 0.15 0.8 0.3 back", "fxHit [B,C] fx3 0.8 hit 0"}},
    // The dash to 5.5 beyond the centre on the line from A: 15.55 from A toward (10, 1).
    {"T1004",
     4,
     true,
     {"checkChaotic B 0.4 0.45 pos34", "moveTo (15.47,1.547,0) 0.5 0.8 0.3 stays",
      "fxHit [B,C] fx4 0.6 hit 0"}},
    {"T1004",
     5,
     true,
     {"darkScreen 0.5 0.6 [B,C]", "checkChaotic2 B 0.5 pos34",
      "shoot b5 posB5 [B,C] rotate 1.2 0.1 (0,0,0)", "checkChaotic2 B 0.55 pos34"}},
    {"T1005",
     3,
     true,
     {"checkChaotic B 0.3 0.35", "moveTo (7.7,0,0) 0.15 0.8 0.3 back",
      "fxHit [B,C] fx3 0.8 hit 0"}},
    // time4d1 has no default: the shake comes at once.
    {"T1005",
     4,
     true,
     {"checkChaotic B 0.4 0.45", "vibrate 0", "moveTo (4,1,0) 0.15 0.8 0.3 back",
      "fxHit [B,C] fx4 0.8 hit 0"}},
    // One bullet from the muzzle through the centre to 5 beyond it, with no target list.
    {"T1005",
     5,
     true,
     {"darkScreen 0.5 0.6 [B,C]", "checkChaotic2 B 0.5 pos34",
      "shootOne b5 posB5 B (15,1,0) sound 1.2 0.1 rotate (0,0,0) []", "fxHit [B,C] fx5 1.2 hit 0",
      "checkChaotic2 B 0.55 pos34"}},
    {"T1006",
     3,
     true,
     {"checkChaotic2 B 0.3 pos34", "shoot b3 posB3 [B,C] rotate 0.5 0.1 (0,0,0)",
      "checkChaotic2 B 0.35 pos34"}},
    {"T1006",
     4,
     true,
     {"checkChaotic2 B 0.4 pos34", "shoot b4 posB4 [B,C] rotate 0.5 0.1 (0,0,0)",
      "checkChaotic2 B 0.45 pos34"}},
    {"T1006",
     5,
     true,
     {"checkChaotic2 B 0.5 pos34", "darkScreen 0.5 0.6 [B,C]",
      "shoot b5 posB5 [B,C] rotate 0.5 0.1 (0,0,0)", "checkChaotic2 B 0.55 pos34"}},
    {"T1007",
     3,
     true,
     {"checkChaotic2 B 0.3 pos34", "shoot b3 posB3 [B,C] rotate 0.5 0.1 (0,0,0)",
      "checkChaotic2 B 0.35 pos34"}},
    {"T1007", 4, true, {"checkChaotic B 0.4 0.45 pos34", "fxHit [B,C] fx4 1.4 hit 0"}},
    {"T1007",
     5,
     true,
     {"checkChaotic B 0.5 0.55 pos34", "darkScreen 0.5 0.6 [B,C]", "fxHit [B,C] fx5 1.4 hit 0"}},
    {"T1008",
     5,
     true,
     {"checkChaotic2 B 0.5 pos34", "darkScreen 0.5 0.6 [B,C]",
      "shoot b5 posB5 [B,C] rotate 0.5 0.1 (0,0,0)", "checkChaotic2 B 0.55 pos34"}},
    {"T1009",
     4,
     true,
     {"checkChaotic B 0.4 0.45", "moveTo (7.7,0,0) 0.15 0.8 0.3 back",
      "fxHit [B,C] fx4 0.8 hit 0"}},
    {"T1009",
     5,
     true,
     {"checkChaotic B 0.5 0.55", "darkScreen 0.5 0.6 [B,C]", "moveTo (4,1,0) 0.15 0.8 0.3 back",
      "fxHit [B,C] fx5 0.8 hit 0"}},
    // The bullets keep the template's rotation.
    {"T1010",
     4,
     true,
     {"checkChaotic2 B 0.4 pos34", "shoot b4 posB4 [B,C] straight 0.8 0.1 (0,0,0)",
      "checkChaotic2 B 0.45 pos34"}},
    {"T1010",
     5,
     true,
     {"checkChaotic2 B 0.5 pos34", "darkScreen 0.5 0.6 [B,C]",
      "shootOneScale b5 posB5 B (10,1,0) rotate 0.8 (0,0,0)", "fxHit [B,C] fx5 0.8 hit 0",
      "checkChaotic2 B 0.55 pos34"}},
    {"T1011", 3, true, {"checkChaotic B 0.3 0.35 pos34", "fxHit [B,C] fx3 1.4 hit 0"}},
    {"T1011",
     5,
     true,
     {"checkChaotic B 0.5 0.55 pos34", "darkScreen 0.5 0.6 [B,C]", "fxHit [B,C] fx5 1.4 hit 0"}},
    // Without targets: no mirror step, movement or aimed shot; the dark screen, the shake and
    // the steps over the (empty) list still run.
    {"T1009", 3, false, {"fxHit [] fx3 0.8 hit 0"}},
    {"T1009", 5, false, {"darkScreen 0.5 0.6 []", "fxHit [] fx5 0.8 hit 0"}},
    {"T1005", 4, false, {"vibrate 0", "fxHit [] fx4 0.8 hit 0"}},
    {"T1005", 5, false, {"darkScreen 0.5 0.6 []", "fxHit [] fx5 1.2 hit 0"}},
    {"T1006", 3, false, {"shoot b3 posB3 [] rotate 0.5 0.1 (0,0,0)"}},
    {"T1010", 5, false, {"darkScreen 0.5 0.6 []", "fxHit [] fx5 0.8 hit 0"}},
};

// Plays each table entry with its own settings, so entries don't depend on their order.
TEST_F(HeroScripts, EachAnimationStartsItsKindsSteps) {
    for (const Golden& golden : kGolden) {
        ScriptSettings settings = settingsFor(golden.kind);
        // Gives each animation its own pair of mirror times, so a script that read another
        // animation's fields would show in the text. Animation 3 gets 0.3 and 0.35, hence
        // "checkChaotic B 0.3 0.35"; the two-part form puts 0.3 before the shot and 0.35 after it.
        for (int n = 2; n <= 5; ++n) {
            settings.floats["timeS" + std::to_string(n)] = static_cast<float>(n) / 10.0f;
            settings.floats["timeE" + std::to_string(n)] = static_cast<float>(n) / 10.0f + 0.05f;
        }
        // EXPECT lets the loop go on after a mismatch, and the message names the kind, the
        // animation and whether it had targets.
        EXPECT_EQ(playRecorded(settings, golden.anim,
                               golden.withTargets ? script_test::Aim::Two : script_test::Aim::None),
                  golden.steps)
            << golden.kind << " animation " << golden.anim
            << (golden.withTargets ? "" : " without targets");
    }
}

// Follows a real dash frame by frame. In script seconds the fighter waits 0.15, travels 0.3, stays
// 0.8 and takes 0.2 to return, which adds up to 0.15, 0.45, 1.25 and 1.45. Divided by 1.75 these
// are the 0.086, 0.257, 0.714 and 0.829 s expected below. The hit at 0.8 comes at 0.457 s, while
// the fighter stands at its target.
TEST_F(HeroScripts, TheMeleeDashOfT1009ReachesItsTargetOnTime) {
    C_HeroScript* script = attacker(settingsFor("T1009"));
    playback->targets = {fighter("B", 1, {10, 0, 0})};
    script->timeAn3 = 1.6f;
    script->Play(3);
    const double start = engine::Time::time();
    // A value of -1 means not seen yet. Each moment is taken once, at the first frame that meets
    // its condition, and one that never comes stays at -1 and fails its check.
    double moved = -1, arrived = -1, left = -1, back = -1;
    // The 1.2 s outlast both the return at 0.829 s and the tail of 0.914 s, so IsPlay is read
    // below when both are over.
    while (engine::Time::time() - start < 1.2) {
        engine.step();
        const double t = engine::Time::time() - start;
        const float x = transformOf(attackerView)->position().x;
        if (moved < 0 && x > 0.001f) moved = t;
        // The stop is 2.3 short of the target at x = 10, which gives 7.7.
        if (arrived < 0 && std::fabs(x - 7.7f) < 0.001f) arrived = t;
        // Leaving counts only after arriving, since x is also below 7.699 on the way out. In the
        // same way the return counts only after leaving, as the fighter starts at its place too.
        if (arrived >= 0 && left < 0 && x < 7.699f) left = t;
        if (left >= 0 && back < 0 && transformOf(attackerView)->localPosition() == engine::Vec3{})
            back = t;
    }
    // Moments are seen only at frame ends, so each may be late by up to a frame; this is the
    // allowance for one.
    constexpr double frame = 0.021;
    EXPECT_NEAR(moved, 0.086, frame);
    EXPECT_NEAR(arrived, 0.257, frame);
    EXPECT_NEAR(left, 0.714, frame);
    EXPECT_NEAR(back, 0.829, frame);
    ASSERT_EQ(reactions.size(), 1u);
    EXPECT_EQ(reactions[0].fighter, "B");
    EXPECT_FALSE(reactions[0].isBuff);
    EXPECT_NEAR(reactions[0].time - start, 0.457, 2 * frame);  // two waits, each to a frame
    EXPECT_TRUE(script->IsPlay());  // after its tail, 1.6 game seconds (0.914 s)
}

TEST_F(HeroScripts, ARangedKindWithoutTargetsIsBusyForItsTailAlone) {
    C_HeroScript* script = attacker(settingsFor("T1006"));
    script->timeS3 = 0.7f;  // would hold the body 0.4 s with a target
    script->timeAn3 = 0.35f;
    playback->targetBuffs = {fighter("D", 0, {-5, 0, 0})};
    const double start = engine::Time::time();
    playToIdle(*script, 3);
    EXPECT_NEAR(engine::Time::time() - start, 0.2, 0.021);
    // Only live objects are counted, so this says that no bullet is left once the fighter is idle.
    EXPECT_EQ(countNamed("b3"), 0);
}

// Whether a fighter mirrors itself toward an ally can depend on its idx. T1011, whose mirror step
// carries pos34, stays as it is at 2 and turns at 3, while T1009 turns at 2 as well.
TEST_F(HeroScripts, AFighterHittingItsOwnSideTurnsByItsPosition) {
    struct Case {
        const char* kind;
        int idx;
        bool turns;
    };
    for (const Case c : {Case{"T1011", 2, false}, Case{"T1011", 3, true}, Case{"T1009", 2, true}}) {
        ScriptSettings settings = settingsFor(c.kind);
        settings.floats["timeS3"] = 0.35f;  // 0.2 s
        settings.floats["timeE3"] = 0.35f;
        C_HeroScript* script = attacker(settings, c.idx);
        // The ally is on team 0, like the protected ally of the shield test, and stands to the
        // right, where enemies stand in the other tests.
        playback->targets = {fighter("ally", 0, {3, 0, 0})};
        script->Play(3);
        bool turned = false;
        const double start = engine::Time::time();
        // The condition does two jobs: it notes a negative x scale in any frame and ends the run
        // after 1 s. The turn is brief and undone by then, so looking only at the end would miss
        // it. The 1.5 s limit is just a backstop.
        runUntil(
            [&] {
                turned = turned || transformOf(attackerView)->localScale().x < 0;
                return engine::Time::time() - start > 1.0;
            },
            1.5);
        EXPECT_EQ(turned, c.turns) << c.kind << " at " << c.idx;
        EXPECT_GT(transformOf(attackerView)->localScale().x, 0) << c.kind << " turned back";
        // Destroying the slot takes the fighter inside it along. The targets are emptied and a
        // frame is run, so the next case starts without this attacker.
        engine::Destroy(transformOf(attackerView)->parent()->gameObject());
        playback->targets.clear();
        engine.step();
    }
}

// Overrides only some values, so that each override is seen beside a neighbour that keeps its
// default: time3d0 stays at 0.8 and time5da at 0.6. Fields named by the row are read by name
// through floatField; the common ones are members of the script.
TEST_F(HeroScripts, TemplateValuesOverrideTheDefaults) {
    ScriptSettings settings = settingsFor("T1009");
    settings.floats["dis3d0"] = -1.0f;
    settings.floats["timeAn3"] = 0.7f;
    settings.floats["time5dd"] = 0.2f;
    C_HeroScript* script = attacker(settings);
    EXPECT_FLOAT_EQ(script->floatField("dis3d0"), -1.0f);
    EXPECT_FLOAT_EQ(script->floatField("time3d0"), 0.8f);
    EXPECT_FLOAT_EQ(script->timeAn3, 0.7f);
    EXPECT_FLOAT_EQ(script->time5dd, 0.2f);
    EXPECT_FLOAT_EQ(script->time5da, 0.6f);
}

// Tanked must leave a shield under the fighter's actor id for a kind that has one, and only a
// warning for a kind that has none.
TEST_F(HeroScripts, AKindWithAShieldRegistersItsEffectAndOthersWarn) {
    addEffect("fx2", false);
    C_HeroScript* tank = attacker(settingsFor("T1001"));
    tank->Tanked();
    ASSERT_EQ(playback->shields.count("A"), 1u);
    engine::GameObject* shield = playback->shields.at("A").get();
    ASSERT_NE(shield, nullptr);

    // The battle's hook spawns a copy of it on a fighter.
    const auto protectedAlly = fighter("ally", 0, {-3, 0, 0});
    // The count of one after this call also shows that registering the shield made no instance of
    // fx2 itself; the copy is the first.
    ShieldEffect::spawnCopy(*shield, *transformOf(protectedAlly));
    EXPECT_EQ(made["fx2"], 1);
    ASSERT_NE(findNamed("fx2"), nullptr);
    EXPECT_EQ(findNamed("fx2")->transform()->parent(), transformOf(protectedAlly));

    // Emptied so that the check at the end can only see what T1007 adds. The shield pointer taken
    // above isn't used from here on.
    playback->shields.clear();
    C_HeroScript* other = attacker(settingsFor("T1007"));
    testing_support::ScopedLogCapture log;
    other->Tanked();
    EXPECT_TRUE(log.contains("===========================Not Exit Shield"));
    EXPECT_TRUE(playback->shields.empty());
}

// A kind without a row isn't fatal: the fighter still gets a playable script, and the error in the
// log is the sign that something is missing.
TEST_F(HeroScripts, AKindWithoutARowPlaysAsT1011) {
    testing_support::ScopedLogCapture log;
    C_HeroScript* script = attacker(settingsFor("T9999"));
    EXPECT_EQ(script->kind(), "T1011");
    EXPECT_GT(log.errors(), 0);
}

// ----- refused rows ---------------------------------------------------------------------------

constexpr const char* kVolleyRow = R"({"kinds": [{
    "kind": "X5", "fields": ["bl5d0", "time5db"], "floatLists": ["time5"],
    "muzzleLists": ["posB5"],
    "anim5": [{"step": "shootEach", "bullet": "bl5d0", "muzzles": "posB5", "times": "time5",
               "flight": "time5db"}]}]})";

// Target i takes element i modulo the list's length, for times and muzzles alike. With two
// elements and three targets, E has index 2 and 2 mod 2 = 0, so it shares the 0.1 s and posB5 of
// B.
TEST_F(HeroScripts, PerTargetShotsTakeTheirElementByIndex) {
    // The row has to be registered before the attacker is made, because the script is already
    // bound to its kind when attacker returns.
    for (SkillScriptRow& row : readSkillScriptRows(kVolleyRow, "test")) SkillScriptRows::add(row);
    ScriptSettings settings = settingsFor("X5");
    settings.floatLists["time5"] = {0.1f, 0.2f};
    settings.muzzleLists["posB5"] = {"posB5", "posB4"};
    C_HeroScript* script = attacker(settings);
    // Stops here if the row was refused; otherwise the steps of T1011 would be compared below and
    // hide the cause.
    ASSERT_EQ(script->kind(), "X5");
    playback->targets = {fighter("B", 1, {10, 0, 0}), fighter("C", 1, {10, 2, 0}),
                         fighter("E", 1, {12, 0, 0})};
    playToIdle(*script, 5);
    EXPECT_EQ(steps.texts(), (Steps{"shoot b5 posB5 [B] straight 0.1 0 (0,0,0)",
                                    "shoot b5 posB4 [C] straight 0.2 0 (0,0,0)",
                                    "shoot b5 posB5 [E] straight 0.1 0 (0,0,0)"}));
}

// A row can be sound and still not fit a template's settings. Each case breaks one rule, and the
// script must then drop the whole row instead of playing part of it.
TEST_F(HeroScripts, SettingsThatBreakTheRowMakeTheKindPlayAsT1011) {
    for (SkillScriptRow& row : readSkillScriptRows(kVolleyRow, "test")) SkillScriptRows::add(row);
    addBullet("b5", [](C_Bullet& bullet) { bullet.isHit = true; });
    // The times go into the list time5 and the muzzles into posB5, the two lists that shootEach
    // draws its elements from.
    struct Case {
        const char* name;
        const char* kind;
        std::vector<float> times;
        std::vector<std::string> muzzles;
    };
    const Case cases[] = {
        {"an empty time list", "X5", {}, {"posB5"}},
        {"a muzzle list shorter than its times", "X5", {0.1f, 0.2f}, {"posB5"}},
        {"a missing muzzle", "X5", {0.1f}, {"nowhere"}},
        // A hit step beside a bullet that plays the beaten reaction itself.
        {"two beaten reactions", "T1005", {}, {}},
    };
    for (const Case& c : cases) {
        ScriptSettings settings = settingsFor(c.kind);
        settings.floatLists["time5"] = c.times;
        settings.muzzleLists["posB5"] = c.muzzles;
        testing_support::ScopedLogCapture log;
        C_HeroScript* script = attacker(settings);
        EXPECT_EQ(script->kind(), "T1011") << c.name;
        // The kind alone can't tell a refused row from one that was never registered, since both
        // play as T1011; the log message can.
        EXPECT_TRUE(log.contains("refused")) << c.name;
    }
}

// One volleys step: round i fires bullet i at time i from a single muzzle, so the bullet list and
// the time list are paired by index.
constexpr const char* kVolleysRow = R"({"kinds": [{
    "kind": "X6", "fields": ["posB5", "time5db"], "objectLists": ["bl5d"],
    "floatLists": ["time5d"],
    "anim5": [{"step": "volleys", "bullets": "bl5d", "times": "time5d", "muzzle": "posB5",
               "flight": "time5db", "rotate": true}]}]})";

// The number of times sets the number of rounds, and each needs a bullet. Only one round may carry
// the beaten reaction, or a target would react twice to one skill.
TEST_F(HeroScripts, VolleysFireOneRoundPerElementAndTwoHittingRoundsAreRefused) {
    for (SkillScriptRow& row : readSkillScriptRows(kVolleysRow, "test")) SkillScriptRows::add(row);
    addBullet("hits", [](C_Bullet& bullet) { bullet.isHit = true; });
    struct Case {
        const char* name;
        std::vector<std::string> bullets;
        std::vector<float> times;
        // The kind the script ends up with: X6 if the settings were taken, T1011 if they were
        // refused.
        const char* plays;
    };
    const Case cases[] = {
        {"one hitting round", {"hits", "b5"}, {0.1f, 0.4f}, "X6"},
        {"a bullet list shorter than its times", {"b5"}, {0.1f, 0.4f}, "T1011"},
        {"an empty time list", {"b5"}, {}, "T1011"},
        {"two hitting rounds", {"hits", "hits"}, {0.1f, 0.4f}, "T1011"},
    };
    for (const Case& c : cases) {
        ScriptSettings settings = settingsFor("X6");
        settings.objectLists["bl5d"] = c.bullets;
        settings.floatLists["time5d"] = c.times;
        EXPECT_EQ(attacker(settings)->kind(), c.plays) << c.name;
    }
    ScriptSettings settings = settingsFor("X6");
    // A bullet list longer than its times is accepted, and the surplus is left unused: with three
    // bullets and two times, b3 isn't fired.
    settings.objectLists["bl5d"] = {"b5", "b4", "b3"};
    settings.floatLists["time5d"] = {0.1f, 0.4f};
    C_HeroScript* script = attacker(settings);
    playback->targets = {fighter("B", 1, {10, 0, 0})};
    // Drops what was recorded so far, so that the comparison below covers this one animation.
    steps.calls.clear();
    playToIdle(*script, 5);
    EXPECT_EQ(steps.texts(), (Steps{"shoot b5 posB5 [B] rotate 0.1 0 (0,0,0)",
                                    "shoot b4 posB5 [B] rotate 0.4 0 (0,0,0)"}));
}

// A bad step costs its own kind only. Each faulty step is put into kind Y, and the sound kind Z
// after it must still be read.
TEST_F(HeroScripts, TheRowReaderRefusesUnknownStepsAndFields) {
    struct Case {
        const char* name;
        const char* step;
    };
    const Case cases[] = {
        {"an unknown step", R"({"step": "teleport"})"},
        {"an unknown field", R"({"step": "fxHit", "fx": "fx9d0"})"},
        {"an unknown key", R"({"step": "fxHit", "fx": "fx3d0", "colour": "red"})"},
        {"an unknown placement", R"({"step": "move", "to": "moon"})"},
        {"a shot without a muzzle", R"({"step": "shoot", "bullet": "bl3d0"})"},
    };
    for (const Case& c : cases) {
        // Y declares fx3d0 and bl3d0, so the cases that use them fail for the reason in their name
        // and not for an undeclared field; fx9d0 is the one that isn't declared.
        const std::string text =
            std::string(R"({"kinds": [{"kind": "Y", "fields": ["fx3d0", "bl3d0"], "anim3": [)") +
            c.step + "]}, " + R"({"kind": "Z", "anim3": []}]})";
        testing_support::ScopedLogCapture log;
        const auto rows = readSkillScriptRows(text, "test");
        // An ASSERT, because rows[0] is read next and an empty result would make that access
        // invalid.
        ASSERT_EQ(rows.size(), 1u) << c.name;
        EXPECT_EQ(rows[0].kind, "Z") << c.name;
        EXPECT_TRUE(log.contains("kind Y refused")) << c.name;
    }
}

// The kinds are written out rather than taken from SkillScriptRows::kinds(): a row lost in reading
// would be absent from that list too and so go unnoticed. The boss kinds aren't among them.
TEST_F(HeroScripts, EveryShippedRowIsRead) {
    testing_support::ScopedLogCapture log;
    for (const char* kind :
         {"T1001", "T1004", "T1005", "T1006", "T1007", "T1008", "T1009", "T1010", "T1011"})
        EXPECT_NE(SkillScriptRows::find(kind), nullptr) << kind;
    EXPECT_EQ(log.errors(), 0);
}

}  // namespace
