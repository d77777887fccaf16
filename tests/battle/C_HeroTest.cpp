// The fighter view: labels of queued changes and the clamped record, label pacing, death,
// fade and revive, the hit flash, taps and the hero skill, busy and deferred animations, the
// ultimate's screen effect, the dark-gate boss bar, shields and timed effect entries.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "BattleFixture.h"
#include "JoinPackets.h"
#include "LabelLog.h"
#include "battle/C_FX.h"
#include "battle/C_Hero.h"
#include "battle/FighterPanelTemplate.h"
#include "battle/FighterTemplate.h"
#include "battle/animations/C_HeroScript.h"
#include "battle/animations/FighterScriptSettings.h"
#include "data/C_Params.h"
#include "platform/anim/Animator.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Scheduler.h"
#include "platform/media/MediaContent.h"
#include "platform/ui/Text.h"
#include "platform/world/SpriteRenderer.h"
#include "shell/C_TextLerp.h"
#include "shell/TempNoti.h"
#include "shell/TutorialManage.h"
#include "support/LogCapture.h"

namespace {

using battle_test::BattleFixture;

const std::string kLabelHeal = FighterPanelTemplate::kHealLabel;
const std::string kLabelDame = FighterPanelTemplate::kDameLabel;
const std::string kLabelCrit = FighterPanelTemplate::kCritLabel;
const std::string kLabelMana = FighterPanelTemplate::kManaLabel;
const std::string kLabelAm = FighterPanelTemplate::kAmLabel;
const std::string kLabelDodge = FighterPanelTemplate::kDodgeLabel;

// Kind and text are compared together, so a right number on the wrong sort of label still fails.
struct Label {
    std::string kind;  // template path
    std::string text;
    bool operator==(const Label&) const = default;
};

// Lets a failed comparison print the labels in readable form; it sits in the same namespace as
// Label so that the test library finds it.
std::ostream& operator<<(std::ostream& out, const Label& label) {
    return out << label.kind << " \"" << label.text << '"';
}

// Builds fighters from their real templates on top of the battle fixture. Tests queue changes with
// the PushChange methods, apply them with the matching Change methods or _Beaten, then step the
// engine and read the record, the panel and the label log.
class FighterActor : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        // The fighters are the shipped kinds' own templates.
        engine::media::setContentFolder(QUORLITH_SOURCE_DIR "/content");
        FighterScriptSettings::reset();
        FighterTemplate::registerAll();
        for (const char* path : {"Prefabs/HardEffect/SE001", "Prefabs/HardEffect/SE002"})
            engine::Templates::add(path, [](const engine::Template& source) {
                // An empty object named after its path is enough, since the tests only look at
                // whether it exists and is active.
                return engine::GameObject::create(std::string(source.path()));
            });
        screen.boardShown = true;
    }
    void TearDown() override {
        // These hooks are static and tests install lambdas that refer to their own local
        // variables, so they are cleared before the next test can call them.
        C_Hero::ultimateScreenEffect = nullptr;
        C_Hero::createFx = nullptr;
        BattleFixture::TearDown();
        FighterScriptSettings::reset();
        engine::media::setContentFolder("content");
    }

    /// A fighter of `kind` built by its template under `parent` (none: a display model).
    static C_Hero* build(std::string_view kind, engine::Transform* parent = nullptr) {
        // A kind without a template gives a failed expectation and a null result instead of a
        // crash here.
        engine::GameObject* object = engine::Instantiate(
            std::string(FighterTemplate::kFolder) + "/" + std::string(kind), parent);
        C_Hero* view = object ? object->getComponent<C_Hero>() : nullptr;
        EXPECT_NE(view, nullptr) << kind << " has no fighter template";
        if (view) battle_test::LabelLog::of(*view->UIHero.get());  // watches from the start
        return view;
    }

    /// A fighter of `kind` in the fight on the player's side (or `team`), registered under
    /// its id.
    C_Hero* fighter(const std::string& id, std::int32_t team = 0, std::string_view kind = kMelee) {
        // Fighters are spread over five anchors by one counter shared by both sides, so a sixth
        // fighter goes back to the first index.
        engine::GameObject* anchor =
            (team == 0 ? playback->posL : playback->posR)[slot_++ % 5].get();
        C_Hero* view = build(kind, anchor->transform());
        M_Character record;
        record.actor_id = id;
        record.team = team;
        // Maxima of 100 make a bar fraction easy to read: 40 health shows as 0.4. Skill has a
        // maximum of 5 instead.
        record.max_hp = record.current_hp = 100;
        record.max_ep = 100;
        record.max_am = 100;
        record.max_skill = 5;
        view->SetCharater(record, true, true);
        // The view is registered before the step, so playback can already look it up by id when
        // the fighter starts.
        playback->Objs[id] = PlayGame::ViewRef(view);
        engine.step();  // started
        return view;
    }

    // The log keeps adding labels as they appear, so tests can wait for the list to reach a size
    // or compare its whole order.
    static std::vector<Label> labels(C_Hero* view) {
        std::vector<Label> shown;
        for (const auto& label : battle_test::LabelLog::of(*view->UIHero.get()).shown())
            shown.push_back({label.kind, label.text});
        return shown;
    }

    // The sign of the change decides between heal and damage; healFlag matters for a change of 0,
    // where there is no sign. So health(-30, true) is a critical hit although healFlag stays true.
    static M_Prop health(std::int32_t delta, bool critical = false, bool healFlag = true) {
        M_Prop prop;
        prop.par7d0 = delta;
        prop.par7d1 = critical;
        prop.par7d2 = healFlag;
        return prop;
    }
    static M_Prop energy(std::int32_t delta) {
        M_Prop prop;
        prop.par8d0 = delta;
        return prop;
    }
    // The value is signed: 40 adds armor and -5 takes some away, while 0 is not "no change" but
    // empties the armor.
    static M_Prop armor(std::int32_t value, std::string giver = {}) {
        M_Prop prop;
        prop.par11d0 = value;
        prop.par11d1 = std::move(giver);
        return prop;
    }
    static M_Prop effect(std::string id, std::string key = {}) {
        M_Prop prop;
        prop.apply = true;
        // The key is filled before the id is moved away; in the other order the fallback would
        // read a moved-from string.
        prop.rs_effect = key.empty() ? id : key;
        prop.id_effect = std::move(id);
        return prop;
    }
    static C_HeroScript* script(C_Hero* view) {
        return view->gameObject()->getComponent<C_HeroScript>();
    }
    /// The model's states from now on, in the order they are entered.
    static std::shared_ptr<std::vector<std::string>> statesOf(C_Hero* view) {
        // The listener holds its own share of the list, so it can go on recording even if the
        // caller has let go of it.
        auto states = std::make_shared<std::vector<std::string>>();
        view->anim->onStateEnter.add(
            [states](std::string_view state) { states->emplace_back(state); });
        return states;
    }
    static float fillPhase(const C_Hero* view) {
        // The fallback of -1 tells a fighter that was never flashed from one whose flash has
        // ended, which reads 0.
        return view->mr->propertyBlock().getFloat("_FillPhase", -1.0f);
    }
    TempNoti* lastToast() const {
        TempNoti* found = nullptr;
        // Toasts are children of the manager, and the last one found wins, so comparing this
        // pointer before and after a tap shows whether a new toast appeared.
        for (engine::Transform* child : manager->transform()->children())
            if (auto* toast = child->gameObject()->getComponent<TempNoti>()) found = toast;
        return found;
    }
    /// Frames until `done`, the game time it took (negative when it never held).
    template <class Done>
    double secondsUntil(Done done, double limit = 5.0) {
        const double from = engine::Time::time();
        // The -1 on a timeout lies outside the ranges that callers expect, so a condition that
        // never holds fails their check without an extra assertion.
        return runUntil(done, limit) ? engine::Time::time() - from : -1.0;
    }

    // Events are only seen at frame ends, so timing checks allow one or two of these.
    static constexpr double kFrame = 0.02;
    // A melee kind that dashes to its target, and a kind that shields its team.
    static constexpr std::string_view kMelee = "T1009";
    static constexpr std::string_view kTank = "T1001";
    static constexpr std::string_view kMonster = "M1000";
    // Durations in game seconds are divided by this to get engine time: 1 game second lasts about
    // 0.571 and 0.6 about 0.343.
    static constexpr float kSpeed = 1.75f;

