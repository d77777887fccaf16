#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "battle/C_HeroStandIn.h"
#include "battle/FightingUI.h"
#include "battle/PlayGame.h"
#include "platform/ui/Text.h"
#include "shell/TutorialFixture.h"

namespace {

using shell_test::TutorialFixture;

/// A tutorial battle of area 0 on screen: the battle screen reads its tutorial flag from the
/// station, and the fighters "0" and "5" to "7" stand on the field.
class TutorialBattleMomentsTest : public TutorialFixture {
protected:
    void enterBattle(std::int32_t station, std::int32_t step) {
        tut = &startTutorial("0,2,0,1", {-1, 12, 11, 13, 2});
        manager->current_area = 0;
        manager->current_station = station;
        manager->rebattle_station = -1;
        engine::GameObject* view = child(fighting, "Battle", true);
        screen = view->addComponent<FightingUI>();
        playback = child(view, "PlayGame", true)->addComponent<PlayGame>();
        fighting->setActive(true);
        engine.step();  // the scene is set up as the view shows
        for (const char* id : {"0", "5", "6", "7"}) {
            auto* fighter =
                child(view, std::string("Fighter") + id, true)->addComponent<C_HeroStandIn>();
            playback->Objs[id] = fighter;
        }
        tut->curTUT = screen->tutorialFight();
        tut->currentIndex = step;
        tut->SetPnlBlock(true);
        tut->showDialoguePixie(true, true);
    }
    C_HeroStandIn* fighter(const std::string& id) const {
        return dynamic_cast<C_HeroStandIn*>(playback->Objs.at(id).get());
    }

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
        const engine::GameObject* expected =
            c.pointedAt ? fighter(*c.pointedAt)->gameObject() : nullptr;
        EXPECT_EQ(handParent(*tut), expected) << c.station << "/" << c.step;
        EXPECT_FALSE(shown(tut->boxPixie)) << c.station << "/" << c.step;
        EXPECT_EQ(shown(tut->blockingRay), c.pointedAt.has_value());
        engine::Destroy(tut->gameObject());
        engine::Destroy(screen->gameObject());
        engine.step();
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
        engine::Destroy(tut->gameObject());
        engine::Destroy(screen->gameObject());
        engine.step();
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
        engine::Destroy(tut->gameObject());
        engine::Destroy(screen->gameObject());
        engine.step();
    }
}

}  // namespace
