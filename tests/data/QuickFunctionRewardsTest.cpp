#include <gtest/gtest.h>

#include <memory>

#include "data/QuickFunction.h"
#include "heroes/M_Hero.h"
#include "platform/core/GameObject.h"
#include "shell/GameManager.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"

namespace {

class RewardDisplay : public testing_support::EngineTest {
protected:
    void SetUp() override {
        manager = engine::GameObject::create("GameManager")->addComponent<GameManager>();
        auto sword = std::make_shared<M_Item>();
        sword->id = "EQU1001";
        sword->position = 3;
        sword->kingdom = "2";
        sword->name = "Sword";
        sword->expFis = 40;
        sword->star = 5;
        manager->ListItemsInfoDic.add(sword->id, sword);
        auto hero = std::make_shared<M_Hero>();
        hero->id = "T1001";
        hero->name = "Knight";
        hero->element = "403";
        hero->kingdom = "4";
        manager->herosDic.add(hero->id, hero);
    }
    static M_ItemRes reward(const std::string& id, std::int32_t amount) {
        M_ItemRes made;
        made.id = id;
        made.amount = amount;
        return made;
    }
    GameManager* manager = nullptr;
};

TEST_F(RewardDisplay, UpdateItemByIdCopiesTheKindAndTheStarOnlyForInventory) {
    const struct {
        std::string ownId;
        std::string kindId;
        bool isInventory;
        std::int32_t star;
    } cases[] = {
        {"EQU1001", "", false, 0},
        {"EQU1001", "", true, 5},
        {"EQU9999", "EQU1001", false, 0},
    };
    for (const auto& c : cases) {
        M_Item item;
        item.id = c.ownId;
        M_Item& same = item.UpdateItemById(c.kindId, c.isInventory);
        EXPECT_EQ(&same, &item);
        EXPECT_EQ(item.id, c.ownId) << "the id is the record's own";
        EXPECT_EQ(item.position, 3) << c.ownId << " " << c.kindId;
        EXPECT_EQ(item.kingdom, "2");
        EXPECT_EQ(item.name, "Sword");
        EXPECT_EQ(item.expFis, 40);
        EXPECT_EQ(item.star, c.star);
    }
}

TEST_F(RewardDisplay, AnUnknownKindIsLoggedAndLeavesTheRecordAsItWas) {
    testing_support::ScopedLogCapture capture;
    M_Item item;
    item.id = "EQU404";
    item.name = "kept";
    item.UpdateItemById({}, true);
    EXPECT_EQ(item.name, "kept");
    EXPECT_EQ(item.position, 0);
    EXPECT_EQ(capture.errors(), 1);
}

TEST_F(RewardDisplay, RewardsBecomeRecordsByKindInOrderAndStonesAreLeftOut) {
    const std::vector<M_ItemRes> rewards = {
        reward("MON1001", 500), reward("GEM1001", 1), reward("T1001", 1),  reward("EQU1001", 2),
        reward("SPI1001", 3),   reward("FRA1001", 4), reward("RES1001", 6)};
    const std::vector<DisplayRecord> records = QuickFunction::GetListObjectItem(rewards);
    ASSERT_EQ(records.size(), 6u);
    const struct {
        std::string id;
        std::int32_t amount;
    } copies[] = {{"MON1001", 500}, {"SPI1001", 3}, {"FRA1001", 4}, {"RES1001", 6}};
    const std::size_t copyAt[] = {0, 3, 4, 5};
    for (std::size_t i = 0; i < 4; ++i) {
        const auto* copy = std::get_if<M_ItemRes>(&records[copyAt[i]]);
        ASSERT_NE(copy, nullptr) << i;
        EXPECT_EQ(copy->id, copies[i].id);
        EXPECT_EQ(copy->amount, copies[i].amount);
    }
    const auto* hero = std::get_if<M_Character>(&records[1]);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->id, "T1001");
    EXPECT_EQ(hero->type, C_Enum::CharacterType::Hero);
    EXPECT_EQ(hero->name, "Knight");
    EXPECT_EQ(hero->element, "403");
    const auto* item = std::get_if<M_Item>(&records[2]);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->id, "EQU1001");
    EXPECT_EQ(item->name, "Sword");
    EXPECT_EQ(item->star, 0) << "a reward is not an inventory item";
}

}  // namespace
