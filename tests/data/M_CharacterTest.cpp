#include "data/M_Character.h"

#include <gtest/gtest.h>

#include "data/M_Boss.h"
#include "data/M_Creep.h"
#include "data/M_ItemRes.h"
#include "data/M_MBoss.h"
#include "heroes/M_Hero.h"
#include "platform/core/GameObject.h"
#include "platform/net/ParamObject.h"
#include "shell/GameManager.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"

namespace {

M_Skill skill(const char* id) {
    M_Skill made;
    made.sId = id;
    return made;
}

engine::ParamObject fighter(const char* json) {
    auto parsed = engine::ParamObject::fromJson(json);
    EXPECT_TRUE(parsed) << json;
    return parsed.value_or(engine::ParamObject{});
}

TEST(M_CharacterFighter, EmptySlotKeepsEveryDefaultWhateverElseTheObjectHolds) {
    const M_Character empty(fighter(
        R"({"is_empty":true,"char_type":3,"star":7,"level":90,"kingdom":"2","element":"402",
            "max_hp":900,"max_ep":50,"shield":4,"boss_mode":true})"));
    EXPECT_FALSE(empty.isEx);
    EXPECT_EQ(empty.type, C_Enum::CharacterType::Hero);
    EXPECT_EQ(empty.star, 1);
    EXPECT_EQ(empty.level, 1);
    EXPECT_EQ(empty.kingdom, "1");
    EXPECT_EQ(empty.element, "401");
    EXPECT_EQ(empty.max_hp, 1);
    EXPECT_EQ(empty.max_ep, 1);
    EXPECT_EQ(empty.max_am, 1);
    EXPECT_EQ(empty.max_skill, 5);
    EXPECT_EQ(empty.current_am, 0);
    EXPECT_EQ(empty.mode, C_Enum::HeroMode::Default);
    EXPECT_EQ(empty.amount, 1);
}

TEST(M_CharacterFighter, ReadsEveryKeyAndDerivesArmorCap) {
    const M_Character boss(fighter(
        R"({"is_empty":false,"char_type":3,"star":5,"level":42,"id":"BOS1001","actor_id":"b7",
            "kingdom":"3","max_hp":5000,"current_hp":4200,"max_ep":100,"current_ep":30,
            "element":"404","shield":250,"boss_mode":true})"));
    EXPECT_TRUE(boss.isEx);
    EXPECT_EQ(boss.type, C_Enum::CharacterType::Boss);
    EXPECT_EQ(boss.star, 5);
    EXPECT_EQ(boss.level, 42);
    EXPECT_EQ(boss.id, "BOS1001");
    EXPECT_EQ(boss.actor_id, "b7");
    EXPECT_EQ(boss.kingdom, "3");
    EXPECT_EQ(boss.element, "404");
    EXPECT_EQ(boss.current_hp, 4200);
    EXPECT_EQ(boss.max_am, 5000);
    EXPECT_EQ(boss.current_am, 250);
    EXPECT_EQ(boss.current_ep, 30);
    EXPECT_EQ(boss.mode, C_Enum::HeroMode::Boss);
}

TEST(M_CharacterFighter, EnergyIsClampedAndMissingShieldLeavesArmorEmpty) {
    const struct {
        const char* json;
        int energy;
    } cases[] = {
        {R"({"max_ep":100,"current_ep":-5,"max_hp":80})", 0},
        {R"({"max_ep":100,"current_ep":120,"max_hp":80})", 100},
        {R"({"max_ep":100,"current_ep":100,"max_hp":80})", 100},
        {R"({"max_ep":100,"current_ep":0,"max_hp":80})", 0},
    };
    for (const auto& c : cases) {
        const M_Character read(fighter(c.json));
        EXPECT_EQ(read.current_ep, c.energy) << c.json;
        EXPECT_EQ(read.current_am, 0) << c.json;
        EXPECT_EQ(read.max_am, 80) << c.json;
    }
}

TEST(M_CharacterFighter, AKeyOfAnotherKindRefusesTheRecord) {
    EXPECT_THROW(M_Character(fighter(R"({"star":"five"})")), engine::ParamReadError);
    EXPECT_THROW(M_Character(fighter(R"({"is_empty":1})")), engine::ParamReadError);
}

TEST(M_CharacterFighter, WritingEnergyClampsTheOtherGaugesStoreAsGiven) {
    M_Character hero;
    hero.max_ep = 10;
    hero.Current_ep(-1);
    EXPECT_EQ(hero.Current_ep(), 0);
    hero.Current_ep(11);
    EXPECT_EQ(hero.Current_ep(), 10);
    hero.Current_hp(-3);
    EXPECT_EQ(hero.Current_hp(), -3);
}

TEST(M_CharacterRecords, NewRecordsStartAsOneUnit) {
    EXPECT_EQ(M_ItemRes{}.amount, 1);
    EXPECT_EQ(M_ItemRes{}.perminute, 0);
    EXPECT_EQ(M_Boss{}.type, C_Enum::CharacterType::Boss);
    EXPECT_EQ(M_Creep{}.type, C_Enum::CharacterType::Creep);
    EXPECT_EQ(M_MBoss{}.type, C_Enum::CharacterType::MBoss);
}

TEST(M_CharacterRecords, CloneSharesListsAndCopiesPlainFields) {
    M_MBoss original;
    original.id = "MBS1000";
    original.skills->push_back(skill("Roar"));
    const auto copy = std::static_pointer_cast<M_MBoss>(original.Clone());
    EXPECT_EQ(copy->skills, original.skills);  // the same list
    copy->level = 9;
    copy->skills->push_back(skill("Bite"));
    EXPECT_EQ(original.level, 1);
    EXPECT_EQ(original.skills->size(), 2u);
    EXPECT_EQ(copy->GetHash(), original.GetHash());
}

class M_CharacterConfig : public testing_support::EngineTest {
protected:
    void SetUp() override {
        manager = engine::GameObject::create("GameManager")->addComponent<GameManager>();
    }
    template <class Kind>
    static std::shared_ptr<Kind> kind(const std::string& id, const std::string& name) {
        auto made = std::make_shared<Kind>();
        made->id = id;
        made->name = name;
        return made;
    }
    GameManager* manager = nullptr;
};

TEST_F(M_CharacterConfig, UpdateTypeLetsLaterDictionariesWin) {
    manager->herosDic.add("X1", kind<M_Hero>("X1", "hero"));
    manager->creepsDic.add("X1", kind<M_Creep>("X1", "creep"));
    manager->mbossesDic.add("X2", kind<M_MBoss>("X2", "elite"));
    manager->bossesDic.add("X2", kind<M_Boss>("X2", "boss"));
    manager->herosDic.add("X3", kind<M_Hero>("X3", "hero"));
    const struct {
        const char* id;
        C_Enum::CharacterType before;
        C_Enum::CharacterType after;
    } cases[] = {
        {"X1", C_Enum::CharacterType::Sage, C_Enum::CharacterType::Creep},
        {"X2", C_Enum::CharacterType::Hero, C_Enum::CharacterType::Boss},
        {"X3", C_Enum::CharacterType::Cel, C_Enum::CharacterType::Hero},
        {"unknown", C_Enum::CharacterType::Sage, C_Enum::CharacterType::Sage},
    };
    for (const auto& c : cases) {
        M_Character record;
        record.id = c.id;
        record.type = c.before;
        record.UpdateType();
        EXPECT_EQ(record.type, c.after) << c.id;
    }
}

TEST_F(M_CharacterConfig, UpdateConfigCopiesFromItsKind) {
    auto hero = kind<M_Hero>("HER1001", "Aria");
    hero->element = "403";
    hero->kingdom = "2";
    manager->herosDic.add("HER1001", hero);
    manager->creepsDic.add("CRP1", kind<M_Creep>("CRP1", "Slime"));

    M_Character fighterRecord;
    fighterRecord.id = "HER1001";
    fighterRecord.UpdateConfig();
    EXPECT_EQ(fighterRecord.name, "Aria");
    EXPECT_EQ(fighterRecord.element, "403");
    EXPECT_EQ(fighterRecord.kingdom, "2");

    M_Character creep;
    creep.UpdateConfigCreep("CRP1");
    EXPECT_EQ(creep.id, "CRP1");
    EXPECT_EQ(creep.name, "Slime");
    EXPECT_EQ(creep.element, "401");  // creeps copy the name only
}

TEST_F(M_CharacterConfig, UnknownIdIsLoggedAndStillBecomesTheId) {
    testing_support::ScopedLogCapture logs;
    M_Character record;
    record.name = "kept";
    record.UpdateConfigBoss("BOS404");
    EXPECT_EQ(record.id, "BOS404");
    EXPECT_EQ(record.name, "kept");
    EXPECT_TRUE(logs.contains("_____ID M_Boss:__BOS404"));
}

TEST_F(M_CharacterConfig, EliteBossSkillsAreTheKindsOwnList) {
    auto elite = kind<M_MBoss>("MBS1", "Elite");
    elite->skills->push_back(skill("S1"));
    manager->mbossesDic.add("MBS1", elite);
    M_MBoss record;
    record.id = "MBS1";
    record.UpdateSkill();
    EXPECT_EQ(record.skills, elite->skills);

    testing_support::ScopedLogCapture logs;
    const auto before = record.skills;
    record.UpdateSkill("MBS404");
    EXPECT_EQ(record.skills, before);
    EXPECT_EQ(logs.errors(), 1);
}

}  // namespace
