// The idle-loot box: filling from the idle-loot info, the clock that stops at the maximum,
// and the collect button.
#include <gtest/gtest.h>

#include <memory>

#include "modes/AFKBox.h"
#include "modes/M_Area.h"
#include "modes/M_Station.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "shell/rewardPrf.h"
#include "support/EngineHarness.h"
#include "support/ScopedTempFolder.h"

namespace {

M_ItemRes item(const char* id, std::int32_t amount, std::int32_t perMinute = 0) {
    M_ItemRes entry;
    entry.id = id;
    entry.amount = amount;
    entry.perminute = perMinute;
    return entry;
}

class AFKBoxTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        engine::storage::setDataFolder(dataFolder.path());
        manager = engine::GameObject::create("GameManager")->addComponent<GameManager>();
        auto station = std::make_shared<M_Station>();
        station->AFKloot = {{"MON1001", item("MON1001", 120, 1)},
                            {"MON1002", item("MON1002", 5, 10)},
                            {"RES1001", item("RES1001", 9, 1)}};
        auto area = std::make_shared<M_Area>();
        area->listStation.add(4, station);
        manager->AreaDict.add(1, area);
        // A bare reward cell stands in for the loot icon.
        engine::Templates::add(AFKBox::kLootIconTemplate, [](const engine::Template&) {
            engine::GameObject* cell = engine::GameObject::create<engine::RectTransform>("reward");
            cell->addComponent<rewardPrf>();
            return cell;
        });
        // The box inside its host's popup, as the home header and the campaign map make it.
        box = AFKBox::build(*engine::GameObject::create<engine::RectTransform>("AFKPopUp"));
    }
    void TearDown() override {
        engine::PlayerPrefs::closeStore();
        engine::storage::setDataFolder({});
    }

    int lootIcons() const { return box->Content->transform()->childCount(); }

    testing_support::ScopedTempFolder dataFolder;
    GameManager* manager = nullptr;
    AFKBox* box = nullptr;
};

TEST_F(AFKBoxTest, FillingShowsTheClockTheStationRatesAndThePendingLoot) {
    box->setData(3725, 1, 4, {item("MON1001", 300), item("MON1002", 7)}, 43200);
    EXPECT_EQ(box->AFKtime->text(), "01:02:05");
    EXPECT_EQ(box->goldTxt->text(), "+120/1m");
    EXPECT_EQ(box->deedTxt->text(), "+5/10m");
    EXPECT_EQ(box->expTxt->text(), "");  // the station has no elixir rate
    EXPECT_EQ(lootIcons(), 2);
    EXPECT_FALSE(box->noItemsBox->activeSelf());
    EXPECT_TRUE(box->collectBtn->interactable());

    engine.step();  // the old icons leave at the end of the frame
    box->setData(10, 9, 9, {},
                 43200);  // a chapter the configuration lacks: rates kept as they were
    engine.step();
    EXPECT_EQ(lootIcons(), 0);
    EXPECT_TRUE(box->noItemsBox->activeSelf());
    EXPECT_EQ(box->goldTxt->text(), "+120/1m");
}

TEST_F(AFKBoxTest, TheClockCountsUpToTheMaximumAndStands) {
    box->setData(58, 1, 4, {}, 60);
    engine.runFor(1.1);
    EXPECT_EQ(box->AFKtime->text(), "00:00:59");
    engine.runFor(1.5);
    EXPECT_EQ(box->time, -1.0);
    EXPECT_EQ(box->AFKtime->text(), "00:01:00");
    engine.runFor(5.0);
    EXPECT_EQ(box->AFKtime->text(), "00:01:00");
}

TEST_F(AFKBoxTest, CollectingResetsTheClocksAndLocksTheButtonUntilTheAnswer) {
    manager->m_User.afkTime = 5000.0f;
    box->setData(5000, 1, 4, {item("MON1001", 300)}, 43200);
    box->collectBtn->onClick().invoke();
    EXPECT_EQ(box->time, 0.0);
    EXPECT_EQ(manager->m_User.afkTime, 0.0f);
    EXPECT_FALSE(box->collectBtn->interactable());
    EXPECT_TRUE(box->noItemsBox->activeSelf());
    box->handleAfk();
    EXPECT_TRUE(box->collectBtn->interactable());
}

}  // namespace
