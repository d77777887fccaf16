// The sage and celestial panels: icon numbers, the energy bar rule, the panel's buttons, the
// tap gates of an active skill and an ultimate, and an ultimate shown without its video.
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "FightingScreenFixture.h"
#include "battle/C_ActiveSkill.h"
#include "battle/C_Magician.h"
#include "battle/C_Sage.h"
#include "battle/C_UIMagician.h"
#include "battle/I_Magician.h"
#include "battle/SageEnergy.h"
#include "shell/PlayVideo.h"

namespace {

using battle_test::BattleFixture;
using battle_test::FightingScreenFixture;

constexpr const char* kButton = "Prefabs/Test/ActiveSkill";

void registerButton() {
    engine::Templates::add(kButton, [](const engine::Template&) {
        engine::GameObject* object = engine::GameObject::create("ActiveSkill");
        auto* button = object->addComponent<C_ActiveSkill>();
        engine::GameObject* bar = engine::GameObject::create("Bar");
        bar->transform()->setParent(object->transform(), false);
        button->UIMagician = bar->addComponent<C_UIMagician>();
        return object;
    });
}

M_Magician slot(const std::string& id, C_Enum::SageType type, int current, int max = 100) {
    M_Magician skill;
    skill.sageSkill.id = id;
    skill.sageSkill.type = type;
    skill.max_ep = max;
    skill.current_ep = current;
    skill.isEx = !id.empty();
    return skill;
}

M_Sage sageWith(std::vector<M_Magician> actives, int team = 0) {
    M_Sage sage;
    sage.actor_id = team == 0 ? "SG0" : "SG1";
    sage.type = C_Enum::CharacterType::Sage;
    sage.team = team;
    sage.a_skills = std::move(actives);
    sage.u_skills.push_back(slot("SS0001", C_Enum::SageType::Ultimate, 0));
    return sage;
}

/// An ultimate script that notes when it plays.
class NotingScript : public engine::Behaviour, public I_Magician {
public:
    int plays = 0;
    engine::Routine Play() override {
        ++plays;
        return wait();
    }

private:
    static engine::Routine wait() { co_await engine::WaitForSeconds(0.5f); }
};

TEST(SageIcons, TheFirstRunOfDigitsIsBroughtIntoOneToThirtyBySteps) {
    const std::pair<const char*, int> cases[] = {{"SS0026", 26}, {"SS0055", 26}, {"SS0084", 26},
                                                 {"SS0001", 1},  {"SS0030", 30}, {"SS0031", 2},
                                                 {"SS", 0},      {"A12B3", 12}};
    for (const auto& [id, icon] : cases) EXPECT_EQ(C_ActiveSkill::iconNumber(id), icon) << id;
}

TEST(SageEnergyBar, AGainOnAFullBarShowsNoTextAndEveryChangeIsClamped) {
    EXPECT_EQ(SageEnergy::textFor(20, true), "");
    EXPECT_EQ(SageEnergy::textFor(20, false), "+ 20");
    EXPECT_EQ(SageEnergy::textFor(-35, true), "- 35");

    M_Magician full = slot("SS0002", C_Enum::SageType::Active, 100);
    bool isFull = false;
    SageEnergy::apply(full, nullptr, 20, isFull);
    EXPECT_EQ(full.Current_ep(), 100);
    EXPECT_TRUE(isFull);
    SageEnergy::apply(full, nullptr, -250, isFull);
    EXPECT_EQ(full.Current_ep(), 0);
    EXPECT_TRUE(isFull);  // only a request clears it
}

class C_SageTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        registerButton();
        engine::Templates::add("Prefabs/SS/SS0001", [](const engine::Template&) {
            engine::GameObject* object = engine::GameObject::create("SS0001");
            object->addComponent<NotingScript>();
            object->addComponent<C_Magician>();
            return object;
        });
        engine::GameObject* object = engine::GameObject::create("SageL");
        panel = object->addComponent<C_Sage>();
        engine::GameObject* content = engine::GameObject::create("content");
        content->transform()->setParent(object->transform(), false);
        panel->content = content->transform();
        panel->prb = kButton;
        panel->ultimateSkillPos = object->transform();
    }
    C_Sage* panel = nullptr;
};

