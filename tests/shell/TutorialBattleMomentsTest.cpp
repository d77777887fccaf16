#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/BattleExtrasTemplate.h"
#include "battle/BattleViewTemplate.h"
#include "battle/FighterTemplate.h"
#include "battle/FightingUI.h"
#include "battle/I_HeroControl.h"
#include "battle/PlayGame.h"
#include "battle/animations/FighterScriptSettings.h"
#include "board/BoardTemplates.h"
#include "data/M_Character.h"
#include "platform/media/MediaContent.h"
#include "platform/ui/Text.h"
#include "shell/TutorialFixture.h"

namespace {

using shell_test::TutorialFixture;

/// A tutorial battle of area 0 on the battle view the home scene builds: the battle screen
/// reads its tutorial flag from the station, and the fighters "0" (the player's) and "5" to
/// "7" (the enemies) are entered as a fight enters them.
class TutorialBattleMomentsTest : public TutorialFixture {
protected:
    void SetUp() override {
        TutorialFixture::SetUp();
        // The fighters are the shipped kinds' own templates.
        engine::media::setContentFolder(QUORLITH_SOURCE_DIR "/content");
        FighterScriptSettings::reset();
    }
    void TearDown() override {
        FighterScriptSettings::reset();
        engine::media::setContentFolder("content");
        TutorialFixture::TearDown();
    }
    void enterBattle(std::int32_t station, std::int32_t step) {
        tut = &startTutorial("0,2,0,1", {-1, 12, 11, 13, 2});
        manager->current_area = 0;
        manager->current_station = station;
        manager->rebattle_station = -1;
        PuzzleGamePlay::BoardTemplates::registerAll();
        BattleViewTemplate::registerAll();
        BattleExtrasTemplate::registerAll();
        FighterTemplate::registerAll();
        view = BattleViewTemplate::build(*fighting);
        fighting->setActive(true);
        screen = FightingUI::instance;
        playback = PlayGame::instance;
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(playback, nullptr);
        engine.step();  // the scene is set up as the view shows
        playback->RecTeam({fighterRecord("0")},
                          {fighterRecord("5"), fighterRecord("6"), fighterRecord("7")});
        for (int i = 0; i < 100 && playback->Objs.size() < 4; ++i) engine.step();
        ASSERT_EQ(playback->Objs.size(), 4u) << "the fighters were not entered";
        tut->curTUT = screen->tutorialFight();
        tut->currentIndex = step;
        tut->SetPnlBlock(true);
        tut->showDialoguePixie(true, true);
    }
    static std::shared_ptr<M_Character> fighterRecord(const std::string& id) {
        auto record = std::make_shared<M_Character>();
        record->isEx = true;
        record->actor_id = id;
        record->id = "T1009";
        record->max_hp = record->current_hp = 1000;
        return record;
    }
    I_HeroControl* fighter(const std::string& id) const {
        I_HeroControl* found = playback->heroView(id);
        EXPECT_NE(found, nullptr) << id;
        return found;
    }
    /// Leaves the battle and the tutorial, as the next case starts anew.
    void leave() {
        engine::Destroy(tut->gameObject());
        engine::Destroy(view);
        fighting->setActive(false);
        engine.step();
    }

