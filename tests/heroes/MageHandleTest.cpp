// The mage extension: request formats, and the replies applied to the records and the academy.

#include <gtest/gtest.h>

#include "SageFixture.h"
#include "connection/CmdDefine.h"
#include "heroes/MageHandle.h"
#include "heroes/MageSendUtil.h"
#include "support/LogCapture.h"

namespace {

using hero_fixture::reply;

class MageHandleTest : public sage_fixture::SageTest {
protected:
    void SetUp() override {
        SageTest::SetUp();
        configure({{.id = "SS0001", .column = 0, .levels = 1},
                   {.id = "SS0002", .column = 1, .levels = 3},
                   {.id = "SS0006", .column = 1, .levels = 5},
                   {.id = "SS0008", .column = 2, .levels = 3}});
    }
};

TEST_F(MageHandleTest, EachBuilderSendsItsCommandWithItsKeysOfTheirKinds) {
    struct Case {
        std::function<void()> send;
        int cmdid;
        const char* key;  // "" none
        engine::ParamKind kind;
    } cases[] = {
        {&MageSendUtil::sendRequestLoadScene, 24000, "", engine::ParamKind::Null},
        {[] { MageSendUtil::sendRequestEquipStoneMage("ST1"); }, 24001, "id",
         engine::ParamKind::Text},
        {[] { MageSendUtil::sendRequestBageEquipment(3); }, 24002, "position",
         engine::ParamKind::Short},
        {[] { MageSendUtil::sendEquipMageEquipment("h1"); }, 24003, "hashItem",
         engine::ParamKind::Text},
        {[] { MageSendUtil::sendUnEquipMageEquipment(2); }, 24004, "position",
         engine::ParamKind::Short},
        {&MageSendUtil::sendGetUserMageSkin, 24005, "", engine::ParamKind::Null},
        {[] { MageSendUtil::sendEquipMageSkin("SK1"); }, 24006, "id", engine::ParamKind::Text},
        {&MageSendUtil::sendGetSageSkill, 24007, "", engine::ParamKind::Null},
        {[] { MageSendUtil::sendSageStudySkill("SS0002"); }, 24008, "id", engine::ParamKind::Text},
        {&MageSendUtil::sendSageResetSkill, 24009, "", engine::ParamKind::Null},
        {&MageSendUtil::sendSageResetLastColumnSkill, 24010, "", engine::ParamKind::Null},
        {[] { MageSendUtil::sendGetMaxSkill("SS0006"); }, 24011, "id", engine::ParamKind::Text},
    };
    for (const Case& c : cases) {
        requests.clear();
        c.send();
        ASSERT_EQ(requests.size(), 1u) << c.cmdid;
        EXPECT_EQ(requests[0].extension, "mage");
        const engine::ParamObject& sentParams = requests[0].params;
        EXPECT_EQ(sentParams.getInt("cmdid"), c.cmdid);
        const std::string key = c.key;
        EXPECT_EQ(sentParams.size(), key.empty() ? 1u : 2u) << c.cmdid;
        if (!key.empty()) {
            EXPECT_EQ(sentParams.kindOf(key), std::optional(c.kind)) << c.cmdid;
        }
    }
}

TEST_F(MageHandleTest, ASkillTreeReplySetsItsNodesClearsTheOthersAndLeavesTheFreePoints) {
    SageAcademy& screen = openAcademy();
    node("SS0008").skilllevel = 2;
    MageHandle::onMessage(
        reply(R"({"cmdid":24007,"ec:short":0,"skills":[{"id":"SS0002","level":1},)"
              R"({"id":"SS0006","level":5}],"max_skill_point":10})"));
    EXPECT_EQ(node("SS0002").skilllevel, 1);
    EXPECT_EQ(node("SS0006").skilllevel, 5);
    EXPECT_EQ(node("SS0008").skilllevel, 0);
    EXPECT_EQ(node("SS0001").skilllevel, 0);
    EXPECT_EQ(screen.PointSkill(), 4);

    MageHandle::onMessage(reply(R"({"cmdid":24007,"ec:short":0,"skills":[],"max_skill_point":3})"));
    for (const char* id : {"SS0001", "SS0002", "SS0006", "SS0008"})
        EXPECT_EQ(node(id).skilllevel, 0) << id;
    EXPECT_EQ(screen.PointSkill(), 3);
}

TEST_F(MageHandleTest, ASkillTreeReplyIdThatIsNoNodeIsLoggedAndSkipped) {
    SageAcademy& screen = openAcademy();
    testing_support::ScopedLogCapture log;
    MageHandle::onMessage(
        reply(R"({"cmdid":24007,"ec:short":0,"skills":[{"id":"SS9999","level":2},)"
              R"({"id":"SS0002","level":1}],"max_skill_point":5})"));
    EXPECT_EQ(log.errors(), 1);
    EXPECT_TRUE(log.contains("SS9999"));
    EXPECT_EQ(node("SS0002").skilllevel, 1);
    EXPECT_EQ(screen.PointSkill(), 2) << "the server counted the unknown node's points as spent";
}

TEST_F(MageHandleTest, ARefusedStudyOrMaximumStepAsksForTheServersTreeAndASuccessIsIgnored) {
    struct Case {
        const char* json;
        std::size_t treeRequests;
    } cases[] = {
        {R"({"cmdid":24008,"ec:short":1300})", 1},
        {R"({"cmdid":24011,"ec:short":1300})", 1},
        {R"({"cmdid":24008,"ec:short":0,"skills":[]})", 0},
        {R"({"cmdid":24011,"ec:short":0})", 0},
    };
    for (const Case& c : cases) {
        requests.clear();
        MageHandle::onMessage(reply(c.json));
        EXPECT_EQ(sentWith(CmdDefine::Sage_Get_Skill).size(), c.treeRequests) << c.json;
        EXPECT_EQ(requests.size(), c.treeRequests) << c.json;
    }
}

TEST_F(MageHandleTest, AResetFailureShowsItsCodeAndLeavesTheTree) {
    openAcademy();
    node("SS0002").skilllevel = 2;
    MageHandle::onMessage(reply(R"({"cmdid":24009,"ec:short":1300})"));
    ASSERT_EQ(toastTexts().size(), 1u);
    EXPECT_EQ(node("SS0002").skilllevel, 2);
}

TEST_F(MageHandleTest, TheLoadSceneReplyFillsTheAcademyEvenWithALastLevelStoneAndAnUnknownItem) {
    SageAcademy& screen = openAcademy();
    auto stone = std::make_shared<M_SageAcademy::Stone>();
    stone->name = "Ruby";
    manager->stoneMageDics.add("ST1", stone);
    testing_support::ScopedLogCapture log;
    MageHandle::onMessage(reply(
        R"({"cmdid":24000,"ec:short":0,"attr":{"atk":120.5,"crit":5.0,"critD":50.0,"dpen":7.5},)"
        R"("lv:short":2,"exp:long":250,"skin":"SK1","stone":{"use":"ST1","list":[)"
        R"({"exp:long":10,"id":"ST1","lv:short":3,"attr":[{"id":1,"param":4.0}]}]},)"
        R"("equipment":[{"id":"SI9","hash":"h9","power":321,"attr":[{"id":7,"param":2.5}]}]})"));
    const M_SageAcademy& academy = screen.getModel();
    EXPECT_FLOAT_EQ(academy.attribute.attack, 120.5f);
    EXPECT_FLOAT_EQ(academy.attribute.critBonus, 50.0f);
    EXPECT_FLOAT_EQ(academy.attribute.defencePenetration, 7.5f);
    EXPECT_EQ(academy.lvl, 2);
    EXPECT_EQ(academy.exp, 250);
    EXPECT_EQ(academy.maxExp, 900);
    EXPECT_EQ(academy.skinUse, "SK1");
    EXPECT_EQ(academy.stoneUse, "ST1");
    ASSERT_EQ(academy.listStone.size(), 1u);
    EXPECT_EQ(academy.listStone[0].maxExp, -1);
    EXPECT_EQ(academy.listStone[0].name, "Ruby");
    ASSERT_EQ(academy.listStone[0].Attribute.size(), 1u);
    ASSERT_EQ(academy.listEquipment.size(), 1u);
    EXPECT_EQ(academy.listEquipment[0].power, 321);
    EXPECT_EQ(academy.listEquipment[0].hash, "h9");
    ASSERT_EQ(academy.listEquipment[0].Attribute.size(), 1u);
    EXPECT_EQ(academy.listEquipment[0].Attribute[0].attr, 7);
    EXPECT_EQ(log.errors(), 1) << "the unknown item";
    EXPECT_TRUE(academy.listSkin.empty());
}

TEST_F(MageHandleTest, AnAttributeChangeReplacesTheAcademysAttribute) {
    SageAcademy& screen = openAcademy();
    for (int cmdid : {24001, 24003, 24004}) {
        const float attack = static_cast<float>(cmdid - 24000);
        MageHandle::onMessage(reply(R"({"cmdid":)" + std::to_string(cmdid) +
                                    R"(,"ec:short":0,"attr":{"attack":)" + std::to_string(attack) +
                                    R"(,"crit":1.5,"critBonus":2.5,"defencePenetration":3.5}})"));
        EXPECT_FLOAT_EQ(screen.getModel().attribute.attack, attack) << cmdid;
        EXPECT_FLOAT_EQ(screen.getModel().attribute.defencePenetration, 3.5f) << cmdid;
    }
}

}  // namespace
