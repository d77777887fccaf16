// A fighter's status effects: the hard effect and its freeze, soft effects by key, the
// clearing effects, the revive clearing, the immortal blink and the skill ban.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/A_HeroEffects.h"
#include "battle/C_Effect.h"
#include "battle/I_StatusBar.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "shell/C_TimeScaleSpineAnim.h"
#include "shell/GameManager.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"

namespace {

// Drives a fighter's effect queue against a recording status bar and a concrete fighter whose idle
// state and side the tests set by hand. The fixture puts the animation, speed and fighter
// components on one object and the bar on another, and run() queues requests and starts the
// routine that drains them. The tests then compare what the bar was told, which objects and keys
// the fighter holds, and whether the speed component is stopped. With an idle fighter many checks
// follow run() directly, so they rely on the drain doing its work inside start() without an engine
// step.
class RecordingBar : public engine::Behaviour, public I_StatusBar {
public:
    // Keeps the full history in order, so a renewal (remove, then add) can be told from a request
    // that did nothing, although both leave the same icons.
    std::vector<std::string> calls;
    std::vector<std::string> icons;  // shown now
    bool immortal = false;

    void AddEffect(const std::string& key) override {
        calls.push_back("add " + key);
        icons.push_back(key);
    }
    void RemoveEffect(const std::string& key) override {
        calls.push_back("remove " + key);
        std::erase(icons, key);
    }
    void RemoveAllEffect() override {
        calls.push_back("remove all");
        icons.clear();
    }
    // Kept out of both lists: an immortal fighter shows up in this flag, which is why SE025 can be
    // held while no icon is listed for it.
    void IMMORTAL(bool isPlay) override { immortal = isPlay; }
    engine::GameObject* statusParent() override { return gameObject(); }
};

// Answers the questions the base class asks of a fighter. The components are looked up on the
// fighter's own object at each call, so they must sit beside it, as SetUp arranges.
class TestFighter : public A_HeroEffects {
public:
    bool idle = true;
    bool right = false;
    engine::ObjRef<RecordingBar> bar;

protected:
    bool readyToFreeze() override { return idle; }
    bool onRightSide() const override { return right; }
    I_StatusBar* statusBar() override { return bar.get(); }
    C_TimeScaleSpineAnim* skeletonSpeed() override {
        return gameObject()->getComponent<C_TimeScaleSpineAnim>();
    }
    engine::SkeletonAnimation* skeleton() override {
        return gameObject()->getComponent<engine::SkeletonAnimation>();
    }
};

// Names the object after the template path it was made from, which lets hardObject() tell which
// template was chosen, including a fallback.
engine::GameObject* namedEffect(const engine::Template& source) {
    return engine::GameObject::create(std::string(source.path()));
}

class FighterEffects : public testing_support::EngineTest {
protected:
    void SetUp() override {
        manager = engine::GameObject::create("GameManager")->addComponent<GameManager>();
        manager->myTimeScale = 1.75f;
        // Keys outside this list have no template unless a test adds one. The fallback and
        // empty-entry tests depend on that, so registering SE003_2 or SE026_1 here would change
        // what they check.
        for (const char* path :
             {"Prefabs/HardEffect/SE001", "Prefabs/HardEffect/SE006", "Prefabs/SoftEffect/SE026"})
            engine::Templates::add(path, &namedEffect);
        engine::GameObject* model = engine::GameObject::create("Hero");
        model->addComponent<engine::SkeletonAnimation>();
        speed = model->addComponent<C_TimeScaleSpineAnim>();
        fighter = model->addComponent<TestFighter>();
        engine::GameObject* panel = engine::GameObject::create("Bar");
        bar = panel->addComponent<RecordingBar>();
        fighter->bar = bar;
    }

    static M_Prop change(bool apply, std::string id, std::string key = {}) {
        M_Prop prop;
        prop.apply = apply;
        // An empty key takes the id, so change(true, "SE003", "") asks for key SE003. This must
        // stay above the move on the next line, after which id can no longer be relied on.
        prop.rs_effect = key.empty() ? id : key;
        prop.id_effect = std::move(id);
        return prop;
    }
    // Queues the whole list before starting one drain, so the requests of a call are handled in
    // order by the same pass. It starts a routine even while another is draining, and an empty
    // list simply starts a drain over what is already queued.
    engine::RoutineHandle run(std::initializer_list<M_Prop> changes) {
        for (const M_Prop& prop : changes) fighter->PushChangeEffect(prop);
        return engine::scheduler().start(fighter->_ChangeEffect());
    }
    std::string hardObject() const {
        const engine::GameObject* object = fighter->heObj.get();
        return object ? object->name() : "";
    }
    // The tests compare whole vectors, so their expected lists depend on the iteration order of
    // effect_softs.
    std::vector<std::string> softKeys() const {
        std::vector<std::string> keys;
        for (const auto& [key, effect] : fighter->effect_softs) keys.push_back(key);
        return keys;
    }
    bool frozen() const { return speed->isStop; }

