// The fighter panels: bars running to their targets, skill captions, the level by side,
// gated change labels, status icons and the sage energy bar.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LabelLog.h"
#include "battle/C_UIHero.h"
#include "battle/C_UIMagician.h"
#include "battle/FighterPanelTemplate.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteCatalog.h"
#include "platform/ui/Text.h"
#include "shell/C_SoftEffect.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"
#include "support/EngineHarness.h"

namespace {

class FighterPanel : public testing_support::EngineTest {
protected:
    void SetUp() override {
        manager = engine::GameObject::create("GameManager")->addComponent<GameManager>();
        manager->myTimeScale = 1.75f;
        FighterPanelTemplate::registerAll();
        // The product's panel on a bare fighter object, held back until a test shows it.
        engine::GameObject* fighter = engine::GameObject::create("fighter");
        panel = FighterPanelTemplate::build(*fighter->transform());
        panel->gameObject()->setActive(false);
        panel->hp = panel->curHp = 1.0f;
        panel->ep = panel->curEp = 0.0f;
        panel->skill = panel->curSkill = 0.0f;
    }
    /// Label names under the label parent, in creation order.
    std::vector<std::string> labels() const {
        std::vector<std::string> names;
        for (const auto& label : battle_test::LabelLog::of(*panel).shown())
            names.push_back(label.kind);
        return names;
    }
    void say(C_Enum::TypeText type, std::string text) {
        engine::scheduler().start(panel->_CreateText(type, std::move(text)));
    }
    static bool shown(const engine::ObjRef<engine::GameObject>& object) {
        return object->activeSelf();
    }
    static bool shown(const engine::ObjRef<engine::Image>& image) {
        return image->gameObject()->activeSelf();
    }

    GameManager* manager = nullptr;
    C_UIHero* panel = nullptr;
};

TEST_F(FighterPanel, EachBarStepIsHalfAFullBarPerSecondAtTheBattleSpeed) {
    panel->gameObject()->setActive(true);
    panel->hp = 0.0f;
    const float before = panel->curHp;
    engine.step();
    const float s = 0.5f * engine::Time::deltaTime() * 1.75f;
    EXPECT_NEAR(panel->curHp, before - s, 1e-5f);
    EXPECT_NEAR(panel->Hp->fillAmount(), panel->curHp, 1e-6f);
    engine.runFor(1.2);
    EXPECT_EQ(panel->curHp, 0.0f) << "a full bar takes about 1.14 s at 1.75 and stops exactly";
}

TEST_F(FighterPanel, ArmorAboveAFullBarShowsTheOverflowAndNoArmorHidesTheShield) {
    panel->am = 0.3f;
    panel->hp = 0.9f;
    panel->gameObject()->setActive(true);
    engine.runFor(1.5);
    EXPECT_FLOAT_EQ(panel->AmL->fillAmount(), 1.0f) << "armor plus health, as far as it shows";
    EXPECT_TRUE(shown(panel->AmR));
    EXPECT_FLOAT_EQ(panel->AmR->fillAmount(), 0.3f);
    EXPECT_TRUE(shown(panel->shield));
    panel->am = 0.0f;
    engine.runFor(1.5);
    EXPECT_FALSE(shown(panel->AmR));
    EXPECT_FALSE(shown(panel->shield));
}

TEST_F(FighterPanel, TheSkillCaptionTurnsMinorAtAFifthAndMajorWhenFullAndHidesOnReset) {
    panel->gameObject()->setActive(true);
    panel->skill = 1.0f;
    bool sawMinorBelowFifth = false, sawMinor = false;
    while (panel->curSkill < 1.0f) {
        engine.step();
        if (shown(panel->textMinor)) {
            sawMinor = true;
            sawMinorBelowFifth |= panel->curSkill < C_UIHero::kMinorSkill;
            EXPECT_TRUE(shown(panel->imageMinor));
            EXPECT_FLOAT_EQ(panel->imageMinor->fillAmount(), panel->curSkill);
        }
    }
    EXPECT_TRUE(sawMinor);
    EXPECT_FALSE(sawMinorBelowFifth);
    EXPECT_TRUE(shown(panel->textMajor) && shown(panel->imageMajor));
    EXPECT_FALSE(shown(panel->textMinor));
    panel->skill = 0.0f;
    engine.step();
    EXPECT_FALSE(shown(panel->textMajor) || shown(panel->imageMajor) || shown(panel->textMinor));
}

TEST_F(FighterPanel, TheOtherSideShowsNoLevelInDarkGateAndMonsterHunt) {
    const struct {
        C_Enum::ETeamType battle;
        int team;
        bool level;
    } cases[] = {{C_Enum::ETeamType::DARK_GATE, 1, false},
                 {C_Enum::ETeamType::MONTER_HUNT, 1, false},
                 {C_Enum::ETeamType::DARK_GATE, 0, true},
                 {C_Enum::ETeamType::CAMPAIGN, 1, true}};
    for (const auto& c : cases) {
        manager->typeBattle = static_cast<std::int32_t>(c.battle);
        panel->set(c.team, 30, "401", true);
        EXPECT_EQ(panel->lvTxt->gameObject()->activeSelf(), c.level)
            << static_cast<int>(c.battle) << " team " << c.team;
        EXPECT_EQ(panel->lvTxt->text(), "30");
        EXPECT_EQ(panel->isRight, c.team == 1);
    }
}

TEST_F(FighterPanel, DamageLabelsComeOutOnePerGameSecondWhileUngatedOnesShowAtOnce) {
    panel->gameObject()->setActive(true);
    for (int hit = 0; hit < 5; ++hit) say(C_Enum::TypeText::Dame, "- " + std::to_string(hit));
    say(C_Enum::TypeText::Crit, "- 99");
    say(C_Enum::TypeText::Heal, "+ 5");
    say(C_Enum::TypeText::Dodge, "Dodge");
    say(C_Enum::TypeText::Am, "12");
    EXPECT_EQ(labels(), (std::vector<std::string>{
                            FighterPanelTemplate::kDameLabel, FighterPanelTemplate::kHealLabel,
                            FighterPanelTemplate::kDodgeLabel, FighterPanelTemplate::kAmLabel}));
    std::vector<double> damageTimes{engine::Time::time()};
    std::size_t seen = labels().size();
    while (engine::Time::time() < 5.0) {
        engine.step();
        for (; seen < labels().size(); ++seen) {
            EXPECT_NE(labels()[seen], FighterPanelTemplate::kHealLabel);
            damageTimes.push_back(engine::Time::time());
        }
    }
    ASSERT_EQ(damageTimes.size(), 6u) << "five damage labels and the critical one";
    for (std::size_t i = 1; i < damageTimes.size(); ++i)
        EXPECT_NEAR(damageTimes[i] - damageTimes[i - 1], 1.0 / 1.75, 0.05);
    const auto& made = battle_test::LabelLog::of(*panel).shown();
    const auto textOf = [&](std::size_t fromEnd) { return made[made.size() - fromEnd].text; };
    EXPECT_EQ(textOf(2), "- 4");
    EXPECT_EQ(textOf(1), "- 99") << "the critical hit waits behind the held damage labels";
}

TEST_F(FighterPanel, StatusIconsAreTrackedOncePerKeyAndLeaveWithTheirRemoval) {
    panel->AddEffect("SE016");
    panel->AddEffect("SE016_2");
    EXPECT_EQ(panel->softEffects.size(), 2u);
    EXPECT_EQ(panel->softEffects["SE016"]->rs_effect, "SE016");
    panel->RemoveEffect("SE016");
    panel->RemoveEffect("SE404");
    EXPECT_EQ(panel->softEffects.size(), 1u);
    panel->RemoveAllEffect();
    EXPECT_TRUE(panel->softEffects.empty());
    engine.runFor(0.7);
    EXPECT_EQ(panel->posSE->children().size(), 0u);
}

TEST_F(FighterPanel, ASageBarRetargetedMidwayMovesOnFromWhereItStands) {
    engine::GameObject* root = engine::GameObject::create<engine::RectTransform>("sage");
    auto* bar = root->addComponent<C_UIMagician>();
    bar->Ep = ui_build::widget<engine::Image>(root->transform(), "Ep");
    bar->anim = 0.001f;  // slow enough to catch it midway
    bar->Value(0.5f);
    engine.step(3);
    const float midway = bar->curVal;
    ASSERT_GT(midway, 0.0f);
    ASSERT_LT(midway, 0.5f);
    bar->Value(0.8f);
    EXPECT_FLOAT_EQ(bar->curVal, std::min(0.8f, midway + std::max(C_UIMagician::kMinStep,
                                                                  0.001f * (0.8f - midway) *
                                                                      engine::Time::deltaTime() *
                                                                      1.75f * 1000.0f)));
    engine.runFor(3.0);
    EXPECT_FLOAT_EQ(bar->curVal, 0.8f);
    EXPECT_FLOAT_EQ(bar->Ep->fillAmount(), 1.0f - 0.8f);
}

}  // namespace