private:
    std::size_t slot_ = 0;
};

// Covers which label each change gives, or that it gives none. Changes are queued with a
// PushChange call and shown by the matching Change call, except energy, which ChangeEp applies
// directly.
TEST_F(FighterActor, EachChangeShowsItsLabelAsTheServerSentIt) {
    struct Case {
        const char* what;
        std::function<void(C_Hero&)> act;
        std::vector<Label> expected;
    };
    const Case cases[] = {
        {"a heal of 0 with the flag omitted",
         [](C_Hero& view) {
             // A change of 0 has no sign, so the flag decides: with the default it counts as a
             // heal and shows "+ 0".
             view.PushChangeHp(health(0));
             view.ChangeHp();
         },
         {{kLabelHeal, "+ 0"}}},
        {"damage of 0 sent with the flag false",
         [](C_Hero& view) {
             // The same 0 with the flag false is damage and shows "- 0" under the damage label.
             view.PushChangeHp(health(0, false, false));
             view.ChangeHp();
         },
         {{kLabelDame, "- 0"}}},
        {"a critical hit",
         [](C_Hero& view) {
             view.PushChangeHp(health(-30, true));
             view.ChangeHp();
         },
         {{kLabelCrit, "- 30"}}},
        {"an energy gain on a full bar",
         [](C_Hero& view) {
             // With the bar already full the gain changes nothing, so no label is expected.
             view.record.current_ep = view.record.max_ep;
             view.ChangeEp(10);
         },
         {}},
        {"an energy loss", [](C_Hero& view) { view.ChangeEp(-5); }, {{kLabelMana, "- 5"}}},
        {"armor set to 0",
         [](C_Hero& view) {
             // The 40 gives the 0 something to clear, which shows that emptying the armor is
             // silent.
             view.record.current_am = 40;
             view.PushChangeAm(armor(0));
             view.ChangeAm();
         },
         {}},
        {"a positive armor",
         [](C_Hero& view) {
             view.PushChangeAm(armor(40));
             view.ChangeAm();
         },
         {{kLabelAm, "40"}}},
        {"a dodge on a dead fighter",
         [](C_Hero& view) {
             // isHit false makes the blow a dodge. Its label carries no text, and it appears
             // although the fighter is dead.
             view.isDie = true;
             view.isHit = false;
             view._Beaten(false, false);
         },
         {{kLabelDodge, ""}}},
    };
    int made = 0;
    for (const Case& c : cases) {
        // Each case gets its own fighter, so its log holds just the labels of that case.
        C_Hero* view = fighter("F" + std::to_string(made++));
        c.act(*view);
        engine.step();
        EXPECT_EQ(labels(view), c.expected) << c.what;
    }
}