    GameManager* manager = nullptr;
    C_TimeScaleSpineAnim* speed = nullptr;
    TestFighter* fighter = nullptr;
    RecordingBar* bar = nullptr;
};

TEST_F(FighterEffects, AFreezeShowsAtOnceAndWaitsForIdleWithLaterRequestsJoiningTheDrain) {
    fighter->idle = false;
    const engine::RoutineHandle first = run({change(true, "SE006")});
    EXPECT_EQ(hardObject(), "Prefabs/HardEffect/SE006");
    EXPECT_FALSE(frozen());
    // The second routine starts while the first still waits for idle. SE009 must stay queued
    // behind the freeze, and both routines must finish once the fighter is idle.
    const engine::RoutineHandle second = run({change(true, "SE009")});
    engine.step(5);
    EXPECT_FALSE(frozen());
    EXPECT_TRUE(bar->calls.empty()) << "later changes wait with the freeze";
    EXPECT_TRUE(first.isRunning() && second.isRunning());

    fighter->idle = true;
    engine.step(3);
    EXPECT_TRUE(frozen());
    // The freeze itself leaves no entry here: hard effects are shown by their object, not by a bar
    // icon.
    EXPECT_EQ(bar->calls, std::vector<std::string>{"add SE009"});
    EXPECT_TRUE(fighter->propEffects.empty());
    EXPECT_FALSE(first.isRunning() || second.isRunning());
    EXPECT_FALSE(fighter->isDrainingEffects());
}

TEST_F(FighterEffects, AReviveDuringTheWaitLeavesTheFighterUnfrozen) {
    fighter->idle = false;
    run({change(true, "SE006")});
    // The revive drops the hard effect while its freeze is still pending. When the fighter turns
    // idle, the waiting drain must notice this, or it would stop a fighter that no longer holds
    // the effect.
    fighter->ReviveClearEffects();
    fighter->idle = true;
    engine.step(3);
    EXPECT_FALSE(frozen());
    EXPECT_TRUE(fighter->propEffects.empty());
}

TEST_F(FighterEffects, AKilledDrainLetsTheNextOneRun) {
    fighter->idle = false;
    // Killing the routine in mid-wait must release the draining mark, otherwise later drains would
    // keep joining one that no longer exists.
    run({change(true, "SE006")}).kill();
    EXPECT_FALSE(fighter->isDrainingEffects());
    fighter->idle = true;
    // No new request is given, so the freeze that follows comes from the SE006 request left behind
    // by the killed drain.
    run({});
    EXPECT_TRUE(frozen());
    EXPECT_TRUE(fighter->propEffects.empty());
}

TEST_F(FighterEffects, AStunOnAFrozenFighterUnfreezesItAndReplacesTheObject) {
    run({change(true, "SE006")});
    ASSERT_TRUE(frozen());
    // A second reference is needed because heObj moves on to the stun object. This one reads as
    // null once the frozen object is destroyed, which proves it was not merely replaced.
    const engine::ObjRef<engine::GameObject> frozenObject = fighter->heObj;
    run({change(true, "SE001")});
    EXPECT_FALSE(frozen());
    EXPECT_FALSE(frozenObject.get());
    EXPECT_EQ(hardObject(), "Prefabs/HardEffect/SE001");
    ASSERT_TRUE(fighter->effect_hard);
    EXPECT_EQ(fighter->effect_hard->key, "SE001");
}

TEST_F(FighterEffects, AMissingOrUnsafeHardTemplateFallsBackToTheStunOne) {
    // Three ways to miss: a variant without a template, a key with path parts that must not reach
    // the registered SE006, and an empty key, which change() turns into SE003, also without a
    // template.
    for (const char* key : {"SE003_2", "../SE006", ""}) {
        run({change(true, "SE003", key)});
        EXPECT_EQ(hardObject(), "Prefabs/HardEffect/SE001") << key;
    }
}

TEST_F(FighterEffects, RemovingAHardEffectUnfreezesAndDropsOnlyTheHeldOne) {
    testing_support::ScopedLogCapture log;
    run({change(false, "SE001")});
    EXPECT_TRUE(log.contains("no hard effect held"));

    run({change(true, "SE006"), change(false, "SE001")});
    EXPECT_FALSE(frozen()) << "the held NO effect unfreezes on any hard removal";
    EXPECT_EQ(hardObject(), "Prefabs/HardEffect/SE006");
    // The held effect has key SE006 and the removal carries SE006_3, yet it is dropped: a hard
    // removal does not need equal keys, unlike the soft effects below.
    run({change(false, "SE006", "SE006_3")});
    EXPECT_FALSE(fighter->effect_hard);
    EXPECT_EQ(hardObject(), "");
}

TEST_F(FighterEffects, SoftEffectsAreHeldByKeyAndRenewedWhenAppliedAgain) {
    // The second request renews SE016, giving a remove and an add. The third shares the id but has
    // its own key, so it is held beside the first instead of renewing it.
    run({change(true, "SE016"), change(true, "SE016"), change(true, "SE016", "SE016_2")});
    EXPECT_EQ(bar->calls,
              (std::vector<std::string>{"add SE016", "remove SE016", "add SE016", "add SE016_2"}));
    EXPECT_EQ(softKeys(), (std::vector<std::string>{"SE016", "SE016_2"}));

    testing_support::ScopedLogCapture log;
    run({change(false, "SE016", "SE016_2"), change(false, "SE016", "SE016_7")});
    EXPECT_EQ(softKeys(), std::vector<std::string>{"SE016"});
    EXPECT_EQ(bar->icons, std::vector<std::string>{"SE016"});
    EXPECT_TRUE(log.contains("SE016_7 removed but not held"));
}

TEST_F(FighterEffects, HeroSoftEffectsGetAnObjectOnThePanelOrAnEmptyEntry) {
    run({change(true, "SE026")});
    // Checked first because indexing a standard map with a missing key would itself insert an
    // empty entry and hide the difference.
    ASSERT_TRUE(fighter->seObjs.contains("SE026"));
    engine::GameObject* shown = fighter->seObjs["SE026"].get();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->transform()->parent(), bar->transform());

