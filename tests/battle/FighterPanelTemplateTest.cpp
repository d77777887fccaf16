// The fighters a fight builds from their kinds' templates on the client's battle view: each
// carries the bar panel with every part bound, shows its labels, its status-effect objects and
// the target markers, and answers a tap on its model through the battle camera: an own hero
// with full energy asks for its skill, any other tap marks the fighter.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LabelLog.h"
#include "battle/BattleStartup.h"
#include "battle/BattleViewTemplate.h"
#include "battle/C_Hero.h"
#include "battle/C_NodeStatusEffect.h"
#include "battle/C_StatusEffect.h"
#include "battle/C_UIHero.h"
#include "battle/FighterPanelTemplate.h"
#include "battle/FightingHandle.h"
#include "battle/FightingHooks.h"
#include "battle/FightingUI.h"
#include "battle/PlayGame.h"
#include "battle/animations/FighterScriptSettings.h"
#include "board/BoardPuzzleController.h"
#include "board/BoardStartup.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Time.h"
#include "platform/media/MediaContent.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Input.h"
#include "platform/ui/InputFrameService.h"
#include "platform/world/Camera.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"
#include "support/EngineHarness.h"

namespace {

// Plays a small fight of two own fighters and one enemy on the real battle view and checks what
// the player would see and touch. The records made here go through PlayGame::RecTeam, which brings
// the fighters onto the field over some frames; tests then fetch a view by its actor id and read
// its panel. Changes are pushed into the view, while taps travel from the input queue through the
// camera to the fighter. Features must be registered before the view is built, and the tests need
// the whole team to be present.
std::shared_ptr<M_Character> member(const std::string& actor, const std::string& kind, int team) {
    auto record = std::make_shared<M_Character>();
    record->isEx = true;
    record->actor_id = actor;
    record->id = kind;
    record->team = team;
    record->level = 17;
    record->max_hp = record->current_hp = 1000;
    record->max_ep = 100;
    return record;
}

class FighterOnTheField : public ::testing::Test {
protected:
    void SetUp() override {
        engine::media::setContentFolder(QUORLITH_SOURCE_DIR "/content");
        FighterScriptSettings::reset();
        // Input is static state, so touches left by an earlier test are dropped before the event
        // system starts.
        engine::Input::reset();
        engine::registerInputFrameService();
        engine::GameObject::create("EventSystem")->addComponent<engine::EventSystem>();
        manager = engine::GameObject::create("GameManager")->addComponent<GameManager>();
        // Both registrations come before the build below, which draws on what they provide.
        registerBattleFeatures();
        registerBoardFeatures();
        // The battle object as the home scene makes it: a screen canvas holding the play view.
        BattleViewTemplate::build(*ui_build::screenRoot("FightingP2"));
        // Building the view is what sets the instance, so it is read only now and checked before
        // use.
        playback = PlayGame::instance;
        ASSERT_NE(playback, nullptr);
        // A static flag that an earlier test may have left set.
        FightingHandle::isEndGame = false;
        // The first list is the player's side and the second the enemy's, matching the team
        // numbers 0 and 1 in the records.
        playback->RecTeam({member("A1", "T1009", 0), member("A2", "T1004", 0)},
                          {member("B1", "M1000", 1)});
        // The fighters do not all stand there when RecTeam returns, so frames are run until the
        // three are counted, for at most 5 s.
        ASSERT_TRUE(runUntil([&] { return playback->Objs.size() == 3; }, 5.0));
        engine.step();
    }
    void TearDown() override {
        engine::Input::reset();
        FightingHooks::clear();
        FighterScriptSettings::reset();
        engine::media::setContentFolder("content");
    }

