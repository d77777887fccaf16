#include <gtest/gtest.h>

#include "battle/M_Action.h"
#include "battle/M_Prop.h"
#include "platform/net/ParamArray.h"

namespace {

engine::ParamArray props(std::string_view json) {
    auto array = engine::ParamArray::fromJson(json);
    EXPECT_TRUE(array) << json;
    return array ? *array : engine::ParamArray{};
}

TEST(M_PropTest, EachActionIdReadsItsOwnPositions) {
    struct Case {
        const char* name;
        idAction id;
        const char* json;
        void (*check)(const M_Prop&);
    };
    const Case cases[] = {
        {"effect without a second element", idAction::APPLY_EFFECT, R"(["SE003"])",
         [](const M_Prop& p) {
             EXPECT_TRUE(p.apply);
             EXPECT_EQ(p.id_effect, "SE003");
             EXPECT_EQ(p.rs_effect, "SE003");
         }},
        {"effect with a second element", idAction::APPLY_EFFECT, R"(["SE003","2"])",
         [](const M_Prop& p) {
             EXPECT_EQ(p.id_effect, "SE003");
             EXPECT_EQ(p.rs_effect, "SE003_2");
         }},
        {"removed effect", idAction::REMOVED_EFFECT, R"(["SE010"])",
         [](const M_Prop& p) {
             EXPECT_FALSE(p.apply);
             EXPECT_EQ(p.rs_effect, "SE010");
         }},
        {"health with two elements", idAction::HEALTH_CHANGE, R"([0,true])",
         [](const M_Prop& p) {
             EXPECT_EQ(p.par7d0, 0);
             EXPECT_TRUE(p.par7d1);
             EXPECT_TRUE(p.par7d2);
         }},
        {"health with three elements", idAction::HEALTH_CHANGE, R"([-120,false,false])",
         [](const M_Prop& p) {
             EXPECT_EQ(p.par7d0, -120);
             EXPECT_FALSE(p.par7d2);
         }},
        {"missed skill", idAction::SKILLING, R"([1,["B1","B2"],true,["A2"],{}])",
         [](const M_Prop& p) {
             EXPECT_TRUE(p.par0d2);
             EXPECT_TRUE(p.par0d1.empty());
             EXPECT_TRUE(p.par0d3.empty());
             EXPECT_EQ(p.heroAnimation(), 3);
         }},
        {"skill that hit", idAction::SKILLING,
         R"([3,["B1"],false,["A2"],{"nonElement":[2],"target":"ramdom_3"}])",
         [](const M_Prop& p) {
             EXPECT_EQ(p.par0d1, std::vector<std::string>{"B1"});
             EXPECT_EQ(p.par0d3, std::vector<std::string>{"A2"});
             EXPECT_EQ(p.heroAnimation(), 5);
             EXPECT_EQ(p.pard04.getIntArray("nonElement"), std::vector<std::int32_t>{2});
         }},
        {"sage skill keeps its id", idAction::SKILLING, R"(["SS101",[],false,[],{}])",
         [](const M_Prop& p) {
             ASSERT_NE(p.par0d0.getIf<std::string>(), nullptr);
             EXPECT_EQ(*p.par0d0.getIf<std::string>(), "SS101");
         }},
        {"energy", idAction::ENERGY_CHANGE, R"([25])",
         [](const M_Prop& p) { EXPECT_EQ(p.par8d0, 25); }},
        {"tank", idAction::TANK, R"(["A3"])", [](const M_Prop& p) { EXPECT_EQ(p.par9d0, "A3"); }},
        {"return", idAction::RETURN, R"([400])",
         [](const M_Prop& p) { EXPECT_EQ(p.par10d0, 400); }},
        {"armor loss ignores the giver", idAction::ARMOR_CHANGE, R"([-30,"A1"])",
         [](const M_Prop& p) {
             EXPECT_EQ(p.par11d0, -30);
             EXPECT_TRUE(p.par11d1.empty());
         }},
        {"armor of 0 ignores the giver", idAction::ARMOR_CHANGE, R"([0,"A1"])",
         [](const M_Prop& p) { EXPECT_TRUE(p.par11d1.empty()); }},
        {"armor gained names the giver", idAction::ARMOR_CHANGE, R"([80,"A1"])",
         [](const M_Prop& p) { EXPECT_EQ(p.par11d1, "A1"); }},
        {"unknown id stays empty", static_cast<idAction>(5), R"([1,2])",
         [](const M_Prop& p) {
             EXPECT_TRUE(p.par0d0.isNull());
             EXPECT_TRUE(p.par7d2);
             EXPECT_EQ(p.par7d0, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(M_Prop(c.id, props(c.json)));
    }
}

TEST(M_PropTest, AValueOfAnotherKindRefusesTheNode) {
    EXPECT_THROW(M_Prop(idAction::HEALTH_CHANGE, props(R"(["ten",false])")),
                 engine::ParamReadError);
    auto node = engine::ParamObject::fromJson(R"({"actor":"A1","id":7,"props":"x","actions":[]})");
    ASSERT_TRUE(node);
    EXPECT_THROW(M_Action::ReadActionObj(*node), engine::ParamReadError);
}

TEST(M_ActionTest, ChildrenAreReadInArrayOrderAtEveryDepth) {
    auto node = engine::ParamObject::fromJson(
        R"({"actor":"A1","id":0,"props":[0,["B1"],false,[],{}],"actions":[
            {"actor":"B1","id":1,"props":[],"actions":[
                {"actor":"B1","id":0,"props":[0,["A1"],false,[],{}],"actions":[]}]},
            {"actor":"B1","id":7,"props":[-50,false],"actions":[]}]})");
    ASSERT_TRUE(node);
    const ActionPtr action = M_Action::ReadActionObj(*node);
    ASSERT_EQ(action->actions.size(), 2u);
    EXPECT_EQ(action->actions[0]->id, idAction::BEATEN);
    EXPECT_EQ(action->actions[1]->prop.par7d0, -50);
    ASSERT_EQ(action->actions[0]->actions.size(), 1u);
    EXPECT_EQ(action->actions[0]->actions[0]->prop.par0d1, std::vector<std::string>{"A1"});
}

}  // namespace
