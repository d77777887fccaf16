// Every shipped kind: its row is read, it plays its own script, and each animation, with
// targets or with buff targets alone, ends idle at its place having given each target and
// each buff target exactly the one reaction its steps owe.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "support/LogCapture.h"

#include "ScriptFixture.h"

namespace {

using script_test::Aim;
using Op = SkillStep::Op;

class ShippedScripts : public script_test::ScriptFixture {};

const std::vector<std::string> kKinds = {
    "M1000", "M1002", "M1004", "M1006", "M1008", "M1010", "M1012",   "M1014",   "M1016", "M1018",
    "M1020", "M1021", "M1022", "M1023", "M1024", "M1025", "MBS1004", "MBS1005", "T1001", "T1004",
    "T1005", "T1006", "T1007", "T1008", "T1009", "T1010", "T1011",   "T1012",   "T1013", "T1014",
    "T1015", "T1016", "T1017", "T1018", "T1019", "T1020", "T1021",   "T1022",   "T1023", "T1024",
    "T1025", "T1026", "T1027", "T1028", "T1029", "T1031", "T1033",   "T1034",   "T1036", "T1037",
    "T1038", "T1039", "T1040", "T1041", "T1042", "T1043", "T1044",   "T1045",   "T1046", "T1047",
    "T1048", "T1049", "T1050", "T1051", "T1052", "T1053", "T1055",   "T1057"};

/// Whether the animation has an effect step that plays the hit (or buff) reaction itself.
bool reacts(const SkillScriptRow& row, int anim, bool buff) {
    const auto& body = row.body(anim);
    return std::any_of(body.begin(), body.end(), [buff](const SkillStep& step) {
        return (step.op == Op::FxHit || step.op == Op::FxHitOne) && step.hit != buff &&
               step.onBuffs == buff;
    });
}

TEST_F(ShippedScripts, EveryKindHasARowAndPlaysItsOwnScript) {
    testing_support::ScopedLogCapture log;
    EXPECT_EQ(SkillScriptRows::kinds(), kKinds);
    for (const std::string& kind : kKinds) EXPECT_EQ(attacker(goldenSettings(kind))->kind(), kind);
    EXPECT_EQ(log.errors(), 0);
}

TEST_F(ShippedScripts, EachAnimationEndsIdleAtItsPlaceWithOneReactionPerTarget) {
    for (const std::string& kind : kKinds) {
        const auto row = SkillScriptRows::find(kind);
        ASSERT_NE(row, nullptr) << kind;
        for (int anim = 2; anim <= 5; ++anim) {
            for (const Aim aim : {Aim::None, Aim::Two}) {
                reactions.clear();
                playRecorded(goldenSettings(kind), anim, aim);
                std::map<std::string, int> beaten, buffed;
                for (const auto& reaction : reactions)
                    ++(reaction.isBuff ? buffed : beaten)[reaction.fighter];
                const int hits = aim == Aim::Two && reacts(*row, anim, false) ? 1 : 0;
                const int buffs = reacts(*row, anim, true) ? 1 : 0;
                const std::string what = kind + " animation " + std::to_string(anim) +
                                         (aim == Aim::None ? " with buff targets alone" : "");
                EXPECT_EQ(beaten["B"], hits) << what;
                EXPECT_EQ(beaten["C"], hits) << what;
                EXPECT_EQ(beaten["D"], 0) << what;
                EXPECT_EQ(buffed["D"], buffs) << what;
                EXPECT_EQ(buffed["B"] + buffed["C"], 0) << what;
            }
        }
    }
}

TEST_F(ShippedScripts, OnlyTheFourteenShieldedKindsRegisterFx2d0WhenTheyProtect) {
    const std::vector<std::string> shielded = {"T1001", "T1005", "T1010", "T1014", "T1015",
                                               "T1018", "T1025", "T1031", "T1036", "T1038",
                                               "T1043", "T1044", "T1045", "T1051"};
    addEffect("fx2", false);
    for (const std::string& kind : kKinds) {
        C_HeroScript* script = attacker(goldenSettings(kind));
        script->Tanked();
        const bool shields = std::find(shielded.begin(), shielded.end(), kind) != shielded.end();
        EXPECT_EQ(playback->shields.count("A") == 1 && playback->shields.at("A").get(), shields)
            << kind;
        playback->shields.clear();
        engine::Destroy(transformOf(attackerView)->parent()->gameObject());
        engine.step();
    }
}

}  // namespace
