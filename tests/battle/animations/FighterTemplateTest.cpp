// The fighter templates of the shipped table: each builds a battle fighter whose script plays
// its own kind with the table's timings and finds its muzzles; a fight builds its fighters
// from them, a kind without one fights as T1011, a kind of the character tables stands as its
// own figure facing the other side, and a fighter so built plays its skill.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/C_Hero.h"
#include "battle/FighterTemplate.h"
#include "battle/animations/C_HeroScript.h"
#include "battle/animations/FighterScriptSettings.h"
#include "battle/animations/SkillScriptRows.h"
#include "data/DataHooks.h"
#include "data/M_Creep.h"
#include "heroes/M_Hero.h"
#include "platform/core/Templates.h"
#include "shell/GameManager.h"
#include "support/LogCapture.h"

#include "ScriptFixture.h"

namespace {

// Fighters are reached here in two ways: by instantiating a path under Prefabs/Hero once
// registerAll has filled the template table, or by sending two teams through RecTeam with
// registerAll set as the prepareHeroModels hook and looking the fighters up by actor id. Either
// way the checks read the C_HeroScript on the made object, because a kind that was refused or not
// found still yields a fighter, only one that plays as T1011. The settings and the hook table are
// static and outlive a test, so the fixture puts both back around each one.
class FighterTemplates : public script_test::ScriptFixture {
protected:
    // The reset follows the base set-up, so each test starts from the settings as reset leaves
    // them, whatever an earlier test did to them.
    void SetUp() override {
        ScriptFixture::SetUp();
        FighterScriptSettings::reset();
    }
    void TearDown() override {
        // Two tests set this hook. Left in place it would run registerAll in the fights of later
        // tests, so it is cleared before the base fixture is taken down.
        DataHooks::table().prepareHeroModels = nullptr;
        FighterScriptSettings::reset();
        ScriptFixture::TearDown();
    }

