// A battle fighter of kind T1009 as its template builds it: asked by the battle for a skill, it
// dashes to its target, gives it one beaten reaction, comes back and reports idle again.

#include <gtest/gtest.h>

#include <algorithm>

#include "battle/C_Hero.h"
#include "battle/FighterTemplate.h"
#include "battle/animations/FighterScriptSettings.h"
#include "platform/core/Templates.h"

#include "ScriptFixture.h"

namespace {

using script_test::ScriptFixture;

// Uses a fighter built from its registered template in place of the bare attacker, so that the
// skill goes through C_Hero::Play.
class FighterScripts : public ScriptFixture {
protected:
    void TearDown() override {
        FighterScriptSettings::reset();
        ScriptFixture::TearDown();
    }
    // Returns null, with a failure already noted, if the template is missing or has no C_Hero;
    // callers must check. The last step gives the new fighter a frame before it's used.
    C_Hero* realFighter(const std::string& kind) {
        FighterScriptSettings::reset();
        FighterTemplate::registerAll();
        engine::GameObject* anchor = engine::GameObject::create("anchor");
        engine::GameObject* object = engine::Instantiate(
            std::string(FighterTemplate::kFolder) + "/" + kind, anchor->transform());
        C_Hero* view = object ? object->getComponent<C_Hero>() : nullptr;
        EXPECT_NE(view, nullptr) << kind << " has no fighter template";
        if (!view) return nullptr;
        M_Character record;
        record.actor_id = "A";
        record.team = 0;
        record.max_hp = record.current_hp = 100;
        view->SetCharater(record, true, true);
        engine.step();
        return view;
    }
};

// Only the target B records reactions, so the single entry is its own. Beaten starts at 1 for that
// one expected hit and must be back at 0 at the end.
TEST_F(FighterScripts, ABattleFighterPlaysItsKindsSkillAndEndsIdleAtItsPlace) {
    C_Hero* view = realFighter("T1009");
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->gameObject()->getComponent<C_HeroScript>()->kind(), "T1009");
    ASSERT_TRUE(view->isAnim1());
    playback->targets = {fighter("B", 1, {10, 0, 0})};
    playback->Beaten = 1;

    view->Play(engine::ParamValue(std::int32_t{3}), false, true, nullptr);
    engine.step();
    EXPECT_FALSE(view->isAnim1());
    float farthest = 0;
    // The farthest point is gathered on the way, because the fighter is home again when it turns
    // idle and its final position says nothing of the dash. It should be 7.7, which is 2.3 short
    // of B at x = 10.
    ASSERT_TRUE(runUntil([&] {
        farthest = std::max(farthest, view->transform()->position().x);
        return view->isAnim1();
    }));
    EXPECT_NEAR(farthest, 7.7f, 1e-3f);
    EXPECT_EQ(view->transform()->localPosition(), engine::Vec3{});
    ASSERT_EQ(reactions.size(), 1u);
    EXPECT_EQ(reactions[0].fighter, "B");
    EXPECT_EQ(playback->Beaten, 0);
}

}  // namespace