// The dodge must show in neither the animation nor the material, and armor sent as 0 must empty
// both the record and the bar.
TEST_F(FighterActor, ADodgeOnADeadFighterPlaysNoHitAndArmorToZeroClearsIt) {
    C_Hero* dead = fighter("A1");
    dead->isDie = true;
    dead->isHit = false;
    dead->_Beaten(false, false);
    C_Hero* armored = fighter("A2");
    armored->record.current_am = 40;
    armored->PushChangeAm(armor(0));
    armored->ChangeAm();
    // Several frames give a wrongly started hit reaction time to show itself before the checks.
    engine.step(3);
    // "animation7" is the hit reaction, as the flash test also relies on.
    EXPECT_NE(dead->anim->currentStateName(), "animation7");
    EXPECT_EQ(fillPhase(dead), -1.0f) << "no hit flash";
    EXPECT_EQ(armored->record.current_am, 0);
    EXPECT_EQ(armored->UIHero->am, 0.0f);
}

TEST_F(FighterActor, RecordsStayWithinTheirRangesWhileLabelsKeepTheSentChange) {
    C_Hero* view = fighter("A1");
    // Member pointers let one loop queue different changes and read different record fields.
    struct Step {
        const char* what;
        M_Prop change;
        void (C_Hero::*push)(const M_Prop&);
        std::int32_t expected;
        std::int32_t M_Character::*field;
    };
    M_Prop skillUp, skillDown;
    skillUp.par12d0 = 9;
    skillDown.par12d0 = -20;
    // The steps share one fighter and build on each other, so their order matters. Overheal stays
    // at 100, then -500 stops at 0; armor goes from 100 to 0 in the same way, and skill reaches 5
    // from +9 and then 0 from -20.
    const Step steps[] = {
        {"overheal", health(50), &C_Hero::PushChangeHp, 100, &M_Character::current_hp},
        {"overkill", health(-500), &C_Hero::PushChangeHp, 0, &M_Character::current_hp},
        {"armor over its maximum", armor(500), &C_Hero::PushChangeAm, 100,
         &M_Character::current_am},
        {"armor loss below 0", armor(-300), &C_Hero::PushChangeAm, 0, &M_Character::current_am},
        {"skill over its maximum", skillUp, &C_Hero::PushChangeSkill, 5,
         &M_Character::current_skill},
        {"skill below 0", skillDown, &C_Hero::PushChangeSkill, 0, &M_Character::current_skill},
    };
    for (const Step& step : steps) {
        (view->*step.push)(step.change);
        // All three are applied in each step, though only one has something queued; the other two
        // must leave their values within range.
        view->ChangeHp();
        view->ChangeAm();
        view->ChangeSkill();
        EXPECT_EQ(view->record.*step.field, step.expected) << step.what;
        // Bar targets are fractions, so they must stay between 0 and 1 even when the sent change
        // goes far beyond the maximum.
        for (const float target : {view->UIHero->hp, view->UIHero->am, view->UIHero->skill})
            EXPECT_TRUE(target >= 0.0f && target <= 1.0f) << step.what << ": " << target;
    }
    // Some labels are held back by the pacing, so the log is read only after they have had time to
    // come out.
    engine.runFor(3.0);
    const std::vector<Label> shown = labels(view);
    // The labels carry what was sent: the overkill reads "- 500" although the fighter had just 100
    // to lose.
    for (const Label& sent : {Label{kLabelHeal, "+ 50"}, Label{kLabelDame, "- 500"},
                              Label{kLabelAm, "500"}, Label{kLabelAm, "- 300"}})
        EXPECT_NE(std::find(shown.begin(), shown.end(), sent), shown.end()) << sent;
}

// Damage labels, critical ones included, wait for each other, while a heal passes them. The first
// part measures the gaps and the second checks the mix.
TEST_F(FighterActor, DamageLabelsComeOutOnePerGameSecondWhileAHealShowsAtOnce) {
    C_Hero* view = fighter("A1");
    for (int i = 0; i < 5; ++i) view->PushChangeHp(health(-1));
    view->ChangeHp();
    std::vector<double> times;
    const double from = engine::Time::time();
    std::size_t seen = 0;
    // The log is polled every frame and each new label gets the time of that frame. Two labels in
    // one frame would get equal times and fail the gap check.
    runUntil([&] {
        const std::size_t now = labels(view).size();
        for (; seen < now; ++seen) times.push_back(engine::Time::time() - from);
        return seen == 5;
    });
    ASSERT_EQ(times.size(), 5u);
    // At speed 1.75 one game second between labels is about 0.571 engine seconds, give or take a
    // frame.
    for (std::size_t i = 1; i < times.size(); ++i)
        EXPECT_NEAR(times[i] - times[i - 1], 1.0 / kSpeed, kFrame + 1e-6) << "label " << i;

    C_Hero* other = fighter("A2");
    // All three are queued before one ChangeHp call, so the order in the log comes from the pacing
    // and not from when they were sent.
    other->PushChangeHp(health(-10));
    other->PushChangeHp(health(-20, true));
    other->PushChangeHp(health(15));
    other->ChangeHp();
    engine.step();
    EXPECT_EQ(labels(other), (std::vector<Label>{{kLabelDame, "- 10"}, {kLabelHeal, "+ 15"}}))
        << "the critical hit waits for the held damage label; the heal does not";
    // The step above has already used up part of the wait, hence the lower bound of 0.571 less two
    // frames. A label that never came gives -1 and fails as well.
    EXPECT_GT(secondsUntil([&] { return labels(other).size() == 3; }), 1.0 / kSpeed - 2 * kFrame);
    EXPECT_EQ(labels(other).back(), (Label{kLabelCrit, "- 20"}));
}