namespace {

TEST_F(FighterPanel, DeathHidesThePanelAfterItsGameTimeAndTheArmorIconFollowsItsElement) {
    panel->gameObject()->setActive(true);
    engine::scheduler().start(panel->_Hide(0.6f));
    EXPECT_FALSE(shown(panel->fullMana));
    engine.runFor(0.6 / 1.75 - 0.05);
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    engine.runFor(0.1);
    EXPECT_FALSE(panel->gameObject()->activeSelf());

    engine::SpriteInfo info;
    engine::SpriteCatalog::define("Sprites/ElementAM/ELAM403", info);
    panel->ChangeELAM("403");
    EXPECT_EQ(panel->shield->sprite(), "Sprites/ElementAM/ELAM403");
    EXPECT_EQ(panel->elAm, "403");
}

TEST_F(FighterPanel, TheSmallFormShowsOnlyTheLevelAndTestTextsNeedTestPlay) {
    panel->set(12, 0);
    EXPECT_TRUE(shown(panel->BotUI));
    EXPECT_FALSE(shown(panel->TopUI));
    EXPECT_EQ(panel->lvTxt2->text(), "12");
    engine.step();
    EXPECT_FALSE(panel->hpTest->gameObject()->activeSelf());
    panel->TestHP(40, 90);
    EXPECT_EQ(panel->hpTest->text(), "");
    manager->isTestPlay = true;
    panel->TestHP(40, 90);
    EXPECT_EQ(panel->hpTest->text(), "40 / 90");
}

TEST_F(FighterPanel, ImmortalEndsWithAWhiteFrame) {
    panel->FHp->setColor({1, 0, 0, 1});
    panel->IMMORTAL(true);
    panel->IMMORTAL(false);
    EXPECT_EQ(panel->FHp->color(), engine::Color::white());
}

}  // namespace
