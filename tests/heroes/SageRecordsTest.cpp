// The sage records: the fighting sage read from its object, the slot energy, the node copies
// and the academy records completed from the configuration.

#include <gtest/gtest.h>

#include "SageFixture.h"
#include "heroes/M_Sage.h"
#include "heroes/M_SageAcademy.h"
#include "support/LogCapture.h"

namespace {

using hero_fixture::reply;

// Feeds the sage records small replies and configurations and checks what each one keeps. The
// fighting sage and its slots are built straight from an annotated JSON reply. Skills, academy
// levels, equipment, stones and skins instead start from an id or a level and are completed from
// the manager's dictionaries, so a test adds its entries before it asks a record to update. Ids
// left out of the dictionaries show what a record does when the lookup finds nothing. The level
// table used for the thresholds comes from the fixture's SetUp.
class SageRecordsTest : public sage_fixture::SageTest {};

TEST_F(SageRecordsTest, ActiveSlotsKeepTheirPositionsAndAFullSlotStartsAtFullEnergy) {
    // Both kinds of empty entry, a null and an is_empty object, must hold a place in the list, so
    // SS0006 stays at index 2 instead of moving to 0. Its max_mana of 4 becomes both its maximum
    // and its starting energy; the sage's own 3 of 10 plays no part in an active slot.
    const M_Sage sage(reply(R"({"actor_id":"S1","max_ep":10,"current_ep":3,"a_skills":[null,)"
                            R"({"is_empty":true},{"id":"SS0006","level":2,"max_mana":4}]})"));
    ASSERT_EQ(sage.a_skills.size(), 3u);
    for (std::size_t empty : {0u, 1u}) {
        EXPECT_FALSE(sage.a_skills[empty].isEx) << empty;
        EXPECT_EQ(sage.a_skills[empty].Current_ep(), 0) << empty;
        EXPECT_EQ(sage.a_skills[empty].max_ep, 1) << empty;
    }
    const M_Magician& full = sage.a_skills[2];
    EXPECT_TRUE(full.isEx);
    EXPECT_EQ(full.sageSkill.id, "SS0006");
    EXPECT_EQ(full.sageSkill.FLevel, 2);
    EXPECT_EQ(full.sageSkill.type, C_Enum::SageType::Active);
    EXPECT_EQ(full.Current_ep(), 4);
    EXPECT_EQ(full.max_ep, 4);
    EXPECT_EQ(sage.actor_id, "S1");
}

TEST_F(SageRecordsTest, UltimateSlotsShareTheSagesOwnEnergy) {
    // SU2 brings 99 for both energies in its own entry, and its slot must still read 3 of 10 from
    // the sage's fields.
    const M_Sage sage(reply(R"({"max_ep":10,"current_ep":3,"u_skills":[{"id":"SU1","level":1},)"
                            R"({"id":"SU2","level":4,"max_ep":99,"current_ep":99}]})"));
    ASSERT_EQ(sage.u_skills.size(), 2u);
    for (const M_Magician& slot : sage.u_skills) {
        EXPECT_EQ(slot.Current_ep(), 3) << slot.sageSkill.id;
        EXPECT_EQ(slot.max_ep, 10) << slot.sageSkill.id;
        EXPECT_EQ(slot.sageSkill.type, C_Enum::SageType::Ultimate);
        EXPECT_FALSE(slot.isEx);
    }
    EXPECT_EQ(sage.u_skills[1].sageSkill.FLevel, 4);
    const M_Sage bare(reply(R"({"actor_id":"S2"})"));
    EXPECT_TRUE(bare.a_skills.empty());
    EXPECT_TRUE(bare.u_skills.empty());
}

TEST_F(SageRecordsTest, SlotEnergyIsClampedToZeroAndItsMaximum) {
    struct Case {
        int written, stored;
    } cases[] = {{-3, 0}, {9, 5}, {2, 2}, {5, 5}};
    for (const Case& c : cases) {
        M_Magician slot;
        // The maximum is set before the write because the setter clamps against it: 9 is stored as
        // 5 and -3 as 0.
        slot.max_ep = 5;
        slot.Current_ep(c.written);
        EXPECT_EQ(slot.Current_ep(), c.stored) << c.written;
    }
}

TEST_F(SageRecordsTest, UpdateByIdTakesTheConfiguredFieldsAndCloneKeepsTheConfigurationAtZero) {
    configure({{.id = "SS0002", .column = 2, .levels = 5, .msps = 3, .tag = {"x"}}});
    // Construction from an id already takes the configured fields, as nothing else is called
    // before the checks. The maximum level of 5 is the number of desc entries that makeNode wrote.
    M_SageSkill skill("SS0002");
    EXPECT_EQ(skill.column, 2);
    EXPECT_EQ(skill.msps, 3);
    EXPECT_EQ(skill.maxLevel(), 5);
    EXPECT_EQ(skill.name, "SS0002 name");
    EXPECT_TRUE(skill.tag.empty()) << "tags are not copied";
    EXPECT_TRUE(skill.isNotStudy());

    const auto& configured = *manager->sageSkillDics.find("SS0002");
    // The dictionary holds a shared record, so a level raised on it would show for all its
    // readers. Clone gives a separate node: the copy goes to 4 while the configured one stays at
    // 0. Unlike UpdateById, it carries the tags too.
    const std::shared_ptr<M_SageSkill> copy = configured->Clone();
    copy->skilllevel = 4;
    EXPECT_EQ(configured->skilllevel, 0);
    EXPECT_FALSE(copy->isNotStudy());
    EXPECT_EQ(copy->tag, configured->tag);

    testing_support::ScopedLogCapture log;
    // A failed lookup still writes the new id, so after the false return the skill holds SS9999
    // beside the column of SS0002.
    EXPECT_FALSE(skill.UpdateById(std::string("SS9999")));
    EXPECT_EQ(log.errors(), 1);
    EXPECT_EQ(skill.id, "SS9999");
    EXPECT_EQ(skill.column, 2) << "an unknown id leaves the fields";
}

TEST_F(SageRecordsTest, AcademyLevelsTakeTheNextThresholdOrMinusOneAtTheLastLevel) {
    struct Case {
        std::int16_t level;
        std::int32_t maxExp;
    } cases[] = {{1, 400}, {2, 900}, {3, -1}};
    // The fixture's table is 100, 400 and 900 for levels 1 to 3. Level 1 therefore takes 400, the
    // threshold of level 2, and level 3 has no next row and takes -1. No ST1 stone is configured
    // here, so the stone's threshold depends on its level alone.
    for (const Case& c : cases) {
        M_SageAcademy academy;
        academy.lvl = c.level;
        academy.updateConfig();
        EXPECT_EQ(academy.maxExp, c.maxExp) << c.level;
        M_SageAcademy::Stone stone;
        stone.id = "ST1";
        stone.lv = c.level;
        stone.updateConfig();
        EXPECT_EQ(stone.maxExp, c.maxExp) << c.level;
    }
}

TEST_F(SageRecordsTest, EquipmentStonesAndSkinsTakeTheirConfiguredFieldsAndKeepTheirOwnOtherwise) {
    auto item = std::make_shared<M_SageAcademy::Equipment>();
    item->id = "SI1";
    item->name = "Relic";
    item->star = 3;
    item->position = 2;
    item->power = 777;
    manager->equipmentMageDics.add("SI1", item);
    auto stone = std::make_shared<M_SageAcademy::Stone>();
    stone->name = "Ruby";
    stone->Attribute = {M_Attribute{.attr = 1, .param = 5.0f}};
    manager->stoneMageDics.add("ST1", stone);
    manager->skinMageDics.add("SK1", "Hermit");

    // The configured power is 777 and the worn one 12, so the check on power tells which of the
    // two sources won.
    M_SageAcademy::Equipment worn{.id = "SI1", .hash = "h", .name = "", .power = 12};
    EXPECT_TRUE(worn.updateConfig());
    EXPECT_EQ(worn.name, "Relic");
    EXPECT_EQ(worn.star, 3);
    EXPECT_EQ(worn.position, 2);
    EXPECT_EQ(worn.power, 12) << "power is the reply's";

    testing_support::ScopedLogCapture log;
    M_SageAcademy::Equipment unknown{.id = "SI9", .name = "kept", .star = 1};
    EXPECT_FALSE(unknown.updateConfig());
    EXPECT_EQ(unknown.name, "kept");
    EXPECT_EQ(log.errors(), 1);

    M_SageAcademy::Stone ruby{.id = "ST1", .lv = 1};
    EXPECT_TRUE(ruby.updateConfig());
    EXPECT_EQ(ruby.name, "Ruby");
    ASSERT_EQ(ruby.Attribute.size(), 1u);
    EXPECT_EQ(ruby.Attribute[0].attr, 1);

    // Skins differ from equipment when the id is unknown: SK9 loses its old name and ends up
    // empty, where SI9 above kept its own.
    for (auto [id, name] : {std::pair{"SK1", "Hermit"}, {"SK9", ""}}) {
        M_SageAcademy::Skin skin{.id = id, .name = "old"};
        skin.updateConfig();
        EXPECT_EQ(skin.name, name) << id;
    }
}

TEST_F(SageRecordsTest, AttributeIdsHaveTheirNames) {
    // Ids without a name, on both sides of the named ones and between them, must give an empty
    // string.
    const std::pair<int, const char*> cases[] = {{1, "ATK"},  {7, "Crit"}, {8, "Crit Bonus"},
                                                 {9, "DPEN"}, {0, ""},     {2, ""},
                                                 {6, ""},     {10, ""}};
    for (auto [id, name] : cases) EXPECT_EQ(M_SageAcademy::Stone::getNameAttribute(id), name) << id;
}

}  // namespace