// The hit that kills sets both isHit and isDie, so this covers which reaction wins and then the
// timing of what follows: panel hidden, fade, object switched off.
TEST_F(FighterActor, DyingInItsOwnHitReactionPlaysDeathThenHidesThePanelAndFadesOut) {
    C_Hero* view = fighter("A1");
    view->PushChangeEffect(effect("SE001"));
    // _ChangeEffect is a routine, so it needs the scheduler. The object is read straight after the
    // start, without a frame in between.
    engine::scheduler().start(view->_ChangeEffect());
    // The object is remembered here so that it can still be checked once the fighter has died.
    engine::GameObject* const held = view->heObj.get();
    ASSERT_NE(held, nullptr);
    view->isHit = true;
    view->isDie = true;
    view->PushChangeHp(health(-100));
    view->_Beaten(false, false);
    std::vector<std::string> entered;
    // The listener is added after _Beaten and before the step, so the first entry is the state
    // that the step chose.
    view->anim->onStateEnter.add([&](std::string_view state) { entered.emplace_back(state); });
    engine.step();
    ASSERT_FALSE(entered.empty());
    EXPECT_EQ(entered.front(), "animation6") << "death is served before the hit of the same step";
    const double deathAt = engine::Time::time();
    EXPECT_FALSE(held->activeSelf()) << "the hard effect's object hides at death";

    ASSERT_TRUE(runUntil([&] { return !view->UIHero->gameObject()->activeSelf(); }));
    // 0.6 game seconds are about 0.343 engine seconds after the death began.
    EXPECT_NEAR(engine::Time::time() - deathAt, 0.6 / kSpeed, kFrame + 1e-6) << "panel hidden";
    // The fade is found by the first drop in alpha, so its start and length are measured
    // separately.
    runUntil([&] { return view->sa->color().a < 1.0f; });
    const double fadeStart = engine::Time::time() - deathAt;
    EXPECT_NEAR(fadeStart, 0.6 / kSpeed, 2 * kFrame + 1e-6);
    runUntil([&] { return !view->gameObject()->activeSelf(); });
    // The fade lasts one game second, about 0.571 engine seconds, and ends with the object
    // switched off.
    EXPECT_NEAR(engine::Time::time() - deathAt - fadeStart, 1.0 / kSpeed, 2 * kFrame + 1e-6);
    EXPECT_EQ(view->sa->color(), engine::SkeletonColor{}) << "left opaque for a later revive";
    EXPECT_TRUE(view->IsPlay()) << "a faded-out fighter is ready for the next action";
}

// A revival has to undo death, the running fade, the effects and the pending buff count together;
// a leftover fade would hide the living fighter again.
TEST_F(FighterActor, ARevivalDuringTheFadeShowsTheFighterAgainOpaqueWithNoEffects) {
    C_Hero* view = fighter("A1");
    view->PushChangeEffect(effect("SE001"));
    view->PushChangeEffect(effect("SE026"));
    engine::scheduler().start(view->_ChangeEffect());
    // Checked as filled first, so that finding it empty after the revival proves it was cleared.
    ASSERT_TRUE(view->effect_hard.has_value());
    view->isDie = true;
    view->Play(engine::ParamValue(std::int32_t{6}), false, true, nullptr);
    // Waiting for an alpha below 0.8 puts the revival in the middle of the fade, before the object
    // is switched off.
    runUntil([&] { return view->sa->color().a < 0.8f; });
    ASSERT_TRUE(view->gameObject()->activeSelf()) << "still fading";
    M_Prop back;
    // 40 is the health the fighter comes back with: it becomes the record value, a bar of 0.4 and
    // a "+ 40" heal label.
    back.par10d0 = 40;
    view->Return(back);
    // One buff is still to land. _Beaten with true as its first argument applies the revival and
    // has to bring this count back to 0.
    playback->Buffed = 1;
    view->_Beaten(true, false);
    engine.step(3);
    EXPECT_TRUE(view->gameObject()->activeSelf());
    EXPECT_EQ(view->sa->color(), engine::SkeletonColor{});
    EXPECT_FALSE(view->isDie);
    EXPECT_FALSE(view->isReturn);
    EXPECT_EQ(view->record.current_hp, 40);
    EXPECT_FLOAT_EQ(view->UIHero->hp, 0.4f);
    EXPECT_FALSE(view->effect_hard.has_value());
    EXPECT_TRUE(view->effect_softs.empty());
    EXPECT_EQ(view->heObj.get(), nullptr);
    EXPECT_EQ(playback->Buffed, 0);
    EXPECT_EQ(labels(view).back(), (Label{kLabelHeal, "+ 40"}));
    // Two seconds are well beyond the 0.571 that a full fade takes, so a fade still running would
    // have hidden the fighter by now.
    engine.runFor(2.0);
    EXPECT_TRUE(view->gameObject()->activeSelf()) << "the ended fade does not hide it later";
}

