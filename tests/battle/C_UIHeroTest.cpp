// The fighter panels of shipped fighters, driven by their fighters' records: bars running to
// their targets, skill captions, the level by side, gated change labels, status icons and the
// sage energy bar.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LabelLog.h"
#include "battle/BattleViewTemplate.h"
#include "battle/C_Hero.h"
#include "battle/C_Magician.h"
#include "battle/C_Sage.h"
#include "battle/C_UIHero.h"
#include "battle/C_UIMagician.h"
#include "battle/FighterPanelTemplate.h"
#include "battle/FighterTemplate.h"
#include "battle/animations/FighterScriptSettings.h"
#include "data/M_Character.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/media/MediaContent.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteCatalog.h"
#include "platform/ui/Text.h"
#include "shell/C_SoftEffect.h"
#include "shell/GameManager.h"
#include "support/EngineHarness.h"

namespace {

// Builds one fighter from its template, enters it into a fight with a record whose limits are
// round numbers, and checks what its panel shows after changes are pushed through the fighter.
// Control runs from the record through SetCharater and the Push and Change pairs into the panel,
// whose bars and labels then move on as the harness steps frames. SetUp lets the bars settle
// first, so a test starts from a panel at rest. The battle speed is 1.75, so game seconds have to
// be divided by it to get engine seconds.
class FighterPanel : public testing_support::EngineTest {
protected:
    void SetUp() override {
        engine::media::setContentFolder(QUORLITH_SOURCE_DIR "/content");
        FighterScriptSettings::reset();
        manager = engine::GameObject::create("GameManager")->addComponent<GameManager>();
        manager->myTimeScale = 1.75f;
        // Registration has to come before the Instantiate below, which looks the fighter up by its
        // template path.
        FighterTemplate::registerAll();
        engine::GameObject* fighter = engine::Instantiate("Prefabs/Hero/T1009");
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use hero and
        // panel without checking them again.
        ASSERT_NE(fighter, nullptr);
        hero = fighter->getComponent<C_Hero>();
        ASSERT_NE(hero, nullptr);
        panel = hero->UIHero.get();
        ASSERT_NE(panel, nullptr);
        record.isEx = true;
        record.actor_id = "hero";
        record.id = "T1009";
        record.element = "E401";
        record.level = 30;
        record.max_hp = record.current_hp = 1000;
        record.max_am = 1000;
        record.max_ep = 1000;
        record.max_skill = 10;
        enter();
    }
    void TearDown() override {
        // The script settings and the content folder are static state that outlives the fixture,
        // so both are put back for the next test.
        FighterScriptSettings::reset();
        engine::media::setContentFolder("content");
    }
    /// The fighter takes the record as a fight enters it; its bars reach their targets.
    void enter(bool isUpDown = true) {
        hero->SetCharater(record, true, isUpDown);
        // A full bar needs 1 / (0.5 * 1.75) = 1.14 s, so 1.5 s brings any bar to its target.
        engine.runFor(1.5);
    }
    // Queues one health change and applies it at once. A negative delta is damage and a positive
    // one heals; against max_hp 1000, a delta of -100 moves the bar target by a tenth.
    void changeHp(std::int32_t delta, bool critical = false) {
        M_Prop change;
        change.par7d0 = delta;
        change.par7d1 = critical;
        hero->PushChangeHp(change);
        hero->ChangeHp();
    }
    void changeArmor(std::int32_t value) {
        M_Prop change;
        change.par11d0 = value;
        hero->PushChangeAm(change);
        hero->ChangeAm();
    }
    /// Label names under the label parent, in creation order.
    std::vector<std::string> labels() const {
        std::vector<std::string> names;
        for (const auto& label : battle_test::LabelLog::of(*panel).shown())
            names.push_back(label.kind);
        return names;
    }
    static bool shown(const engine::ObjRef<engine::GameObject>& object) {
        return object->activeSelf();
    }
    static bool shown(const engine::ObjRef<engine::Image>& image) {
        return image->gameObject()->activeSelf();
    }

