// The versus intro: empty portraits at the fight request, the portraits of the join's teams by
// slot, the closing 1.75 s after "End" that lets playback begin, and a refused join that
// brings the setup view back.
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "battle/BattleExtrasTemplate.h"
#include "battle/C_Avatar.h"
#include "battle/UIPlayManager.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Templates.h"

namespace {

using battle_test::BattleFixture;

class UIPlayManagerTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        FightingHooks::setDataVS = {};
        FightingHooks::endVS = {};
        FightingHooks::showBattleSetup = {};
        engine::GameObject* root = engine::GameObject::create("Battle");
        versus = root->addComponent<UIPlayManager>();
        versus->ScenePlay = child(*root, "ScenePlay");
        versus->SceneBattleSetup = child(*root, "SceneBattleSetup");
        versus->vsScreen = child(*root, "vsScreen");
        versus->vsScreen->setActive(false);
        BattleExtrasTemplate::registerAll();
        for (UIPlayManager::Cells* side : {&versus->avL, &versus->avR}) {
            for (int i = 0; i < 5; ++i)
                side->push_back(
                    engine::Instantiate(C_Avatar::kTemplate, versus->vsScreen->transform()));
        }
        auto* animator = versus->vsScreen->addComponent<engine::Animator>();
        auto def = std::make_shared<engine::AnimatorControllerDef>();
        def->parameters.push_back({.name = "End"});
        for (const char* state : {"Open", "Close"})
            def->states.push_back({.name = state, .clip = {.name = state, .length = 1}});
        def->transitions.push_back(
            {.from = "Open", .to = "Close", .conditions = {{.parameter = "End"}}});
        animator->setController(def);
        versus->animVs = animator;
    }

    static engine::GameObject* child(engine::GameObject& parent, const char* name) {
        engine::GameObject* object = engine::GameObject::create(name);
        object->transform()->setParent(parent.transform(), false);
        return object;
    }

    static std::shared_ptr<M_Character> fighter(bool present) {
        auto character = std::make_shared<M_Character>();
        character->id = "T1001";
        character->isEx = present;
        return character;
    }

    std::vector<bool> shownCells(const UIPlayManager::Cells& cells) const {
        std::vector<bool> shown;
        for (const auto& cell : cells) shown.push_back(cell->activeSelf());
        return shown;
    }

    UIPlayManager* versus = nullptr;
};

TEST_F(UIPlayManagerTest, TheJoinsTeamsFillThePortraitsOfTheirSlotsAfterTheRequestEmptiedThem) {
    for (const auto& cell : versus->avL) cell->setActive(true);  // the previous fight's
    versus->StartVS();
    EXPECT_TRUE(versus->vsScreen->activeSelf());
    EXPECT_EQ(shownCells(versus->avL), std::vector<bool>(5, false));

    const UIPlayManager::Team mine{fighter(true), fighter(true), fighter(false), fighter(true)};
    const UIPlayManager::Team theirs{fighter(true)};
    FightingHooks::setDataVS(mine, theirs);
    EXPECT_EQ(shownCells(versus->avL), (std::vector<bool>{true, true, false, true, false}));
    EXPECT_EQ(shownCells(versus->avR), (std::vector<bool>{true, false, false, false, false}));
    EXPECT_EQ(mine[3]->idx, 3);
    EXPECT_EQ(mine[2]->idx, 2);
}

TEST_F(UIPlayManagerTest, TheClosingHidesTheOverlayOneAndThreeQuarterSecondsAfterEnd) {
    versus->StartVS();
    engine.step();
    FightingHooks::endVS();
    engine.step();
    EXPECT_EQ(versus->animVs->currentStateName(), "Close");
    engine.runFor(UIPlayManager::kCloseSeconds - 0.1);
    EXPECT_TRUE(versus->vsScreen->activeSelf());
    EXPECT_FALSE(playback->isPlay);
    engine.runFor(0.15);
    EXPECT_FALSE(versus->vsScreen->activeSelf());
    EXPECT_TRUE(playback->isPlay);
}

TEST_F(UIPlayManagerTest, ARefusedJoinClosesTheOverlayAndReturnsToTheSetupView) {
    versus->showBattleSetup(true);
    versus->StartVS();
    FightingHandle::onMessage(json(R"({"cmdid": 23000, "ec:short": 12})"));
    engine.runFor(1.0);
    EXPECT_FALSE(versus->vsScreen->activeSelf());
    EXPECT_TRUE(versus->SceneBattleSetup->activeSelf());
    EXPECT_FALSE(versus->ScenePlay->activeSelf());
}

}  // namespace