// Samples the fill once per frame over 30 frames, then checks the plateau, the descent and the end
// in the recorded list.
TEST_F(FighterActor, TheHitFlashFillsWhiteThenFadesBackToNoFill) {
    C_Hero* view = fighter("A1");
    view->Play(engine::ParamValue(std::int32_t{7}), false, true, nullptr);
    std::vector<float> phases;
    for (int frame = 0; frame < 30; ++frame) {
        engine.step();
        if (frame == 0) {
            EXPECT_EQ(view->anim->currentStateName(), "animation7");
        }
        phases.push_back(fillPhase(view));
    }
    EXPECT_EQ(view->mr->propertyBlock().getColor("_FillColor"), engine::Color::white());
    const auto firstFill = std::find(phases.begin(), phases.end(), 1.0f);
    ASSERT_NE(firstFill, phases.end());
    // Six frames of 0.02 seconds at full white are 0.12 engine seconds, or 0.21 game seconds at
    // speed 1.75.
    EXPECT_EQ(std::count(phases.begin(), phases.end(), 1.0f), 6) << "full white for a while";
    const auto last = std::find(firstFill, phases.end(), 0.0f);
    ASSERT_NE(last, phases.end()) << "the fill clears";
    // The fall starts right after the six white frames and runs to the first 0; within it no
    // sample may be higher than the one before.
    const auto falling = firstFill + 6;
    EXPECT_TRUE(std::is_sorted(falling, last, std::greater<>())) << "fades back steadily";
    // The last value before clearing is 0.3, so the fill does not slide all the way down but drops
    // from there to 0.
    EXPECT_NEAR(*(last - 1), 0.3f, 1e-5f);
}

// A tap either asks for the skill or selects the fighter as a target, never both in these cases; a
// toast is added only when a hard effect is the reason for the refusal.
TEST_F(FighterActor, TappingAnOwnHeroRequestsItsSkillUnlessAnEffectOrTheBoardForbidsIt) {
    struct Case {
        const char* what;
        const char* hardKey;  // "" for none
        bool boardPlaying;
        std::int32_t team;
        bool skill;
        bool toast;
        bool target;
    };
    // SE001 and SE002_1 are both hard effects on a fighter with full energy, yet only the first
    // blocks the skill. A resolving board or a fighter of the other side gives no toast, just the
    // target.
    const Case cases[] = {
        {"full energy, nothing in the way", "", false, 0, true, false, false},
        {"a forbidding hard effect", "SE001", false, 0, false, true, true},
        {"a hard effect with a variant suffix", "SE002_1", false, 0, true, false, false},
        {"the board resolving a move", "", true, 0, false, false, true},
        {"a fighter of the other side", "", false, 1, false, false, true},
    };
    int made = 0;
    for (const Case& c : cases) {
        const std::string id = "T" + std::to_string(made++);
        C_Hero* view = fighter(id, c.team);
        if (*c.hardKey) {
            const std::string key = c.hardKey;
            // The first five characters are the effect's id and the whole text its key, so
            // "SE002_1" is sent as id "SE002" with key "SE002_1".
            view->PushChangeEffect(effect(key.substr(0, 5), key));
            engine::scheduler().start(view->_ChangeEffect());
        }
        // Energy is filled for every case, so a refused skill is never due to a lack of it.
        view->ChangeEp(view->record.max_ep);
        screen.boardShown = true;
        FightingHooks::boardPlaying = [&c] { return c.boardPlaying; };
        // Status and targets are reset so that a result from the previous tap cannot pass for this
        // one; "null" as text stands for no target.
        playback->status.clear();
        playback->targetTeamId = playback->targetEnemyId = "null";
        // Auto play asks before the tap, because a successful tap takes away the full bar that the
        // answer needs.
        EXPECT_EQ(view->isRequestHeroSkill(), c.skill && c.team == 0) << c.what << ": auto play";
        TempNoti* toastBefore = lastToast();
        view->OnClick();
        const bool askedSkill = playback->status == "Request hero skill " + id;
        EXPECT_EQ(askedSkill, c.skill) << c.what;
        // Asking for the skill clears the flag at once, while a refusal leaves the energy
        // available.
        EXPECT_EQ(view->isFullMana, !c.skill) << c.what;
        EXPECT_EQ(lastToast() != toastBefore, c.toast) << c.what;
        if (c.toast) {
            EXPECT_EQ(lastToast()->tempNotiText,
                      "Hard effect: " + C_Params::Effect.at("SE001").name);
        }
        // Tapping an own fighter sets the team target, tapping one of the other side sets the
        // enemy target.
        const std::string& target = c.team == 0 ? playback->targetTeamId : playback->targetEnemyId;
        EXPECT_EQ(target == id, c.target) << c.what;
    }
}