    // Steps frames until the condition holds, or returns false once the given engine seconds have
    // passed. The condition is tested before the first step, so one that already holds costs no
    // frame.
    template <class Done>
    bool runUntil(Done done, double seconds) {
        const double giveUp = engine::Time::time() + seconds;
        while (!done()) {
            if (engine::Time::time() > giveUp) return false;
            engine.step();
        }
        return true;
    }
    C_Hero* fighter(const std::string& actor) const {
        // Gives null when the view is not a C_Hero, so callers check the result before they use
        // it.
        return dynamic_cast<C_Hero*>(playback->heroView(actor));
    }
    /// A tap on the middle of the fighter's model, where the player sees it.
    void tapOn(C_Hero& target) {
        const engine::Camera* camera = engine::Camera::main();
        // A failed assertion leaves only this helper, not the test that called it. The checks
        // after the tap then fail as well.
        ASSERT_NE(camera, nullptr);
        // The model's world position is projected to screen pixels, so the tap has to find the
        // fighter through the camera as a real touch would.
        const engine::Vec3 at =
            camera->worldToScreenPoint(target.GetAnimObj()->transform()->position());
        const engine::Vec2 screen{at.x, at.y};
        engine::Input::pushTouchDown(0, screen);
        // Press and release fall in separate frames, so the event system sees a touch begin and
        // then end.
        engine.step();
        engine::Input::pushTouchUp(0, screen);
        engine.step();
    }
    void showBoard() {
        auto* board = PuzzleGamePlay::BoardPuzzleController::Instance;
        ASSERT_NE(board, nullptr);
        // The object and the controller's own flag are both set, so that the board counts as shown
        // before a skill is asked for.
        board->MainBoard->setActive(true);
        board->isHideBoard = false;
    }

