// The battle setup's tutorial hooks as the tutorial's step engine calls them: the first setup
// (pick Gaandar, then Leif, then start) and the sage skill setup.
#include <gtest/gtest.h>

#include "BattleSetupFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "shell/TutorialManage.h"

namespace {

using setup_test::BattleSetupFixture;

constexpr const char* kHand = "Prefabs/TestHand";

// No saved team is in this answer, so the formation starts empty and fills in the order of the
// picks. The levels 9, 8 and 7 give each hero its own place in the list.
constexpr const char* kTutorialHeroes = R"({"cmdid": 16018, "ec:short": 0,
    "list": [{"id": "T1040", "level:short": 9, "hashH": "g"},
             {"id": "T1018", "level:short": 8, "hashH": "l"},
             {"id": "T1006", "level:short": 7, "hashH": "e"}]})";

class BattleSetupTutorialTest : public BattleSetupFixture {
protected:
    // The hand's path is set before the engine step, so it is in place when the component first
    // runs. Area 0 and battle type 0 are shared by the tests, while the station is left to each of
    // them.
    void SetUp() override {
        BattleSetupFixture::SetUp();
        for (const char* id : {"T1018", "T1006"}) {
            auto hero = std::make_shared<M_Hero>();
            hero->id = id;
            manager->herosDic.add(id, hero);
            battle_test::registerScriptedFighter(id);
        }
        engine::Templates::add(
            kHand, [](const engine::Template&) { return engine::GameObject::create("Hand"); });
        tutorial = engine::GameObject::create("Tutorial")->addComponent<TutorialManage>();
        tutorial->HandTutorial = kHand;
        engine.step();
        manager->current_area = 0;
        manager->typeBattle = 0;
    }

    // The hand hangs under the object it points at, so its parent is the target. Null means there
    // is no hand; a living hand must have a parent, because the parent is read without a check.
    const engine::GameObject* handTarget() const {
        const engine::GameObject* hand = tutorial->hand_tut.get();
        return hand ? hand->transform()->parent()->gameObject() : nullptr;
    }
    // The index has to be set first: setPixieDiaLogue picks the hand's target from it, together
    // with the tutorial in curTUT.
    void step(std::int32_t index) {
        tutorial->currentIndex = index;
        tutorial->setPixieDiaLogue();
    }

    TutorialManage* tutorial = nullptr;
};

TEST_F(BattleSetupTutorialTest, TheFirstSetupPointsAtGaandarThenLeifThenTheStartButton) {
    // The station must be set before the answer, because the answer is what decides isTut2 and
    // curTUT.
    manager->current_station = 0;
    answer(kTutorialHeroes);
    EXPECT_TRUE(screen->isTut2);
    EXPECT_EQ(tutorial->curTUT, 2);
    step(2);
    EXPECT_EQ(handTarget(), screen->dictHeroLHById.at("T1040")->gameObject());
    step(3);
    EXPECT_EQ(handTarget(), screen->dictHeroLHById.at("T1018")->gameObject());
    step(4);
    EXPECT_EQ(handTarget(), screen->btnStartBattle->gameObject());

    // During the first setup a touch on a slot removes nothing.
    cell("g").OnClick();
    ASSERT_TRUE(screen->dictObjHeroTeam.contains("g"));
    screen->posL()[0]->getComponent<HeroDraggable>()->OnClick();
    EXPECT_TRUE(screen->dictObjHeroTeam.contains("g"));

    screen->RequestUpdateTeam();
    EXPECT_TRUE(tutorial->CheckEndTut(C_Enum::TUTORIAL::BATTLE_SETUP_11));
    EXPECT_EQ(requests(22000).size(), 1u);
}

TEST_F(BattleSetupTutorialTest, PicksBringTheNextTextAndLeifsPickLoopsTheHandOntoSlotThree) {
    tutorial->boxPixie = engine::GameObject::create("boxPixie");
    tutorial->TUT = engine::GameObject::create("TUT");
    manager->current_station = 0;
    answer(kTutorialHeroes);
    step(2);
    cell("g").OnClick();
    // Hidden by hand, so that the active box checked below can only come from the next pick.
    tutorial->boxPixie->setActive(false);
    // Erik's pick shows the pixie with the step's text; the step's hand does not come back.
    cell("e").OnClick();
    EXPECT_TRUE(tutorial->boxPixie->activeSelf());
    EXPECT_TRUE(tutorial->TUT->activeSelf());
    EXPECT_EQ(handTarget(), nullptr);
    EXPECT_EQ(tutorial->currentIndex, 2);

    step(3);
    cell("l").OnClick();
    // Picks take the first free slot: g took 0, e took 1 and l takes 2, so the hand loops from
    // slot 2 to the empty slot 3.
    engine::GameObject* from = screen->posL()[2].get();
    engine::GameObject* to = screen->posL()[3].get();
    ASSERT_TRUE(from && to);
    EXPECT_TRUE(tutorial->isLoopAnim_Hand);
    EXPECT_EQ(handTarget(), from);
    // The empty slot's zone takes the drop above the input blocker.
    const auto* zoneCanvas =
        to->transform()->parent()->gameObject()->getComponent<engine::Canvas>();
    ASSERT_NE(zoneCanvas, nullptr);
    EXPECT_TRUE(zoneCanvas->overrideSorting());
    EXPECT_EQ(zoneCanvas->sortingOrder(), TutorialManage::kLiftOrder);
    tutorial->Hand_Hide();
    EXPECT_FALSE(tutorial->isLoopAnim_Hand);
}

TEST_F(BattleSetupTutorialTest, TheSageSkillSetupPointsAtTheSageSkillButton) {
    // With these two marked as done and station 2, the answer turns on isTut61 instead of isTut2.
    manager->m_User.listTutSuccess = {static_cast<std::int32_t>(C_Enum::TUTORIAL::BATTLE_SETUP_11),
                                      static_cast<std::int32_t>(C_Enum::TUTORIAL::FIGHTING_12)};
    manager->current_station = 2;
    answer(kTutorialHeroes);
    EXPECT_FALSE(screen->isTut2);
    EXPECT_TRUE(screen->isTut61);
    EXPECT_EQ(tutorial->curTUT, 61);
    // Index 2 meant a hero cell in tutorial 2; under curTUT 61 the same index leads to the sage
    // skill button.
    step(2);
    EXPECT_EQ(handTarget(), screen->btnSageSkill->gameObject());
    // This moves the hand on to the start button without a new index.
    screen->TutClickBattle();
    EXPECT_EQ(handTarget(), screen->btnStartBattle->gameObject());
}

}  // namespace