// In these tutorial steps a tap moves the tutorial on by one, but whether it also asks for the
// skill and where the hand goes depends on the fight and the step.
TEST_F(FighterActor, TapsDuringTheBattleTutorialsPointTheHandAndAdvanceTheStep) {
    engine::Templates::add(
        "Tut/Hand", [](const engine::Template&) { return engine::GameObject::create("hand"); });
    auto* tutorial = engine::GameObject::create("Tutorial")->addComponent<TutorialManage>();
    tutorial->HandTutorial = "Tut/Hand";
    battle_test::ScriptedSage* sage = addPlayerSage();
    // These ids stand for the first and fourth hero, whose skill buttons the hand is expected to
    // point at, whichever fighter was tapped.
    C_Hero* first = fighter("0");
    C_Hero* fourth = fighter("3");
    struct Case {
        const char* what;
        std::int32_t fight, step;
        bool fullEnergy;
        engine::GameObject* handOn;  // null: no hand
        bool skill;
    };
    // Fight 6, step 2 has full energy and still expects no skill: there the tutorial wants the
    // sage's skill instead.
    const Case cases[] = {
        {"fight 9, step 4: the skill", 9, 4, true, nullptr, true},
        {"fight 9, step 3: the hand on the first hero's skill button", 9, 3, false,
         first->GetPosSkill(), false},
        {"fight 6, step 2: no skill, the hand on the sage's skill", 6, 2, true, sage->gameObject(),
         false},
        {"fight 6, step 5: the hand on the fourth hero's skill button", 6, 5, false,
         fourth->GetPosSkill(), false},
    };
    for (const Case& c : cases) {
        FightingHooks::tutorialFight = [&c] { return c.fight; };
        tutorial->currentIndex = c.step;
        // Removes the hand left by the previous case, so a case that expects none cannot find an
        // old one.
        tutorial->Hand_Hide();
        // Step and fight together make a different id for each case, such as "T49" for fight 9,
        // step 4.
        C_Hero* tapped = fighter("T" + std::to_string(c.step) + std::to_string(c.fight));
        if (c.fullEnergy) tapped->ChangeEp(tapped->record.max_ep);
        playback->status.clear();
        tapped->OnClick();
        EXPECT_EQ(tutorial->currentIndex, c.step + 1) << c.what;
        EXPECT_EQ(playback->status == "Request hero skill " + tapped->record.actor_id, c.skill)
            << c.what;
        // The hand is identified by its parent, and a missing hand counts as null, which matches
        // the case that expects none.
        const engine::GameObject* hand = tutorial->hand_tut.get();
        EXPECT_EQ(hand ? hand->transform()->parent()->gameObject() : nullptr, c.handOn) << c.what;
    }
}

// The charge of 4 stays in place when the animation starts and drops to 0 about 1.14 engine
// seconds later, in the record and on the bar.
TEST_F(FighterActor, ASkillAnimationEmptiesTheSkillChargeTwoGameSecondsLater) {
    C_Hero* view = fighter("A1");
    view->ChangeSkill(4);
    view->Play(engine::ParamValue(std::int32_t{3}), false, true, nullptr);
    const double emptied = secondsUntil([&] { return view->record.current_skill == 0; });
    EXPECT_NEAR(emptied, 2.0 / kSpeed, kFrame + 1e-6);
    EXPECT_EQ(view->UIHero->skill, 0.0f);
}

// Both fighters are given energy before the tap, so it is their state that blocks it and not an
// empty bar.
TEST_F(FighterActor, TapsDoNothingOnADeadFighterOrADisplayModel) {
    C_Hero* dead = fighter("A1");
    dead->isDie = true;
    C_Hero* shown = build(kMelee);
    M_Character record;
    record.actor_id = "S1";
    // A full bar of 10 makes this model look ready to act, although it is set up outside a fight.
    record.max_ep = record.current_ep = 10;
    shown->SetCharater(record, false, false);
    engine.step();
    for (C_Hero* view : {dead, shown}) {
        view->ChangeEp(100);
        view->OnClick();
        EXPECT_EQ(playback->targetTeamId, "null");
        EXPECT_EQ(playback->status.find("Request hero skill"), std::string::npos);
    }
    // The bar counts as full and the request is still refused, so code that asks for skills must
    // not rely on isFullMana alone.
    EXPECT_TRUE(shown->isFullMana);
    EXPECT_FALSE(shown->isRequestHeroSkill());
}

// While an animation runs, a second skill is forgotten but a death is remembered, since a lost
// death would leave a dead fighter standing.
TEST_F(FighterActor, ASkillWhileBusyIsDroppedAndDeathWaitsUntilTheFighterIsIdle) {
    C_Hero* actor = fighter("A1");
    C_Hero* target = fighter("B1", 1);
    // The skill needs a target here, so that its hit can be counted at the end.
    playback->targets = {PlayGame::ViewRef(target)};
    const auto states = statesOf(actor);
    const auto targetStates = statesOf(target);
    actor->Play(engine::ParamValue(std::int32_t{3}), false, true, nullptr);
    engine.step();
    // Confirms that the fighter has left its idle state; otherwise the next two calls would not
    // test the busy case.
    ASSERT_FALSE(actor->isAnim1());
    const testing_support::ScopedLogCapture log;
    actor->Play(engine::ParamValue(std::int32_t{4}), false, true, nullptr);
    actor->Play(engine::ParamValue(std::int32_t{6}), false, true, nullptr);
    EXPECT_FALSE(actor->isAnim4);
    // Neither call sets its flag now, so the difference only shows later: animation6 is reached
    // and animation4 never is.
    EXPECT_FALSE(actor->isAnim6) << "deferred, not set";
    ASSERT_TRUE(runUntil([&] { return actor->anim->currentStateName() == "animation6"; }));
    ASSERT_FALSE(states->empty());
    EXPECT_EQ(states->front(), "animation3");
    EXPECT_EQ(std::count(states->begin(), states->end(), "animation4"), 0)
        << "the dropped skill is never played";
    // Exactly one hit reaction shows that the interrupting calls neither cancelled the running
    // skill nor made it land twice.
    EXPECT_EQ(std::count(targetStates->begin(), targetStates->end(), "animation7"), 1)
        << "the skill landed on its target";
}