    // The harness is a member, so it exists before SetUp creates its first object and still lives
    // while TearDown runs.
    testing_support::EngineHarness engine;
    GameManager* manager = nullptr;
    PlayGame* playback = nullptr;
};

TEST_F(FighterOnTheField, EachFighterCarriesItsPanelWithEveryPartBound) {
    for (const char* actor : {"A1", "B1"}) {
        C_Hero* view = fighter(actor);
        ASSERT_NE(view, nullptr) << actor;
        C_UIHero* panel = view->UIHero.get();
        ASSERT_NE(panel, nullptr) << actor << ": no bar panel";
        // Pairing each binding with its name lets a failure say which part is missing and on which
        // fighter, and the loop goes on to report the rest.
        const struct {
            const char* name;
            bool bound;
        } parts[] = {
            {"TopUI", panel->TopUI.alive()},
            {"BotUI", panel->BotUI.alive()},
            {"FHp", panel->FHp.alive()},
            {"Hp", panel->Hp.alive()},
            {"AmL", panel->AmL.alive()},
            {"AmR", panel->AmR.alive()},
            {"Ep", panel->Ep.alive()},
            {"posSkill", panel->posSkill.alive()},
            {"Skill", panel->Skill.alive()},
            {"lvTxt", panel->lvTxt.alive()},
            {"lvTxt2", panel->lvTxt2.alive()},
            {"elImg", panel->elImg.alive()},
            {"texts", panel->texts.alive()},
            {"btnHeroSkill", panel->btnHeroSkill.alive()},
            {"willFight", panel->willFight.alive()},
            {"textMinor", panel->textMinor.alive()},
            {"textMajor", panel->textMajor.alive()},
            {"imageMinor", panel->imageMinor.alive()},
            {"imageMajor", panel->imageMajor.alive()},
            {"posSE", panel->posSE.alive()},
            {"fullMana", panel->fullMana.alive()},
            {"fullManaUi", panel->fullManaUi.alive()},
            {"shield", panel->shield.alive()},
            {"hpTest", panel->hpTest.alive()},
            {"epTest", panel->epTest.alive()},
            {"skillTest", panel->skillTest.alive()},
        };
        for (const auto& part : parts) EXPECT_TRUE(part.bound) << actor << ": " << part.name;
        // These fields hold template paths, not objects. A path without a registered template
        // would leave that label or icon with nothing to be made from.
        for (const std::string* label :
             {&panel->textPrbHeal, &panel->textPrbDame, &panel->textPrbCrit, &panel->textPrbMana,
              &panel->textPrbAm, &panel->textPrbDodge, &panel->textPrbMiss, &panel->SoftEffectPrb})
            EXPECT_TRUE(engine::Templates::has(*label)) << actor << ": " << *label;
        // Set up as the battle panel of its side: the level shown, the skill anchor in combat.
        EXPECT_TRUE(panel->TopUI->activeSelf()) << actor;
        EXPECT_FALSE(panel->BotUI->activeSelf()) << actor;
        EXPECT_EQ(panel->lvTxt->text(), "17") << actor;
        EXPECT_TRUE(panel->btnHeroSkill->activeSelf()) << actor;
        EXPECT_EQ(panel->isRight, view->record.team == 1) << actor;
    }
}

TEST_F(FighterOnTheField, ChangesRunTheBarsAndShowTheirLabelsAndLabelsLeaveAfterTheirSecond) {
    C_Hero* view = fighter("B1");
    C_UIHero* panel = view->UIHero.get();
    ASSERT_NE(panel, nullptr);
    battle_test::LabelLog& log = battle_test::LabelLog::of(*panel);
    M_Prop hit;
    // A critical hit of 250 on 1000 health sets the bar target to 0.75 and must pick the critical
    // label instead of the plain damage one.
    hit.par7d0 = -250;
    hit.par7d1 = true;
    view->PushChangeHp(hit);
    view->ChangeHp();
    engine.step();
    // This must be fatal, because the next lines read the first element.
    ASSERT_EQ(log.shown().size(), 1u);
    EXPECT_EQ(log.shown()[0].kind, FighterPanelTemplate::kCritLabel);
    EXPECT_EQ(log.shown()[0].text, "- 250");
    // Comparing floats exactly works here because 0.75 has an exact binary form and the bar stops
    // on its target.
    ASSERT_TRUE(runUntil([&] { return panel->curHp == 0.75f; }, 3.0));
    EXPECT_FLOAT_EQ(panel->Hp->fillAmount(), 0.75f) << "the health bar is shorter after the hit";
    // The label's lifetime is in game seconds, so it is divided by the battle speed; the extra 0.1
    // leaves room for the last frame.
    engine.runFor((FighterPanelTemplate::kLabelSeconds + 0.1) / manager->myTimeScale);
    EXPECT_EQ(panel->texts->children().size(), 0u) << "a label leaves after its second";
}

TEST_F(FighterOnTheField, TheFightersThatActNextShowTheirWillFightMarker) {
    playback->RecWillFight({"A1", "B1"});
    playback->ResetWF();
    playback->ShowWF();
    for (const char* actor : {"A1", "A2", "B1"}) {
        C_Hero* view = fighter(actor);
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->UIHero.get(), nullptr);
        // A2 is not in the list and must stay unmarked. Wrapping the actor in std::string compares
        // the characters and not the pointers.
        EXPECT_EQ(view->UIHero->willFight->activeSelf(), std::string(actor) != "A2") << actor;
    }
    playback->ResetWF();
    EXPECT_FALSE(fighter("A1")->UIHero->willFight->activeSelf());
}

TEST_F(FighterOnTheField, HardAndSoftEffectsShowTheirOwnObjects) {
    C_Hero* view = fighter("A1");
    // The two hard effects come one after the other, so the second also shows that heObj changes
    // to the newer effect.
    const struct {
        const char* id;
        const char* object;  // the name of the object shown
    } cases[] = {{"SE006", "Prefabs/HardEffect/SE006"},
                 {"SE001", "Prefabs/HardEffect/SE001"},
                 {"SE026", "Prefabs/SoftEffect/SE026"}};
    for (const auto& c : cases) {
        M_Prop change;
        change.apply = true;
        change.id_effect = change.rs_effect = c.id;
        view->PushChangeEffect(change);
        engine::scheduler().start(view->_ChangeEffect());
        engine.step();
        // A soft effect is looked up by its id in seObjs, while a hard effect is read from the
        // single heObj.
        const engine::GameObject* shown =
            std::string(c.id) == "SE026" ? view->seObjs[c.id].get() : view->heObj.get();
        ASSERT_NE(shown, nullptr) << c.id;
        EXPECT_EQ(shown->name(), c.object) << c.id;
    }
}