TEST_F(C_SageTest, ASageWithAnEmptySecondSlotHasThreeButtonsAndOnlyTheFilledOnesInItsSkills) {
    panel->set(sageWith({slot("SS0002", C_Enum::SageType::Active, 10), slot("", {}, 0),
                         slot("SS0003", C_Enum::SageType::Active, 100)}));
    engine.step(2);
    ASSERT_EQ(panel->PO.Count(), 3);
    EXPECT_TRUE(panel->PO.inUse()[0]->UIMagician->gameObject()->activeSelf());
    EXPECT_FALSE(panel->PO.inUse()[1]->UIMagician->gameObject()->activeSelf());
    EXPECT_EQ(panel->skillDic.size(), 3u);  // two active skills and the ultimate
    EXPECT_TRUE(panel->skillDic.contains("SS0002"));
    EXPECT_TRUE(panel->skillDic.contains("SS0003"));
    EXPECT_TRUE(panel->CheckSkill(engine::ParamValue(std::string("SS0003"))));
    EXPECT_FALSE(panel->CheckSkill(engine::ParamValue(std::string("SS0001"))));
    EXPECT_EQ(playback->dicElmHero["0ActiveSkill"].size(), 2u);
    EXPECT_EQ(playback->dicElmHero["0Magic"].size(), 1u);

    // Every present active skill gets the turn's energy; the empty one is left alone.
    panel->ChangeEpAs(PlayGame::kTurnSageEnergy, -1);
    EXPECT_EQ(panel->PO.inUse()[0]->magician.Current_ep(), 30);
    EXPECT_EQ(panel->PO.inUse()[2]->magician.Current_ep(), 100);
    panel->ChangeEpAs(5, 7);  // outside the pool: ignored

    // A later fight with one slot reuses the first button and gives the others back.
    panel->Clear();
    panel->set(sageWith({slot("SS0004", C_Enum::SageType::Active, 0)}));
    EXPECT_EQ(panel->PO.Count(), 1);
    EXPECT_EQ(panel->skillDic.size(), 2u);
}

TEST_F(C_SageTest, WithVideosOffTheUltimateRunsItsScriptAtOnceAndIsIdleAfterIt) {
    auto* videoObject = engine::GameObject::create("PlayVideo");
    PlayVideo* video = videoObject->addComponent<PlayVideo>();
    video->isPlay = false;
    panel->set(sageWith({}));
    C_Magician* ultimate = panel->magician.get();
    ASSERT_NE(ultimate, nullptr);
    ultimate->nameVideoClip = "SS0001";
    auto* script = ultimate->gameObject()->getComponent<NotingScript>();
    playback->targets.push_back(panel);

    panel->Play(engine::ParamValue(std::string("SS0001")), false, true, nullptr);
    EXPECT_EQ(script->plays, 1);  // no video: the script started in the same step
    EXPECT_FALSE(panel->IsPlay());
    engine.runFor(0.6);
    EXPECT_TRUE(panel->IsPlay());

    // Without targets the script does not run.
    playback->targets.clear();
    panel->Play(engine::ParamValue(std::string("SS0001")), false, true, nullptr);
    EXPECT_EQ(script->plays, 1);
    EXPECT_TRUE(panel->IsPlay());
}

class SageRequestTest : public FightingScreenFixture {
protected:
    void SetUp() override {
        FightingScreenFixture::SetUp();
        registerButton();
    }
    C_ActiveSkill* fullActiveSkill(int team) {
        auto* button = engine::Instantiate(kButton)->getComponent<C_ActiveSkill>();
        M_Sage sage = sageWith({}, team);
        button->StartCoroutine(
            button->_set(slot("SS0005", C_Enum::SageType::Active, 100), sage, 0));
        return button;
    }
};

TEST_F(SageRequestTest, AnActiveSkillIsAskedForOnlyWhenEveryGateHoldsAndItsBarEmptiesAtOnce) {
    C_ActiveSkill* mine = fullActiveSkill(0);
    C_ActiveSkill* theirs = fullActiveSkill(1);
    ASSERT_TRUE(mine->isFullMana);

    // Refused: the board hidden, automatic play on, a fighter still busy, the enemy's sage.
    board->isHideBoard = true;
    mine->RequestSageSkill();
    board->isHideBoard = false;
    screen->isAuto = true;
    mine->RequestSageSkill();
    screen->isAuto = false;
    playback->turn = false;
    mine->RequestSageSkill();
    playback->turn = true;
    theirs->RequestSageSkill();
    EXPECT_EQ(sentCount(CmdDefine::SAGE_SKILL_FIGHTING), 0u);
    EXPECT_EQ(mine->magician.Current_ep(), 100);

    mine->RequestSageSkill();
    EXPECT_EQ(mine->magician.Current_ep(), 0);  // before any answer
    EXPECT_FALSE(mine->isFullMana);
    ASSERT_EQ(sentCount(CmdDefine::SAGE_SKILL_FIGHTING), 1u);
    EXPECT_EQ(sent(CmdDefine::SAGE_SKILL_FIGHTING)[0].getText("skill_id"), "SS0005");
    mine->RequestSageSkill();  // not full any more
    EXPECT_EQ(sentCount(CmdDefine::SAGE_SKILL_FIGHTING), 1u);
}

TEST_F(SageRequestTest, AFullUltimateIsAskedForEvenWithAutoPlayOnAndItsBarStaysFull) {
    C_Sage* celestial = addFullUltimate("CL0", C_Enum::CharacterType::Cel);
    engine.step(2);
    screen->isAuto = true;
    playback->turn = false;
    celestial->magician->RequestSageSkill();
    EXPECT_EQ(sentCount(CmdDefine::CELESTIAL_SKILL_FIGHTING), 1u);
    EXPECT_EQ(celestial->magician->magician.Current_ep(), 100);
    EXPECT_FALSE(celestial->isRequestSageSkill());  // until the bar fills again
}

}  // namespace