    // SE026_1 has no template, so the fighter keeps an entry with a null object and still holds
    // the effect by key.
    run({change(true, "SE026", "SE026_1")});
    ASSERT_TRUE(fighter->seObjs.contains("SE026_1"));
    EXPECT_FALSE(fighter->seObjs["SE026_1"].get());
    EXPECT_EQ(softKeys(), (std::vector<std::string>{"SE026", "SE026_1"}));

    run({change(false, "SE026")});
    EXPECT_FALSE(fighter->seObjs.contains("SE026"));
}

TEST_F(FighterEffects, CleanHarmfulKeepsProfitAndImmortalWhileCleanAllTakesEverything) {
    // SE051 comes last because requests are handled in order: it takes the silence SE009 and the
    // freeze SE006, and leaves SE014 and SE025.
    run({change(true, "SE009"), change(true, "SE014"), change(true, "SE025"), change(true, "SE006"),
         change(true, "SE051")});
    EXPECT_EQ(softKeys(), (std::vector<std::string>{"SE014", "SE025"}));
    EXPECT_EQ(bar->icons, std::vector<std::string>{"SE014"});
    EXPECT_FALSE(fighter->effect_hard);
    EXPECT_FALSE(frozen());
    EXPECT_TRUE(fighter->isImmortal);

    run({change(true, "SE050")});
    EXPECT_TRUE(softKeys().empty());
    EXPECT_TRUE(bar->icons.empty());
    EXPECT_FALSE(fighter->isImmortal);
    EXPECT_FALSE(bar->immortal);
    // Gives the blink routine frames in which to end and put the plain colour back.
    engine.step(2);
    EXPECT_EQ(fighter->gameObject()->getComponent<engine::SkeletonAnimation>()->color(),
              engine::SkeletonColor{});
}

