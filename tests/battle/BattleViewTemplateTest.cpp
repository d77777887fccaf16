// The battle view's dark gate score counters: the screen shows the counter of the fight's event
// and playback counts the boss's lost health into it. The versus overlay's closing, and the
// sage bars of the view's skill templates.
#include <gtest/gtest.h>

#include "battle/BattleStartup.h"
#include "battle/BattleViewTemplate.h"
#include "battle/C_Sage.h"
#include "battle/C_UIMagician.h"
#include "battle/FightingUI.h"
#include "battle/PlayGame.h"
#include "battle/UIPlayManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/ui/Text.h"
#include "shell/C_Enum.h"
#include "shell/C_TextLerp.h"
#include "shell/GameManager.h"
#include "support/EngineHarness.h"

namespace {

class BattleViewTemplateTest : public ::testing::Test {
protected:
    // The manager and the battle features are set up once per test, before buildFor makes a view
    // that depends on them.
    void SetUp() override {
        manager = engine::GameObject::create("GameManager")->addComponent<GameManager>();
        registerBattleFeatures();
    }

    /// The battle view built for a fight of `kind`, its screen enabled as a fight enables it.
    void buildFor(C_Enum::ETeamType kind, C_Enum::ID_DarkGate gate) {
        // The kind and the gate are written before the view is built and enabled, because the
        // screen chooses its counter from them.
        manager->typeBattle = static_cast<std::int32_t>(kind);
        manager->id_DG = gate;
        engine::GameObject* battle = engine::GameObject::create("FightingP2");
        BattleViewTemplate::build(*battle);
        screen = FightingUI::instance;
        ASSERT_NE(screen, nullptr);
        // Switching the object off and on runs the enabling code again, now that the whole view
        // exists.
        screen->gameObject()->setActive(false);
        screen->gameObject()->setActive(true);
        playback = PlayGame::instance;
        ASSERT_NE(playback, nullptr);
        // The three counters must exist for every kind of fight, as the tests also check that the
        // unused ones are hidden.
        ASSERT_TRUE(screen->totalDamage.alive() && screen->totalDeath.alive() &&
                    screen->totalCandy.alive());
    }