    GameManager* manager = nullptr;
    M_Character record;
    C_Hero* hero = nullptr;
    C_UIHero* panel = nullptr;
};

TEST_F(FighterPanel, EachBarStepIsHalfAFullBarPerSecondAtTheBattleSpeed) {
    ASSERT_FLOAT_EQ(panel->curHp, 1.0f);
    changeHp(-1000);
    // The target hp jumps within the call, while curHp follows it frame by frame.
    EXPECT_EQ(panel->hp, 0.0f);
    const float before = panel->curHp;
    engine.step();
    // With a frame of 0.02 s, for example, the step is 0.5 * 0.02 * 1.75 = 0.0175 of the bar.
    const float s = 0.5f * engine::Time::deltaTime() * 1.75f;
    EXPECT_NEAR(panel->curHp, before - s, 1e-5f);
    EXPECT_NEAR(panel->Hp->fillAmount(), panel->curHp, 1e-6f);
    engine.runFor(1.2);
    // Exact equality holds only if the last step is cut to the remaining distance instead of
    // passing the target.
    EXPECT_EQ(panel->curHp, 0.0f) << "a full bar takes about 1.14 s at 1.75 and stops exactly";
}

TEST_F(FighterPanel, ArmorAboveAFullBarShowsTheOverflowAndNoArmorHidesTheShield) {
    changeArmor(300);
    // Health is now 900 / 1000 and armor 300 / 1000. Together they make 1.2 bars, so the left
    // armor bar stops at 1, while the right one is expected at the armor's own share, 0.3.
    changeHp(-100);
    engine.runFor(1.5);
    EXPECT_FLOAT_EQ(panel->AmL->fillAmount(), 1.0f) << "armor plus health, as far as it shows";
    EXPECT_TRUE(shown(panel->AmR));
    EXPECT_FLOAT_EQ(panel->AmR->fillAmount(), 0.3f);
    EXPECT_TRUE(shown(panel->shield));
    changeArmor(-300);
    engine.runFor(1.5);
    EXPECT_FALSE(shown(panel->AmR));
    EXPECT_FALSE(shown(panel->shield));
}

TEST_F(FighterPanel, TheSkillCaptionTurnsMinorAtAFifthAndMajorWhenFullAndHidesOnReset) {
    ASSERT_FLOAT_EQ(panel->curSkill, 0.0f);
    hero->ChangeSkill(record.max_skill);
    bool sawMinorBelowFifth = false, sawMinor = false;
    // There is no time limit here: the loop ends because the bar lands on exactly 1.
    while (panel->curSkill < 1.0f) {
        engine.step();
        if (shown(panel->textMinor)) {
            sawMinor = true;
            // The flag stays true once set, so a single early frame is still caught after the
            // loop.
            sawMinorBelowFifth |= panel->curSkill < C_UIHero::kMinorSkill;
            EXPECT_TRUE(shown(panel->imageMinor));
            EXPECT_FLOAT_EQ(panel->imageMinor->fillAmount(), panel->curSkill);
        }
    }
    // Without this check the test would also pass if the minor caption had never appeared.
    EXPECT_TRUE(sawMinor);
    EXPECT_FALSE(sawMinorBelowFifth);
    EXPECT_TRUE(shown(panel->textMajor) && shown(panel->imageMajor));
    EXPECT_FALSE(shown(panel->textMinor));
    hero->ChangeSkill(-record.max_skill);
    engine.step();
    EXPECT_FALSE(shown(panel->textMajor) || shown(panel->imageMajor) || shown(panel->textMinor));
}

TEST_F(FighterPanel, TheOtherSideShowsNoLevelInDarkGateAndMonsterHunt) {
    // Two rows hide the level. The other two change one condition each, the side or the battle
    // type, and so prove that both are needed.
    const struct {
        C_Enum::ETeamType battle;
        int team;
        bool level;
    } cases[] = {{C_Enum::ETeamType::DARK_GATE, 1, false},
                 {C_Enum::ETeamType::MONTER_HUNT, 1, false},
                 {C_Enum::ETeamType::DARK_GATE, 0, true},
                 {C_Enum::ETeamType::CAMPAIGN, 1, true}};
    for (const auto& c : cases) {
        // The battle type is set before SetCharater because the level's visibility is checked
        // right after that call, with no frame between.
        manager->typeBattle = static_cast<std::int32_t>(c.battle);
        record.team = c.team;
        hero->SetCharater(record, true, true);
        EXPECT_EQ(panel->lvTxt->gameObject()->activeSelf(), c.level)
            << static_cast<int>(c.battle) << " team " << c.team;
        EXPECT_EQ(panel->lvTxt->text(), "30");
        EXPECT_EQ(panel->isRight, c.team == 1);
    }
}

TEST_F(FighterPanel, DamageLabelsComeOutOnePerGameSecondWhileUngatedOnesShowAtOnce) {
    // Five hits of 1 to 5 points arrive in one frame: the first label shows at once and four are
    // held back.
    for (int hit = 0; hit < 5; ++hit) changeHp(-hit - 1);
    changeHp(-99, true);
    changeHp(5);
    hero->isHit = false;  // the skill that beats it misses
    hero->_Beaten(false, false);
    changeArmor(12);
    EXPECT_EQ(labels(), (std::vector<std::string>{
                            FighterPanelTemplate::kDameLabel, FighterPanelTemplate::kHealLabel,
                            FighterPanelTemplate::kDodgeLabel, FighterPanelTemplate::kAmLabel}));
    // The first damage label is already out, so its time opens the list and the loop adds the
    // later ones.
    std::vector<double> damageTimes{engine::Time::time()};
    std::size_t seen = labels().size();
    // The limit is a clock reading, not a duration: the 1.5 s run in enter counts towards it, and
    // the five gaps of 1 / 1.75 = 0.57 s need about 2.86 s more.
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
    // Counts from the end, so 1 is the newest label and 2 the one before it.
    const auto textOf = [&](std::size_t fromEnd) { return made[made.size() - fromEnd].text; };
    EXPECT_EQ(textOf(2), "- 5");
    EXPECT_EQ(textOf(1), "- 99") << "the critical hit waits behind the held damage labels";
}

TEST_F(FighterPanel, StatusIconsAreTrackedOncePerKeyAndLeaveWithTheirRemoval) {
    panel->AddEffect("SE016");
    panel->AddEffect("SE016_2");
    EXPECT_EQ(panel->softEffects.size(), 2u);
    // Indexing the map would insert an empty entry for an absent key, so the size is checked
    // first.
    EXPECT_EQ(panel->softEffects["SE016"]->rs_effect, "SE016");
    panel->RemoveEffect("SE016");
    panel->RemoveEffect("SE404");
    EXPECT_EQ(panel->softEffects.size(), 1u);
    panel->RemoveAllEffect();
    EXPECT_TRUE(panel->softEffects.empty());
    // The map is empty at once, but the icon objects get 0.7 s, or 1.225 game seconds, to leave
    // their parent.
    engine.runFor(0.7);
    EXPECT_EQ(panel->posSE->children().size(), 0u);
}

TEST_F(FighterPanel, ASageBarRetargetedMidwayMovesOnFromWhereItStands) {
    BattleViewTemplate::registerAll();
    engine::GameObject* ultimate = engine::Instantiate(C_Sage::kFallbackUltimate);
    ASSERT_NE(ultimate, nullptr);
    C_UIMagician* bar = ultimate->getComponent<C_Magician>()->UIMagician.get();
    ASSERT_NE(bar, nullptr);
    bar->anim = 0.001f;  // slow enough to catch it midway
    bar->Value(0.5f);
    engine.step(3);
    const float midway = bar->curVal;
    ASSERT_GT(midway, 0.0f);
    ASSERT_LT(midway, 0.5f);
    bar->Value(0.8f);
    // Value takes its first step inside the call, as no frame runs between it and this check. From
    // 0.1 with a 0.02 s frame, the proportional step is 0.001 * 0.7 * 0.02 * 1.75 * 1000 = 0.0245,
    // unless kMinStep is larger, and the result is capped at 0.8.
    EXPECT_FLOAT_EQ(bar->curVal, std::min(0.8f, midway + std::max(C_UIMagician::kMinStep,
                                                                  0.001f * (0.8f - midway) *
                                                                      engine::Time::deltaTime() *
                                                                      1.75f * 1000.0f)));
    engine.runFor(3.0);
    EXPECT_FLOAT_EQ(bar->curVal, 0.8f);
    // The image covers the part that is still missing, so a value of 0.8 leaves a fill of 0.2.
    EXPECT_FLOAT_EQ(bar->Ep->fillAmount(), 1.0f - 0.8f);
}

}  // namespace

