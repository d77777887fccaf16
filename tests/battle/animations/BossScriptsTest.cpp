// Boss kinds MBS1004 and MBS1005: the calls of animations 2 to 5, transcribed from the kinds'
// descriptions, with and without targets.

#include <gtest/gtest.h>

#include "ScriptFixture.h"

namespace {

using script_test::Aim;
using script_test::Golden;

class BossScripts : public script_test::ScriptFixture {};

// As for the heroes: A at the origin, muzzles at (1, 1, 0), B (10, 0, 0), C (10, 2, 0),
// buff target D; offset4 (0.4, 0.2, 0), offset5 (0.5, -0.5, 0).
const std::vector<Golden> kGolden = {
    // Animations 2 and 3 act on the buff targets alone, with or without targets.
    {"MBS1004", 2, Aim::Two, {"fxHit [D] fx2 0 buff 0"}},
    {"MBS1004", 2, Aim::None, {"fxHit [D] fx2 0 buff 0"}},
    {"MBS1004", 3, Aim::None, {"fxHit [D] fx3 0 buff 0"}},
    {"MBS1004",
     4,
     Aim::Two,
     {"checkChaotic2 B 0.4 pos34", "shoot b4 posB4 [B,C] rotate 1.2 0 (0.4,0.2,0)",
      "checkChaotic2 B 0.45 pos34"}},
    {"MBS1004", 4, Aim::None, {"shoot b4 posB4 [] rotate 1.2 0 (0.4,0.2,0)"}},
    // Beams to the targets and the buff effect on the buff targets at once.
    {"MBS1004",
     5,
     Aim::Two,
     {"checkChaotic B 0.5 0.55 pos34", "darkScreen 0.5 0.6 [B,C]",
      "shootScale b5 posB5 [B,C] rotate 0.8 (0.5,-0.5,0)", "fxHit [D] fx5d1 1 buff 0"}},
    {"MBS1004",
     5,
     Aim::None,
     {"darkScreen 0.5 0.6 []", "shootScale b5 posB5 [] rotate 0.8 (0.5,-0.5,0)",
      "fxHit [D] fx5d1 1 buff 0"}},
    {"MBS1005", 2, Aim::Two, {}},
    {"MBS1005",
     3,
     Aim::Two,
     {"checkChaotic B 0.3 0.35", "moveTo (8,0,0) 0.15 0.8 0.3 back", "fxHit [B,C] fx3 0.8 hit 0"}},
    {"MBS1005", 3, Aim::None, {"fxHit [] fx3 0.8 hit 0"}},
    {"MBS1005",
     4,
     Aim::Two,
     {"checkChaotic B 0.4 0.45 pos34", "fxHitOne [B,C] (10,1,0) fx4 1.4 hit 1.4"}},
    {"MBS1005", 4, Aim::None, {}},
    {"MBS1005",
     5,
     Aim::Two,
     {"checkChaotic B 0.5 0.55 pos34", "darkScreen 0.5 0.6 [B,C]",
      "shootScale b5 posB5 [B,C] rotate 0.8 (0.5,-0.5,0)"}},
    // Animation 3 as animation 2 with the 3-fields.
    {"MBS1004", 3, Aim::Two, {"fxHit [D] fx3 0 buff 0"}},
};

TEST_F(BossScripts, EachAnimationStartsItsKindsSteps) {
    expectGoldens(kGolden);
}

}  // namespace
