#include <gtest/gtest.h>

#include "heroes/M_Attribute.h"
#include "heroes/M_Class.h"
#include "heroes/M_Element.h"
#include "heroes/M_ElmHero.h"
#include "heroes/M_Hero.h"
#include "heroes/M_Kingdom.h"
#include "heroes/M_Role.h"

namespace {

TEST(HeroRecords, AnAttributeNamesItsNumberByTheShortLabelTable) {
    const struct {
        int attr;
        const char* name;
    } cases[] = {{0, "HP"}, {3, "ATK"}, {12, "DPEN"}, {15, "TEN"}, {16, ""}, {-1, ""}};
    for (const auto& c : cases) {
        M_Attribute attribute{.attr = c.attr, .param = 1.5f};
        EXPECT_EQ(attribute.NameAttr(), c.name) << c.attr;
        EXPECT_EQ(attribute.Attr(), c.attr);
        EXPECT_FLOAT_EQ(attribute.Param(), 1.5f);
    }
    M_Attribute changed;
    changed.Attr(7);
    changed.Param(2.0f);
    EXPECT_EQ(changed.NameAttr(), "DEX");
    EXPECT_FLOAT_EQ(changed.param, 2.0f);
}

TEST(HeroRecords, AHeroKindStartsWithItsDefaultsAndTheSmallRecordsTakeTheirIds) {
    const M_Hero kind;
    EXPECT_EQ(kind.type, C_Enum::CharacterType::Hero);
    EXPECT_EQ(kind.Class, "201");
    EXPECT_EQ(kind.role, "601");
    EXPECT_EQ(kind.pos, -1);
    EXPECT_EQ(kind.level, 1);
    EXPECT_EQ(kind.bnStory, 0);
    EXPECT_FALSE(kind.quickUpgradeAble);
    EXPECT_TRUE(kind.upgrade.empty());
    EXPECT_TRUE(kind.equipment.empty());
    EXPECT_TRUE(kind.skills->empty());

    EXPECT_EQ(M_Class("CLS201", "Brute").name, "Brute");
    EXPECT_EQ(M_Role("601", "Tank", "Front").description, "Front");
    EXPECT_EQ(M_Element("401", "Fire").id, "401");
    EXPECT_EQ(M_Kingdom("1", "North").status, 0);
    const M_ElmHero placed("A3", 1.0f, -2.0f, 0.5f);
    EXPECT_EQ(placed.hero, "A3");
    EXPECT_EQ(placed.pos, (engine::Vec3{1.0f, -2.0f, 0.5f}));
    EXPECT_TRUE(M_ElmHero().hero.empty());
}

}  // namespace