namespace {

TEST_F(FighterPanel, DeathHidesThePanelAfterItsGameTimeAndTheArmorIconFollowsItsElement) {
    // Starting the routine runs it up to its first wait, which is why fullMana can be checked
    // without a step.
    engine::scheduler().start(panel->_Hide(0.6f));
    EXPECT_FALSE(shown(panel->fullMana));
    // The wait lasts 0.6 / 1.75 = 0.343 s. The two checks fall at about 0.293 s and 0.393 s, one
    // on each side of it.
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
    record.level = 12;
    record.max_hp = record.current_hp = 90;
    enter(false);
    EXPECT_TRUE(shown(panel->BotUI));
    EXPECT_FALSE(shown(panel->TopUI));
    EXPECT_EQ(panel->lvTxt2->text(), "12");
    engine.step();
    EXPECT_FALSE(panel->hpTest->gameObject()->activeSelf());
    changeHp(-20);
    EXPECT_EQ(panel->hpTest->text(), "");
    manager->isTestPlay = true;
    changeHp(-30);
    // Both hits count, 90 - 20 - 30 = 40, although the first one was applied while the text stayed
    // empty.
    EXPECT_EQ(panel->hpTest->text(), "40 / 90");
}

TEST_F(FighterPanel, ImmortalEndsWithAWhiteFrame) {
    // Starting from red shows that the end of the effect sets white and does not bring back the
    // earlier color.
    panel->FHp->setColor({1, 0, 0, 1});
    panel->IMMORTAL(true);
    panel->IMMORTAL(false);
    EXPECT_EQ(panel->FHp->color(), engine::Color::white());
}

}  // namespace