    // Null passes through, so a failed Instantiate ends in the caller's ASSERT_NE with the kind's
    // name instead of a crash.
    static C_HeroScript* scriptOf(engine::GameObject* fighter) {
        return fighter ? fighter->getComponent<C_HeroScript>() : nullptr;
    }
    // The kind goes into id and the fighter's own name into actor_id; foughtAs later searches by
    // the latter. The type keeps its default, so a creep has to be marked by the caller.
    static std::shared_ptr<M_Character> member(const std::string& actor, const std::string& kind,
                                               int team) {
        auto record = std::make_shared<M_Character>();
        record->isEx = true;
        record->actor_id = actor;
        record->id = kind;
        record->team = team;
        record->max_hp = record->current_hp = 1000;
        return record;
    }
    // Gives null both for an actor that is not in the fight and for an object that is not a
    // C_Hero, so one ASSERT_NE covers the two failures.
    C_Hero* foughtAs(const std::string& actor) const {
        const auto found = playback->Objs.find(actor);
        return found == playback->Objs.end() ? nullptr : dynamic_cast<C_Hero*>(found->second.get());
    }
};

TEST_F(FighterTemplates, EachKindsTemplateBuildsAFighterPlayingThatKindWithTheTablesTimes) {
    const struct {
        const char* kind;
        // A pointer to member lets each row name the closing time to compare: timeAn3 for T1009,
        // timeAn4 for T1004. It is read from the script through its A_Hero base.
        float A_Hero::*tail;
        float value;  // in the shipped settings table
    } cases[] = {
        {"T1009", &A_Hero::timeAn3, 1.65f},  // melee
        {"T1004", &A_Hero::timeAn4, 2.0f},   // fires from its muzzle posB5
        {"M1000", &A_Hero::timeAn3, 2.0f},
        {"MBS1005", &A_Hero::timeAn4, 3.0f},
    };
    testing_support::ScopedLogCapture log;
    FighterTemplate::registerAll();
    for (const auto& c : cases) {
        const std::string path = std::string("Prefabs/Hero/") + c.kind;
        ASSERT_TRUE(engine::Templates::has(path)) << path;
        engine::GameObject* made = engine::Instantiate(path);
        ASSERT_NE(made, nullptr) << c.kind;
        const C_HeroScript* script = scriptOf(made);
        ASSERT_NE(script, nullptr) << c.kind;
        EXPECT_EQ(script->kind(), c.kind);
        EXPECT_FLOAT_EQ(script->*c.tail, c.value) << c.kind;
        auto* view = made->getComponent<C_Hero>();
        ASSERT_NE(view, nullptr) << c.kind;
        EXPECT_NE(view->GetAnimObj(), nullptr) << c.kind;
    }
    EXPECT_NE(engine::Instantiate("Prefabs/Hero/T1004")->transform()->find("posB5"), nullptr);
    EXPECT_EQ(log.errors(), 0);  // no muzzle missing, no kind refused
}

TEST_F(FighterTemplates, EveryKindOfTheTableFightsAsItselfWithItsEffectsAndBullets) {
    testing_support::ScopedLogCapture log;
    FighterTemplate::registerAll();
    const std::vector<std::string> kinds = FighterScriptSettings::kinds();
    // The count is asserted before the loop, since an empty or shortened list would let every
    // check below pass without testing the lost kinds.
    ASSERT_EQ(kinds.size(), 68u);
    for (const std::string& kind : kinds) {
        const C_HeroScript* script = scriptOf(engine::Instantiate("Prefabs/Hero/" + kind));
        ASSERT_NE(script, nullptr) << kind;
        EXPECT_EQ(script->kind(), kind);  // a refused row would play as T1011
        // Each entry pairs a settings field with a template path. The path must be registered too,
        // or the kind would be built but lack that effect or bullet when it plays.
        for (const auto& [field, path] : FighterScriptSettings::find(kind).objects)
            EXPECT_TRUE(engine::Templates::has(path)) << kind << " " << field;
    }
    // Neither the stand-in of a missing template nor a kind without settings.
    EXPECT_FALSE(log.contains("has no hero template"));
    EXPECT_FALSE(log.contains("no settings for kind"));
}

TEST_F(FighterTemplates, EachAnimationOfEveryKindGivesEachTargetOneReactionWhenItStrikes) {
    using Op = SkillStep::Op;
    FighterTemplate::registerAll();
    for (const std::string& kind : FighterScriptSettings::kinds()) {
        const auto row = SkillScriptRows::find(kind);
        ASSERT_NE(row, nullptr) << kind;
        for (int anim = 2; anim <= 5; ++anim) {
            const auto& body = row->body(anim);
            // An animation strikes if at least one step is neither a turn, dark screen, move,
            // shake or wait nor aimed at the buff targets. A body of a dark screen and a buff
            // effect alone thus gives false, and both targets must then stay without a reaction.
            const bool strikes = std::any_of(body.begin(), body.end(), [](const SkillStep& step) {
                return step.op != Op::Mirror && step.op != Op::MirrorBefore &&
                       step.op != Op::MirrorAfter && step.op != Op::DarkScreen &&
                       step.op != Op::Move && step.op != Op::Vibrate && step.op != Op::Wait &&
                       !step.onBuffs;
            });
            // The fighter is built under an anchor at x -5, facing targets at 5 and 6. Destroying
            // the anchor later takes the fighter along, so none is left over for the next
            // animation.
            engine::GameObject* anchor = engine::GameObject::create("anchor");
            anchor->transform()->setPosition({-5, 0, 0});
            auto* script =
                scriptOf(engine::Instantiate("Prefabs/Hero/" + kind, anchor->transform()));
            ASSERT_NE(script, nullptr) << kind;
            reactions.clear();
            playback->targets = {fighter("B", 1, {5, 0.5f, 0}), fighter("C", 1, {6, -0.5f, 0})};
            script->Play(anim);
            // Four seconds of engine time must cover the whole animation, as the reactions are
            // counted, and IsPlay is expected to be true again, only after that.
            const double until = engine::Time::time() + 4.0;
            runUntil([&] { return engine::Time::time() > until; });
            int onB = 0, onC = 0;
            for (const auto& reaction : reactions) {
                EXPECT_FALSE(reaction.isBuff) << kind << " " << anim;
                // Whatever is not B counts for C, so a reaction on an unexpected fighter also
                // upsets the count.
                ++(reaction.fighter == "B" ? onB : onC);
            }
            EXPECT_EQ(onB, strikes ? 1 : 0) << kind << " animation " << anim;
            EXPECT_EQ(onC, strikes ? 1 : 0) << kind << " animation " << anim;
            EXPECT_TRUE(script->IsPlay()) << kind << " " << anim;
            playback->targets.clear();
            engine::Destroy(anchor);
            // One frame lets the destruction take effect before the next fighter is built.
            engine.step();
        }
    }
}

// The test's own template must be added before registerAll, as the point is that registration
// skips a path already taken. T1011 is checked as well, to show that one taken path does not stop
// the others from being registered.
TEST_F(FighterTemplates, RegisteringAgainKeepsATemplateAlreadyThere) {
    engine::Templates::add("Prefabs/Hero/T1009", [](const engine::Template&) {
        return engine::GameObject::create("own");
    });
    FighterTemplate::registerAll();
    EXPECT_EQ(engine::Instantiate("Prefabs/Hero/T1009")->name(), "own");
    EXPECT_TRUE(engine::Templates::has("Prefabs/Hero/T1011"));
}

TEST_F(FighterTemplates, AKindOfTheCharacterTablesFightsAsItsOwnFigureFacingTheOtherSide) {
    // An existing manager is reused, because its dictionaries are where the hero and creep records
    // have to be found.
    GameManager* manager =
        GameManager::instance
            ? GameManager::instance
            : engine::GameObject::create("GameManager")->addComponent<GameManager>();
    auto hero = std::make_shared<M_Hero>();
    hero->id = "H001";
    manager->herosDic.add("H001", hero);
    auto creep = std::make_shared<M_Creep>();
    creep->id = "C001";
    manager->creepsDic.add("C001", creep);
    testing_support::ScopedLogCapture log;
    // The test does not call registerAll itself; the fight has to reach it through this hook. Both
    // records are in the dictionaries by then, so H001 and C001 can get templates.
    DataHooks::table().prepareHeroModels = &FighterTemplate::registerAll;
    auto foe = member("B1", "C001", 1);
    // C001 is only in creepsDic, so the record must say that it is a creep.
    foe->type = C_Enum::CharacterType::Creep;
    playback->RecTeam({member("A1", "H001", 0)}, {foe});
    // The fighters appear in Objs over the following frames, not within RecTeam, hence the wait
    // for both.
    ASSERT_TRUE(runUntil([&] { return playback->Objs.size() == 2; }));
    const struct {
        const char* actor;
        const char* kind;
        bool facesRight;
    } cases[] = {{"A1", "H001", true}, {"B1", "C001", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        C_Hero* view = foughtAs(c.actor);
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(engine::Templates::has(std::string("Prefabs/Hero/") + c.kind));
        // Its own figure, the fallback kind's script.
        EXPECT_EQ(view->GetAnimObj()->name(), c.kind);
        EXPECT_EQ(scriptOf(view->gameObject())->kind(), "T1011");
        // Facing is read from the sign of the figure's x scale: positive for team 0 on the left,
        // negative for team 1.
        EXPECT_EQ(view->GetAnimObj()->transform()->localScale().x > 0.0f, c.facesRight);
    }
    // Neither the stand-in of a missing template nor a kind without settings.
    EXPECT_FALSE(log.contains("has no hero template"));
    EXPECT_FALSE(log.contains("no settings for kind"));
}

TEST_F(FighterTemplates, AFightBuildsItsFightersFromTheirTemplatesAndTheirSkillsPlay) {
    DataHooks::table().prepareHeroModels = &FighterTemplate::registerAll;
    playback->RecTeam({member("A1", "T1009", 0), member("A2", "H1", 0)},
                      {member("B1", "MBS1005", 1)});
    ASSERT_TRUE(runUntil([&] { return playback->Objs.size() == 3; }));
    C_Hero* attacker = foughtAs("A1");
    ASSERT_NE(attacker, nullptr);
    ASSERT_NE(foughtAs("A2"), nullptr);
    ASSERT_NE(foughtAs("B1"), nullptr);
    EXPECT_EQ(scriptOf(attacker->gameObject())->kind(), "T1009");
    EXPECT_EQ(scriptOf(foughtAs("A2")->gameObject())->kind(), "T1011");  // H1 has no template
    EXPECT_EQ(scriptOf(foughtAs("B1")->gameObject())->kind(), "MBS1005");
    engine.step();
    ASSERT_TRUE(attacker->isAnim1());

    // T1009's first skill: a dash to 2.3 before its target, the hit, and back to its place.
    const float start = attacker->transform()->position().x;
    const float target = foughtAs("B1")->transform()->position().x;
    playback->targets = {PlayGame::ViewRef(foughtAs("B1"))};
    // One blow is outstanding. The wait below ends only when the skill has brought this to 0 and
    // the attacker is idle again, so a skill that never hits fails the test.
    playback->Beaten = 1;
    attacker->Play(engine::ParamValue(std::int32_t{3}), false, true, nullptr);
    float farthest = start;
    ASSERT_TRUE(runUntil([&] {
        // The attacker ends where it began, so its final position tells nothing of the dash; the
        // largest x seen on the way is kept instead. With a target at x 5 it would be 2.7.
        farthest = std::max(farthest, attacker->transform()->position().x);
        return playback->Beaten == 0 && attacker->isAnim1();
    }));
    EXPECT_NEAR(farthest, target - 2.3f, 1e-3f);
    // The local position is compared exactly: the way back must end on the fighter's own place,
    // not merely near it.
    EXPECT_EQ(attacker->transform()->localPosition(), engine::Vec3{});
}

}  // namespace