TEST_F(FighterEffects, OtherIdsAndRemovedClearsDoNothing) {
    run({change(true, "SE009"), change(false, "SE050")});
    EXPECT_EQ(softKeys(), std::vector<std::string>{"SE009"});
    testing_support::ScopedLogCapture log;
    // The unknown id is logged and skipped, and SE014 behind it is still applied, so one bad
    // request does not block the queue.
    run({change(true, "SE777"), change(true, "SE014")});
    EXPECT_TRUE(log.contains("unknown effect SE777"));
    EXPECT_EQ(softKeys(), (std::vector<std::string>{"SE009", "SE014"}));
}

TEST_F(FighterEffects, TheImmortalBlinkAlternatesUntilRemoved) {
    const auto* model = fighter->gameObject()->getComponent<engine::SkeletonAnimation>();
    run({change(true, "SE025")});
    EXPECT_TRUE(bar->immortal);
    EXPECT_EQ(model->color(), fighter->colorImmortal);
    // Each phase lasts 8 frames of game time divided by the battle speed: under 5 frames.
    bool sawWhite = false, sawColour = false;
    // Two phases of 8 / 1.75, about 4.6 frames each, take about 9.2 frames, so 12 frames are
    // enough to see white and then the colour again. The colour counts only after white, since the
    // model starts out coloured.
    for (int frame = 0; frame < 12; ++frame) {
        engine.step();
        sawWhite |= model->color() == engine::SkeletonColor{};
        sawColour |= sawWhite && model->color() == fighter->colorImmortal;
    }
    EXPECT_TRUE(sawWhite && sawColour);
    run({change(false, "SE025")});
    EXPECT_FALSE(bar->immortal);
    // Six frames outlast a phase already under way when the effect was removed.
    engine.step(6);
    EXPECT_EQ(model->color(), engine::SkeletonColor{});
}

TEST_F(FighterEffects, AReviveClearsEveryEffectAndDeathOnlyHidesTheHardOne) {
    fighter->idle = true;
    run({change(true, "SE006"), change(true, "SE016"), change(true, "SE026"),
         change(true, "SE025")});
    // Hiding deactivates the object but keeps it held, so heObj can still be read, and the three
    // soft effects stay.
    fighter->HideHardEffect();
    EXPECT_FALSE(fighter->heObj->activeSelf());
    EXPECT_EQ(softKeys().size(), 3u);

    fighter->ReviveClearEffects();
    EXPECT_FALSE(frozen());
    EXPECT_FALSE(fighter->effect_hard);
    EXPECT_EQ(hardObject(), "");
    EXPECT_TRUE(softKeys().empty());
    EXPECT_TRUE(fighter->seObjs.empty());
    EXPECT_TRUE(bar->icons.empty());
    EXPECT_FALSE(bar->immortal);
    engine.step(6);
    EXPECT_EQ(fighter->gameObject()->getComponent<engine::SkeletonAnimation>()->color(),
              engine::SkeletonColor{});
}

TEST_F(FighterEffects, StunAndSilenceForbidTheSkillButVariantKeysDoNot) {
    EXPECT_FALSE(fighter->SkillForbiddenBy());
    // Both requests carry the banning ids, but their keys end in _2 and _1. The ban looks at the
    // key, so the skill stays allowed.
    run({change(true, "SE001", "SE001_2"), change(true, "SE009", "SE009_1")});
    EXPECT_FALSE(fighter->SkillForbiddenBy());
    run({change(true, "SE009")});
    EXPECT_EQ(fighter->SkillForbiddenBy(), "Soft effect: Silence");
    // Silence is still held here, so the answer also shows that a hard effect is reported ahead of
    // a soft one.
    run({change(true, "SE001")});
    EXPECT_EQ(fighter->SkillForbiddenBy(), "Hard effect: Stun");
}

TEST_F(FighterEffects, AHardEffectOnTheRightSideIsTurnedByItsEffectComponent) {
    engine::Templates::add("Prefabs/HardEffect/SE002", [](const engine::Template& source) {
        engine::GameObject* object = namedEffect(source);
        object->addComponent<C_Effect>()->isScale = true;
        return object;
    });
    for (const bool right : {false, true}) {
        fighter->right = right;
        // Goes past the queue and adds the effect directly. The side must be set beforehand, as
        // the turn is checked right after the object is made: x scale 1 on the left, -1 on the
        // right.
        fighter->AddHardEffect("SE002");
        ASSERT_EQ(hardObject(), "Prefabs/HardEffect/SE002");
        EXPECT_EQ(fighter->heObj->transform()->localScale().x, right ? -1.0f : 1.0f) << right;
    }
}

}  // namespace