    engine::GameObject* view = nullptr;
    TutorialManage* tut = nullptr;
    FightingUI* screen = nullptr;
    PlayGame* playback = nullptr;
};

TEST_F(TutorialBattleMomentsTest, PointingStepsAimAtTheFirstLivingFighterOrAtNothing) {
    struct Case {
        std::int32_t station;
        std::int32_t step;
        std::vector<std::string> dead;
        std::optional<std::string> pointedAt;
    };
    const Case cases[] = {
        {2, 5, {"5", "6"}, "7"},      // battle 6
        {2, 5, {"5", "6", "7"}, {}},  // battle 6, nobody left to point at
        {2, 2, {}, "0"},              // battle 6, the hero's skill
        {1, 3, {"5"}, "6"},           // battle 9
        {1, 3, {"5", "6"}, {}},       // battle 9: "7" is not one of its choices
    };
    for (const Case& c : cases) {
        enterBattle(c.station, c.step);
        for (const std::string& id : c.dead) fighter(id)->isDie = true;
        tut->setPixieDiaLogue();
        // The hand goes on the fighter's skill point, a part of the fighter's own object.
        const engine::GameObject* expected =
            c.pointedAt ? fighter(*c.pointedAt)->GetPosSkill() : nullptr;
        if (c.pointedAt) {
            ASSERT_NE(expected, nullptr) << *c.pointedAt << " has no skill point";
            EXPECT_TRUE(expected->transform()->isChildOf(
                *fighter(*c.pointedAt)->GetGameObject()->transform()));
        }
        EXPECT_EQ(handParent(*tut), expected) << c.station << "/" << c.step;
        EXPECT_FALSE(shown(tut->boxPixie)) << c.station << "/" << c.step;
        EXPECT_EQ(shown(tut->blockingRay), c.pointedAt.has_value());
        leave();
    }
}

TEST_F(TutorialBattleMomentsTest, ReleasingStepsHandTheBoardBackToThePlayer) {
    struct Case {
        std::int32_t station;
        std::int32_t step;
        bool turnStarts;
    };
    for (const Case& c : {Case{0, 3, true}, Case{2, 8, false}, Case{1, 6, false}}) {
        enterBattle(c.station, c.step);
        screen->TurnPlayPuzzle = false;
        tut->setPixieDiaLogue();
        EXPECT_FALSE(shown(tut->boxPixie)) << c.station;
        EXPECT_FALSE(shown(tut->pnlBlock)) << c.station;
        EXPECT_EQ(screen->TurnPlayPuzzle, c.turnStarts) << c.station;
        leave();
    }
}

TEST_F(TutorialBattleMomentsTest, OutsideTheScriptedStepsOnlyTheTextChanges) {
    enterBattle(2, 3);
    tut->setPixieDiaLogue();
    EXPECT_TRUE(shown(tut->boxPixie));
    EXPECT_TRUE(shown(tut->pnlBlock));
    EXPECT_FALSE(tut->hand_tut.alive());
}

TEST_F(TutorialBattleMomentsTest, AJoinedTutorialFightTakesTheInputAndItsEndMarksIt) {
    enterBattle(0, 4);
    screen->isAuto = true;
    tut->SetPnlBlock(false);
    tut->OnTutorialFightJoin(3);
    EXPECT_EQ(tut->curTUT, 3);
    EXPECT_EQ(tut->currentIndex, 1);
    EXPECT_FALSE(screen->isAuto);
    EXPECT_TRUE(shown(tut->pnlBlock));

    tut->OnTutorialFightEnd(3);
    EXPECT_TRUE(tut->CheckEndTut(C_Enum::TUTORIAL::FIGHTING_11));
    EXPECT_FALSE(shown(tut->pnlBlock));
}

TEST_F(TutorialBattleMomentsTest, AfterAnActionListOnlyTheTapStepsBringThePixieBack) {
    const struct {
        std::int32_t station;
        std::int32_t fight;
        std::int32_t step;
        bool pixie;
    } cases[] = {{2, 6, 4, true}, {2, 6, 7, true},  {2, 6, 5, false},
                 {1, 9, 5, true}, {1, 9, 4, false}, {0, 3, 2, false}};
    for (const auto& c : cases) {
        enterBattle(c.station, c.step);
        tut->setPixieDiaLogue();  // a step that hides the pixie or only shows its text
        tut->boxPixie->setActive(false);
        tut->OnTutorialTurnResumed(c.fight);
        EXPECT_EQ(shown(tut->boxPixie), c.pixie) << c.fight << "/" << c.step;
        if (c.pixie) {
            EXPECT_EQ(tut->dialogue->text(),
                      "TUT" + std::to_string(c.fight) + "_" + std::to_string(c.step));
        }
        leave();
    }
}

}  // namespace