    testing_support::EngineHarness engine;
    // These pointers do not own anything. The objects live in the scene, and screen and playback
    // are replaced by each call of buildFor.
    GameManager* manager = nullptr;
    FightingUI* screen = nullptr;
    PlayGame* playback = nullptr;
};

// The total is a running sum, 300 + 950 = 1250, and is right at once. The text is checked only
// after 120 engine steps, which give the counter time to run up to it.
TEST_F(BattleViewTemplateTest, ADarkRealmFightShowsTheDamageCounterAndCountsIntoIt) {
    buildFor(C_Enum::ETeamType::DARK_GATE, C_Enum::ID_DarkGate::DarkRealm);
    EXPECT_TRUE(screen->totalDamage->activeInHierarchy());
    EXPECT_FALSE(screen->totalDeath->activeInHierarchy());
    playback->IncreaseTotalDamage(300, {});
    playback->IncreaseTotalDamage(950, {});
    EXPECT_EQ(playback->totalDamage, 1250);
    engine.step(120);
    EXPECT_EQ(playback->txtTotalDamage->txt->text(), "1250");
}

TEST_F(BattleViewTemplateTest, AnEndlessNightFightShowsTheKillCounterAndCountsIntoIt) {
    buildFor(C_Enum::ETeamType::DARK_GATE, C_Enum::ID_DarkGate::EndlessNight);
    EXPECT_TRUE(screen->totalDeath->activeInHierarchy());
    EXPECT_FALSE(screen->totalDamage->activeInHierarchy());
    // Each call adds its first argument, so two calls with 1 make 2. The damage counter stays
    // hidden, as one gate shows one of the two.
    playback->IncreaseTotalDeath(1, {}, 0);
    playback->IncreaseTotalDeath(1, {}, 0);
    EXPECT_EQ(playback->totalDeath, 2);
    engine.step(120);
    EXPECT_EQ(playback->txtTotalDeath->txt->text(), "2");
}

TEST_F(BattleViewTemplateTest, AnotherFightShowsNoCounterAndCountsNothing) {
    buildFor(C_Enum::ETeamType::PVP_OFFLINE, C_Enum::ID_DarkGate::None);
    EXPECT_FALSE(screen->totalDamage->activeInHierarchy());
    EXPECT_FALSE(screen->totalDeath->activeInHierarchy());
    EXPECT_FALSE(screen->totalCandy->activeInHierarchy());
    // Damage in a fight without a counter must be dropped, so the total stays 0 rather than
    // growing unseen.
    playback->IncreaseTotalDamage(300, {});
    EXPECT_EQ(playback->totalDamage, 0);
}

TEST_F(BattleViewTemplateTest, TheVersusOverlayPlaysItsClosingAndSnowFallsOnlyAtAChristmasGate) {
    // Snow needs both the Christmas flag and a dark gate. The last two cases each lack one of the
    // two conditions.
    const struct {
        const char* name;
        C_Enum::ETeamType kind;
        bool christmas;
        bool snow;
    } cases[] = {{"christmas gate", C_Enum::ETeamType::DARK_GATE, true, true},
                 {"gate", C_Enum::ETeamType::DARK_GATE, false, false},
                 {"christmas arena", C_Enum::ETeamType::PVP_OFFLINE, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        manager->isChristmas = c.christmas;
        buildFor(c.kind, C_Enum::ID_DarkGate::DarkRealm);
        UIPlayManager* versus = UIPlayManager::instance;
        ASSERT_NE(versus, nullptr);
        ASSERT_TRUE(versus->Snow && versus->animVs);
        engine::GameObject* battle = versus->gameObject();
        // The snow is decided when the object is enabled, so it is switched off and on after the
        // flag and the kind are set.
        battle->setActive(false);
        battle->setActive(true);
        EXPECT_EQ(versus->Snow->activeSelf(), c.snow);

        versus->StartVS();
        // The closing is a coroutine. One engine step is enough to reach the "Close" state, but
        // the screen goes away only after kCloseSeconds, and the extra 0.1 keeps the check clear
        // of that limit.
        versus->StartCoroutine(versus->_EndVS());
        engine.step();
        EXPECT_EQ(versus->animVs->currentStateName(), "Close");
        engine.runFor(UIPlayManager::kCloseSeconds + 0.1);
        EXPECT_FALSE(versus->vsScreen->activeSelf());
        // The view must be gone before the next case builds its own, or two would stand in the
        // scene at once. The step carries out the destruction.
        engine::Destroy(battle);
        engine.step();
    }
}

TEST_F(BattleViewTemplateTest, ASageBarGlowsWhileFullAndShowsItsNumbersOnlyInTestPlay) {
    buildFor(C_Enum::ETeamType::CAMPAIGN, C_Enum::ID_DarkGate::DarkRealm);
    // Both skill templates carry a bar of the same type, so each is tried with test play off and
    // on.
    for (const char* skill : {BattleViewTemplate::kActiveSkill, C_Sage::kFallbackUltimate}) {
        for (const bool testPlay : {false, true}) {
            SCOPED_TRACE(std::string(skill) + (testPlay ? " in test play" : ""));
            // Set before the template is instantiated, because the bar decides on showing its
            // numbers when it starts in the step below.
            manager->isTestPlay = testPlay;
            engine::GameObject* root = engine::Instantiate(skill);
            ASSERT_NE(root, nullptr);
            auto* bar = root->getComponentInChildren<C_UIMagician>();
            ASSERT_NE(bar, nullptr);
            ASSERT_TRUE(bar->fullMana.alive() && bar->epTest.alive());
            engine.step();
            EXPECT_EQ(bar->epTest->gameObject()->activeSelf(), testPlay);
            bar->TestEP(40, 100);
            // Compares in both directions: the text must read "40 / 100" in test play and must not
            // read so outside it.
            EXPECT_EQ(bar->epTest->text() == "40 / 100", testPlay);

            // The value is a share from 0 to 1. The half second lets the bar reach it: at 1.0 the
            // glow is on, and at 0.5 it has to go off again.
            bar->Value(1.0f);
            engine.runFor(0.5);
            EXPECT_TRUE(bar->fullMana->activeSelf());
            bar->Value(0.5f);
            engine.runFor(0.5);
            EXPECT_FALSE(bar->fullMana->activeSelf());
            engine::Destroy(root);
            engine.step();
        }
    }
}

}  // namespace