TEST_F(FighterOnTheField, ATapOnAFighterMarksItAndAFullOwnHeroAsksForItsSkill) {
    C_Hero* enemy = fighter("B1");
    C_Hero* own = fighter("A2");
    ASSERT_NE(enemy, nullptr);
    ASSERT_NE(own, nullptr);

    tapOn(*enemy);
    EXPECT_EQ(playback->targetEnemyId, "B1");
    ASSERT_TRUE(playback->targetEnemyObj.alive()) << "the enemy marker";
    // The marker hangs on the fighter's skill anchor and so moves along with it.
    EXPECT_EQ(playback->targetEnemyObj->transform()->parent(), enemy->GetPosSkill()->transform());
    EXPECT_EQ(playback->targetEnemyObj->name(), "TargetEnemy");

    tapOn(*own);  // energy not full: marked on the player's side
    EXPECT_EQ(playback->targetTeamId, "A2");
    ASSERT_TRUE(playback->targetTeamObj.alive()) << "the marker of the player's side";
    EXPECT_EQ(playback->targetTeamObj->name(), "TargetTeam");
    // Marking an own fighter must leave the enemy's marker standing, since each side keeps its own
    // id and object.
    EXPECT_TRUE(playback->targetEnemyObj.alive()) << "the sides are marked apart";

    showBoard();
    // Adding the whole max_ep of 100 fills the bar, and isFullMana is expected to be set within
    // the call, before any frame.
    own->ChangeEp(own->record.max_ep);
    ASSERT_TRUE(own->isFullMana);
    tapOn(*own);
    EXPECT_EQ(playback->status, "Request hero skill A2");
    // The request uses up the full state, so a second tap would not find the hero ready again.
    EXPECT_FALSE(own->isFullMana);
}

TEST_F(FighterOnTheField, TheScreensStatusEffectPopupListsTheGlossaryWhenShown) {
    // The glossary entries are set before the popup is shown, because its rows are expected to
    // exist one frame after it becomes active.
    manager->ses = {std::make_shared<M_StatusEffect>(M_StatusEffect{"SE001", "SE001"}),
                    std::make_shared<M_StatusEffect>(M_StatusEffect{"SE016", "SE016"})};
    const FightingUI* screen = FightingUI::instance;
    ASSERT_NE(screen, nullptr);
    engine::GameObject* popup = screen->puStatusEffect.get();
    ASSERT_NE(popup, nullptr) << "the battle screen has no status-effect popup";
    EXPECT_FALSE(popup->activeSelf());
    popup->setActive(true);
    engine.step();
    // The argument true includes inactive children in the search.
    auto* glossary = popup->getComponentInChildren<C_NodeStatusEffect>(true);
    ASSERT_NE(glossary, nullptr);
    std::vector<std::string> titles;
    for (engine::Transform* row : glossary->content->children())
        if (const auto* entry = row->gameObject()->getComponent<C_StatusEffect>())
            titles.push_back(entry->txtTitle->text());
    EXPECT_EQ(titles, (std::vector<std::string>{"SE001_name", "SE016_name"}));
    auto* close = popup->transform()->find("Panel/btnClose");
    ASSERT_NE(close, nullptr);
    // The click is invoked on the button directly, without a touch, and the popup must be closed
    // when the call returns.
    close->gameObject()->getComponent<engine::Button>()->onClick().invoke();
    EXPECT_FALSE(popup->activeSelf());
}

}  // namespace
