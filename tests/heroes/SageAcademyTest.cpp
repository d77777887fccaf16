// The sage academy screen: node icons, the experience bar, the node panel's study and maximum
// steps, the free points' red dot and the tutorial path.

#include <gtest/gtest.h>

#include "SageFixture.h"
#include "connection/CmdDefine.h"
#include "heroes/MageHandle.h"
#include "heroes/SageSkill_Prefab.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/DialogConfirm.h"
#include "shell/NotiManager.h"
#include "shell/TutorialManage.h"

namespace {

using hero_fixture::reply;
using SageType = C_Enum::SageType;

class SageAcademyTest : public sage_fixture::SageTest {
protected:
    /// Taps a node's button, as a player does.
    bool tapNode(const std::string& id) {
        SageSkill_Prefab* object = openAcademy().nodeObject(id);
        EXPECT_NE(object, nullptr) << id;
        return object && object->button.get() && object->button->click();
    }
    bool shown(const engine::ObjRef<engine::GameObject>& object) {
        return object.get() && object->activeSelf();
    }
    static bool interactable(const engine::ObjRef<engine::Button>& button) {
        return button.get() && button->interactable();
    }
    static bool press(const engine::ObjRef<engine::Button>& button) {
        return button.get() && button->click();
    }
};

TEST_F(SageAcademyTest, NodeIdsPickTheirIconAndTier) {
    struct Case {
        const char* id;
        const char* icon;
        const char* tier;
    } cases[] = {{"SS0045", "SAGES16", "II"}, {"SS0060", "SAGES2", "III"},
                 {"SS0027", "SAGES27", ""},   {"SS0031", "SAGES2", "II"},
                 {"SS0059", "SAGES30", "II"}, {"SS0030", "SAGES30", ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(SageSkill_Prefab::iconPath(c.id),
                  std::string("Sprites/Sage_Academy/Skill/") + c.icon)
            << c.id;
        EXPECT_EQ(SageSkill_Prefab::tierText(c.id), c.tier) << c.id;
    }
}

TEST_F(SageAcademyTest, TheExperienceBarFillsBetweenThisLevelsAndTheNextThreshold) {
    SageAcademy& screen = openAcademy();
    struct Case {
        std::int16_t level;
        std::int64_t exp;
        std::int32_t maxExp;
        float fill;
    } cases[] = {{1, 50, 300, 0.25f}, {3, 10, -1, 1.0f}, {1, 0, 100, 1.0f}};
    for (const Case& c : cases) {
        M_SageAcademy academy;
        academy.lvl = c.level;
        academy.exp = c.exp;
        academy.maxExp = c.maxExp;
        screen.setData(academy);
        EXPECT_FLOAT_EQ(screen.progressLevel->fillAmount(), c.fill) << c.maxExp;
    }
}

TEST_F(SageAcademyTest, TheMaximumButtonSpendsTheFreePointsAndSendsOneRequest) {
    configure({{.id = "SS0001", .column = 0, .levels = 1},
               {.id = "SS0006", .column = 1, .levels = 5, .type = SageType::Active}});
    SageAcademy& screen = openAcademy();
    MageHandle::onMessage(
        reply(R"({"cmdid":24007,"ec:short":0,"skills":[{"id":"SS0001","level":1},)"
              R"({"id":"SS0006","level":2}],"max_skill_point":4})"));
    ASSERT_EQ(screen.PointSkill(), 1);
    requests.clear();
    ASSERT_TRUE(tapNode("SS0006"));
    EXPECT_TRUE(shown(screen.BoardInfo_Skill));
    ASSERT_TRUE(interactable(screen.btnMaxLevel));
    ASSERT_TRUE(press(screen.btnMaxLevel));
    EXPECT_EQ(node("SS0006").skilllevel, 3);
    EXPECT_EQ(screen.PointSkill(), 0);
    const auto sentMax = sentWith(CmdDefine::Sage_Skill_MaxSkill);
    ASSERT_EQ(sentMax.size(), 1u);
    EXPECT_EQ(sentMax[0].getText("id"), "SS0006");
    EXPECT_TRUE(sentWith(CmdDefine::Sage_Skill_Study).empty());
    EXPECT_FALSE(interactable(screen.btnLevelUp));
    EXPECT_FALSE(interactable(screen.btnMaxLevel));
    EXPECT_EQ(screen.txtLevel_IS->text().substr(screen.txtLevel_IS->text().size() - 3), "3/5");
}

TEST_F(SageAcademyTest, ALevelUpThatSpendsTheLastPointDisablesBothButtons) {
    configure({{.id = "SS0001", .column = 0, .levels = 1}, {.id = "SS0002", .column = 1}});
    SageAcademy& screen = openAcademy();
    MageHandle::onMessage(
        reply(R"({"cmdid":24007,"ec:short":0,"skills":[{"id":"SS0001","level":1}],)"
              R"("max_skill_point":2})"));
    requests.clear();
    ASSERT_TRUE(tapNode("SS0002"));
    ASSERT_TRUE(press(screen.btnLevelUp));
    EXPECT_EQ(node("SS0002").skilllevel, 1);
    EXPECT_EQ(screen.PointSkill(), 0);
    const auto study = sentWith(CmdDefine::Sage_Skill_Study);
    ASSERT_EQ(study.size(), 1u);
    EXPECT_EQ(study[0].getText("id"), "SS0002");
    EXPECT_FALSE(interactable(screen.btnLevelUp));
    EXPECT_FALSE(interactable(screen.btnMaxLevel));
    SageSkill_Prefab* object = screen.nodeObject("SS0002");
    EXPECT_EQ(object->txtLvl->text(), "1/3");
}

TEST_F(SageAcademyTest, ANodeClosedToPlayersAnswersWithANoticeAndOpensNoPanel) {
    configure(
        {{.id = "SS0001", .column = 0, .levels = 1}, {.id = "SS0003", .column = 1, .status = 0}});
    SageAcademy& screen = openAcademy();
    ASSERT_TRUE(tapNode("SS0003"));
    EXPECT_FALSE(shown(screen.BoardInfo_Skill));
    EXPECT_EQ(toastTexts(), std::vector<std::string>{"Coming soon"});
    EXPECT_TRUE(screen.nodeObject("SS0003")->I_LOCK->activeSelf()) << "drawn locked";
}

TEST_F(SageAcademyTest, ThePanelNamesPrerequisitesOneAfterAnotherAndTheExcludedNodes) {
    configure({{.id = "SS0002", .column = 0, .tag = {"fire"}},
               {.id = "SS0006", .column = 0, .levels = 5},
               {.id = "SS0010",
                .column = 1,
                .msps = 4,
                .tag = {"fire", "ice"},
                .dependent = {{.skill = "SS0002", .level = 1}, {.skill = "SS0006", .level = 5}}},
               {.id = "SS0011", .column = 1, .tag = {"ice"}}});
    SageAcademy& screen = openAcademy();
    const M_SageSkill& chosen = node("SS0010");
    EXPECT_EQ(screen.requirementText(chosen),
              "- Lb_sage_skill_point_spent: 4Needs SS0002 name(Lv.1)SS0006 name(Lv.5)");
    EXPECT_EQ(screen.exclusionText(chosen), "SS0010 name excludes SS0002 name, SS0011 name");
    EXPECT_EQ(screen.exclusionText(node("SS0006")), "");
}

TEST_F(SageAcademyTest, FreePointsSwitchTheSkillButtonsRedDot) {
    SageAcademy& screen = openAcademy();
    screen.PointSkill(3);
    EXPECT_TRUE(badges->isLit(SageAcademy::kSkillBadge));
    screen.PointSkill(0);
    EXPECT_FALSE(badges->isLit(SageAcademy::kSkillBadge));
}

TEST_F(SageAcademyTest, TheTutorialLeadsAlongItsPathAndFinishesAfterTheLastNode) {
    std::vector<sage_fixture::NodeDef> tree = {{.id = "SS0001", .column = 0, .levels = 1}};
    for (const char* id : SageAcademy::kTutorialPath)
        tree.push_back({.id = id, .column = 1, .levels = std::string(id) == "SS0006" ? 5 : 1});
    configure(tree);
    auto* tutorial = engine::GameObject::create("Tutorial")->addComponent<TutorialManage>();
    SageAcademy& screen = openAcademy();
    EXPECT_EQ(tutorial->curTUT, 52);
    MageHandle::onMessage(
        reply(R"({"cmdid":24007,"ec:short":0,"skills":[{"id":"SS0001","level":1}],)"
              R"("max_skill_point":20})"));
    ASSERT_TRUE(screen.controlHideBoard);
    std::vector<std::string> studied;
    for (int step = 0; step < 20 && !tutorial->CheckEndTut(C_Enum::TUTORIAL::SAGE); ++step) {
        // The hand's node: the first of the path still below its tutorial level.
        std::string target;
        for (const char* id : SageAcademy::kTutorialPath) {
            const int wanted = std::string(id) == "SS0006" ? 5 : 1;
            if (node(id).skilllevel < wanted) {
                target = id;
                break;
            }
        }
        ASSERT_FALSE(target.empty());
        if (!shown(screen.BoardInfo_Skill)) {
            ASSERT_TRUE(tapNode(target)) << target;
        }
        EXPECT_FALSE(interactable(screen.btnMaxLevel)) << "no maximum during the tutorial";
        screen.DeSelectSkill();
        EXPECT_TRUE(shown(screen.BoardInfo_Skill)) << "the panel stays open";
        ASSERT_TRUE(press(screen.btnLevelUp)) << target;
        studied.push_back(target);
    }
    EXPECT_TRUE(tutorial->CheckEndTut(C_Enum::TUTORIAL::SAGE));
    EXPECT_EQ(studied.size(), 12u);  // SS0002, SS0006 five times, six more
    EXPECT_EQ(node("SS0006").skilllevel, 5);
    EXPECT_EQ(node("SS0027").skilllevel, 1);
    EXPECT_FALSE(screen.controlHideBoard);
}

}  // namespace

namespace {

class SageAcademyResetTest : public SageAcademyTest {};

TEST_F(SageAcademyResetTest, AResetAsksFirstThenSendsItsCommandAndRightAfterItTheTreeRequest) {
    SageAcademy& screen = openAcademy();
    const std::pair<void (SageAcademy::*)(), int> resets[] = {
        {&SageAcademy::onClickResetAllSkill, CmdDefine::Sage_Skill_ResetAll},
        {&SageAcademy::onClickResetLastColumnSkill, CmdDefine::Sage_Skill_ResetLastColumn}};
    for (const auto& [reset, cmdid] : resets) {
        requests.clear();
        (screen.*reset)();
        EXPECT_TRUE(requests.empty()) << cmdid << ": nothing before the answer";
        engine::GameObject* shownDialog = manager->NotiConfirmPrf.get();
        ASSERT_TRUE(shownDialog && shownDialog->activeSelf()) << cmdid;
        shownDialog->getComponent<DialogConfirm>()->OnTouchConfirm();
        ASSERT_EQ(requests.size(), 2u) << cmdid;
        EXPECT_EQ(requests[0].params.getInt("cmdid"), cmdid);
        EXPECT_EQ(requests[1].params.getInt("cmdid"), CmdDefine::Sage_Get_Skill);
    }
}

}  // namespace