// A display model goes straight to the ultimate's animation, while a fighter in a fight waits for
// the screen effect to end and then lets the script of its kind play it.
TEST_F(FighterActor, TheUltimateRunsItsScreenEffectOnlyInAFightWithATarget) {
    int screenEffects = 0;
    C_Hero::ultimateScreenEffect = [&screenEffects](const M_Character&) -> engine::Routine {
        ++screenEffects;
        // The count rises when the hook is called; the waiting is done by an inner coroutine. It
        // takes the frame count as a parameter, because a coroutine keeps its parameters but not
        // the captures of a temporary lambda.
        return [](int frames) -> engine::Routine {
            for (int i = 0; i < frames; ++i) co_await engine::NextFrame();
        }(5);
    };
    C_Hero* shown = build(kMelee);
    shown->SetCharater(M_Character{}, false, false);
    engine.step();
    shown->Play(engine::ParamValue(std::int32_t{5}), false, true, nullptr);
    engine.step();
    EXPECT_EQ(shown->anim->currentStateName(), "animation5") << "at once outside a fight";
    EXPECT_EQ(screenEffects, 0);
    // IsPlay is true when the script is ready for something new, so true here means that it was
    // never started.
    EXPECT_TRUE(script(shown)->IsPlay()) << "a display model runs no skill script";

    C_Hero* actor = fighter("A1");
    playback->targets = {PlayGame::ViewRef(fighter("B1", 1))};
    actor->Play(engine::ParamValue(std::int32_t{5}), false, true, nullptr);
    // Three frames are fewer than the five of the screen effect, so the fighter must still be
    // idle; the four further ones below go past its end.
    engine.step(3);
    EXPECT_EQ(screenEffects, 1);
    EXPECT_EQ(actor->anim->currentStateName(), "animation1") << "waits for the screen effect";
    engine.step(4);
    EXPECT_EQ(actor->anim->currentStateName(), "animation5");
    EXPECT_FALSE(script(actor)->IsPlay()) << "the kind's script plays the ultimate";
}

// For this boss the bar no longer follows the record: health drops to 58, the bar stays at 1, and
// the damage is added up in the playback total.
TEST_F(FighterActor, ADarkRealmBossKeepsAFullBarWhileItsDamageIsCounted) {
    // The battle type and the gate are both set before the boss is built.
    manager->typeBattle = static_cast<std::int32_t>(C_Enum::ETeamType::DARK_GATE);
    manager->id_DG = C_Enum::ID_DarkGate::DarkRealm;
    engine::GameObject* counter = engine::GameObject::create<engine::RectTransform>("total");
    auto* counting = counter->addComponent<C_TextLerp>();
    counting->txt = counter->addComponent<engine::Text>();
    playback->txtTotalDamage = counting;
    C_Hero* boss = fighter("B1", 1);
    boss->record.mode = C_Enum::HeroMode::BossDR;
    boss->PushChangeHp(health(-30));
    boss->PushChangeHp(health(-12));
    boss->ChangeHp();
    // 100 less 30 and 12 leaves 58, and the same two hits make up the total of 42.
    EXPECT_EQ(boss->record.current_hp, 58);
    EXPECT_EQ(boss->UIHero->hp, 1.0f);
    EXPECT_EQ(playback->totalDamage, 42);
}

// A hit on a protected fighter involves two views: the one that was hit shows the shield effect,
// and its tank reacts and applies the changes waiting on the tank itself.
TEST_F(FighterActor, AHitOnAShieldedFighterShowsTheShieldAndStartsTheTanksReaction) {
    C_Hero* shielded = fighter("A1");
    C_Hero* tank = fighter("A2", 0, kTank);
    // The shield is stored in playback under the tank's own id, which is where the entry in
    // tankeds leads from the protected fighter.
    tank->Tanked();
    const engine::GameObject* shield = playback->shields["A2"].get();
    ASSERT_NE(shield, nullptr) << "the tank kind's script stores its shield";
    EXPECT_EQ(shield->transform()->parent(), tank->transform());
    playback->tankeds["A1"] = "A2";
    std::vector<std::string> spawnedUnder;
    // Records the parent of each effect in order, so the test can tell the protected fighter's
    // effect from the tank's.
    C_Hero::createFx = [&](engine::GameObject&, engine::Transform& parent) {
        spawnedUnder.push_back(parent.gameObject()->name());
    };
    // The -5 is only queued. Nothing here applies it, so 20 falling to 15 has to come from the
    // tank's reaction.
    tank->PushChangeAm(armor(-5));
    tank->record.current_am = 20;
    // One hit is outstanding. If the tank's reaction counted as a hit too, the count would end
    // below 0.
    playback->Beaten = 1;
    shielded->_Beaten(false, false);
    engine.step();
    EXPECT_EQ(spawnedUnder, (std::vector<std::string>{shielded->gameObject()->name(),
                                                      tank->gameObject()->name()}));
    EXPECT_EQ(tank->record.current_am, 15) << "the tank's reaction applied its changes";
    EXPECT_EQ(playback->Beaten, 0) << "the tank's reaction lands no hit of its own";

    // The melee kind's script runs the same call but has no shield, so no empty entry may appear
    // for it.
    script(fighter("A3"))->Tanked();
    EXPECT_FALSE(playback->shields.contains("A3")) << "no shield effect, nothing stored";
}

