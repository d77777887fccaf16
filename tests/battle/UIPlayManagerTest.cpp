// The versus intro: empty portraits at the fight request, the portraits of the join's teams by
// slot, the closing 1.75 s after "End" that lets playback begin, and a refused join that
// brings the setup view back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/BattleStartup.h"
#include "battle/BattleViewTemplate.h"
#include "battle/FightingHandle.h"
#include "battle/FightingHooks.h"
#include "battle/PlayGame.h"
#include "battle/UIPlayManager.h"
#include "data/M_Character.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/net/ParamObject.h"
#include "shell/GameManager.h"
#include "support/EngineHarness.h"

namespace {

/// The versus overlay of the battle view as the client builds it.
class UIPlayManagerTest : public ::testing::Test {
protected:
    // The instances are read only after the build, and every test goes through them. A failed
    // ASSERT in SetUp keeps the test body from running, so no test dereferences a null versus or
    // playback.
    void SetUp() override {
        engine::GameObject::create("GameManager")->addComponent<GameManager>();
        registerBattleFeatures();
        BattleViewTemplate::build(*engine::GameObject::create("FightingP2"));
        versus = UIPlayManager::instance;
        playback = PlayGame::instance;
        ASSERT_TRUE(versus && playback);
        // Five cells a side is what the tests' expectations assume: shownCells is compared with
        // vectors of exactly five flags.
        ASSERT_EQ(versus->avL.size(), 5u);
        ASSERT_EQ(versus->avR.size(), 5u);
        ASSERT_TRUE(versus->vsScreen && versus->animVs && versus->ScenePlay &&
                    versus->SceneBattleSetup);
    }

    // EXPECT stands here because ASSERT can't be used in a function that returns a value. A text
    // that doesn't parse fails the test with the parser's message and yields an empty object.
    static engine::ParamObject json(std::string_view text) {
        std::string error;
        auto parsed = engine::ParamObject::fromAnnotatedJson(text, &error);
        EXPECT_TRUE(parsed) << error;
        return parsed ? std::move(*parsed) : engine::ParamObject{};
    }

    // Only isEx tells a filled slot from an empty one here; the id is the same for both, so a
    // portrait that shows or stays dark does so by that flag.
    static std::shared_ptr<M_Character> fighter(bool present) {
        auto character = std::make_shared<M_Character>();
        character->id = "T1001";
        character->isEx = present;
        return character;
    }

    // Gives one flag per cell in slot order, so that a whole side is compared at once and a
    // failure shows which slot differs.
    std::vector<bool> shownCells(const UIPlayManager::Cells& cells) const {
        std::vector<bool> shown;
        for (const auto& cell : cells) shown.push_back(cell->activeSelf());
        return shown;
    }

    testing_support::EngineHarness engine;
    UIPlayManager* versus = nullptr;
    PlayGame* playback = nullptr;
};

TEST_F(UIPlayManagerTest, TheJoinsTeamsFillThePortraitsOfTheirSlotsAfterTheRequestEmptiedThem) {
    for (const auto& cell : versus->avL) cell->setActive(true);  // the previous fight's
    versus->StartVS();
    EXPECT_TRUE(versus->vsScreen->activeSelf());
    EXPECT_EQ(shownCells(versus->avL), std::vector<bool>(5, false));

    // The gap in slot 2 matters: slot 3 must still light up as slot 3, which shows that portraits
    // keep their slots and aren't packed to the left. Teams of four and of one also leave the
    // cells past their end dark.
    const UIPlayManager::Team mine{fighter(true), fighter(true), fighter(false), fighter(true)};
    const UIPlayManager::Team theirs{fighter(true)};
    FightingHooks::setDataVS(mine, theirs);
    EXPECT_EQ(shownCells(versus->avL), (std::vector<bool>{true, true, false, true, false}));
    EXPECT_EQ(shownCells(versus->avR), (std::vector<bool>{true, false, false, false, false}));
    // The join writes each fighter's slot into the shared record, even for the absent one in slot
    // 2. The const Team doesn't prevent it, as it holds pointers to mutable characters.
    EXPECT_EQ(mine[3]->idx, 3);
    EXPECT_EQ(mine[2]->idx, 2);
}

TEST_F(UIPlayManagerTest, TheClosingHidesTheOverlayOneAndThreeQuarterSecondsAfterEnd) {
    versus->StartVS();
    engine.step();
    FightingHooks::endVS();
    // The closing is followed from this frame on; the state name is checked before any longer
    // wait.
    engine.step();
    EXPECT_EQ(versus->animVs->currentStateName(), "Close");
    // The two waits bracket the 1.75 s: the overlay still stands about 0.1 s before the end and is
    // gone about 0.05 s after it. isPlay has to flip within the same window.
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
    // One second is shorter than the 1.75 s of the normal closing, so this passes only if a
    // refusal takes the overlay down sooner than endVS would.
    engine.runFor(1.0);
    EXPECT_FALSE(versus->vsScreen->activeSelf());
    EXPECT_TRUE(versus->SceneBattleSetup->activeSelf());
    EXPECT_FALSE(versus->ScenePlay->activeSelf());
}

}  // namespace