// Covers three kinds of entries: one that loops with a delay and a duration, one that is switched
// on once, and one that makes a copy from a template.
TEST_F(FighterActor, TimedEffectEntriesRestartCopyAndStopAfterTheirGameTime) {
    engine::Templates::add("Fx/Spark", [](const engine::Template&) {
        return engine::GameObject::create("spark copy");
    });
    engine::GameObject* parent = engine::GameObject::create("holder");
    const auto effectObject = [parent](const char* name) {
        engine::GameObject* object = engine::GameObject::create(name);
        object->transform()->setParent(parent->transform(), false);
        // The originals start switched off, so an active one was switched on by the holder.
        object->setActive(false);
        return object;
    };
    // The first number is the duration and the second the delay, in game seconds: this entry
    // starts after 0.35 and stops 0.7 later.
    FxHero looping{effectObject("loop"), 0.7f, 0.35f, true, false, {}};
    FxHero once{effectObject("once"), 0.0f, 0.0f, false, false, {}};
    FxHero cloning{effectObject("spark"), 0.0f, 0.35f, false, true, "Fx/Spark"};
    auto* holder = parent->addComponent<C_FX>();
    holder->Fxs = {looping, once, cloning};
    engine.step(2);
    EXPECT_TRUE(once.fx->activeSelf());
    EXPECT_FALSE(looping.fx->activeSelf()) << "waits its delay";
    // 0.35 game seconds are 0.2 engine seconds at speed 1.75, with one frame added so that the
    // start has been processed.
    engine.runFor(0.35 / kSpeed + kFrame);
    EXPECT_TRUE(looping.fx->activeSelf());
    // Three originals and one copy make four children.
    EXPECT_EQ(parent->transform()->childCount(), 4) << "the copy stays beside the original";
    EXPECT_FALSE(cloning.fx->activeSelf()) << "a cloning entry leaves its original alone";
    // The 0.7 game seconds of play are 0.4 engine seconds, again with a frame to spare.
    engine.runFor(0.7 / kSpeed + kFrame);
    EXPECT_FALSE(looping.fx->activeSelf()) << "a looping entry stops after its duration";
}

// Despite its name, playRandomEffect follows a fixed order here: the two skills, the ultimate,
// then the first skill again.
TEST_F(FighterActor, TheShowcaseCyclesTheSkillsAndTheUltimate) {
    C_Hero* shown = build(kMelee);
    shown->SetCharater(M_Character{}, false, false);
    engine.step();
    std::vector<std::string> played;
    for (int tap = 0; tap < 4; ++tap) {
        shown->playRandomEffect();
        engine.step();
        played.emplace_back(shown->anim->currentStateName());
        // Each tap waits until the model is idle again, so the next animation starts from rest.
        runUntil([&] { return shown->isAnim1(); });
    }
    EXPECT_EQ(played,
              (std::vector<std::string>{"animation3", "animation4", "animation5", "animation3"}));
}

}  // namespace

namespace {

// Writes one action of a move as JSON. Props and children are inserted as they are, so they must
// already be valid JSON, with several children joined by commas.
std::string node(const std::string& actor, int id, const std::string& props,
                 const std::string& children = {}) {
    return R"({"actor":")" + actor + R"(","id":)" + std::to_string(id) + R"(,"props":)" + props +
           R"(,"actions":[)" + children + "]}";
}

// Takes the same fighters through real packets: the join message creates the views, and move
// messages then drive them instead of direct calls from the test.
class FighterInAFight : public FighterActor {
protected:
    void SetUp() override {
        FighterActor::SetUp();
        playGameObject->setActive(false);
        playGameObject->setActive(true);
        FightingHandle::onMessage(
            json(battle_test::joinPacket(0, 0, {}, std::string(kMelee), std::string(kMonster))));
        // Moves may only be sent once playback is running, so the setup stops here if that does
        // not happen within 5 seconds.
        ASSERT_TRUE(runUntil([&] { return playback->isPlay; }, 5.0));
    }
    C_Hero* view(const std::string& actor) const {
        // Gives null both for an unknown actor and for a view that is not a C_Hero.
        return dynamic_cast<C_Hero*>(playback->heroView(actor));
    }
};

// Follows one skill from the message to the change of turn and checks that records, animations and
// labels agree with what was sent.
TEST_F(FighterInAFight, PlaybackDrivesTheFighterViewsThroughASkillToTheNextTurn) {
    ASSERT_NE(view("A1"), nullptr);
    const auto actorStates = statesOf(view("A1"));
    const auto targetStates = statesOf(view("B1"));
    // The children are nested in the skill's own action: B1 is hit and loses 100 with a critical
    // blow, B2 dodges, and A1 gains 5 energy.
    const std::string children = node("B1", 1, "[]") + "," + node("B1", 7, "[-100,true]") + "," +
                                 node("B2", 4, "[]") + "," + node("A1", 8, "[5]");
    const std::string skill = node("A1", 0, R"([0,["B1","B2"],false,[],{}])", children);
    screen.isChangeTurn = true;
    FightingHandle::onMessage(json(R"({"cmdid":23001,"ec:short":0,"move_list":[{"current_turn":0,)"
                                   R"("action":[)" +
                                   skill + "]}]}"));
    // The change of turn marks the end of the move, so the records can be read from here on.
    ASSERT_TRUE(runUntil([&] { return screen.changeTurns == 1; }));
    ASSERT_FALSE(actorStates->empty());
    EXPECT_EQ(actorStates->front(), "animation2") << "the skill's basic attack";
    EXPECT_EQ(view("B1")->record.current_hp, 900);
    EXPECT_EQ(view("A1")->record.current_ep, 25);
    // Gives the hit reaction and the labels a few more frames to appear after the turn has
    // changed.
    engine.runFor(0.1);
    EXPECT_NE(std::find(targetStates->begin(), targetStates->end(), "animation7"),
              targetStates->end());
    EXPECT_EQ(labels(view("B1")), (std::vector<Label>{{kLabelCrit, "- 100"}}));
    EXPECT_EQ(labels(view("B2")), (std::vector<Label>{{kLabelDodge, ""}}));
    // Every hit that was announced must also have landed, so nothing is left in the count for the
    // next turn.
    EXPECT_EQ(playback->Beaten, 0);
}

}  // namespace
