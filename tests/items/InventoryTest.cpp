// The bag screen: what each tab shows and in what order, and how the bag replies change its
// tiles; the use-item and chest dialogs: counts, previews and what they send.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "BagFixture.h"
#include "items/GemPrf.h"
#include "items/ItemPiece.h"
#include "items/ItemPrefab.h"
#include "items/ItemSpecial.h"
#include "items/bag/Inventory.h"
#include "items/bag/ItemSPIChooseHero.h"
#include "items/bag/NodeUseItem.h"
#include "items/bag/SPI1048.h"
#include "modes/M_Area.h"
#include "modes/M_Station.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/rewardPrf.h"

namespace {

class InventoryTest : public bag_test::BagTest {
protected:
    void SetUp() override {
        BagTest::SetUp();
        for (const char* id : {"SPI1050", "SPI1049", "SPI1004", "SPI1003", "SPI1022", "SPI1048"})
            addSpecialKind(id, true);
        addSpecialKind("SPI1900", false);
        CacheManager::SPItems.Init();
        CacheManager::Fragments.Init();
        CacheManager::Gems.Init();
        CacheManager::Equips.Init();
        CacheManager::Heros.Init();
    }
    Inventory& open() {
        if (!bag) {
            engine::GameObject* object = engine::Instantiate(Inventory::kTemplate);
            bag = object->getComponent<Inventory>();
        }
        bag->gameObject()->setActive(true);
        return *bag;
    }
    NodeUseItem& dialog() { return *bag->nodeUsedItem->getComponent<NodeUseItem>(); }
    SPI1048& chest() { return *bag->dialogSPI1048->getComponent<SPI1048>(); }

    static void hold(const std::string& id, std::int64_t amount) {
        auto record = std::make_shared<M_ItemRes>();
        record->id = id;
        record->amount = amount;
        if (id.starts_with("FRA")) {
            CacheManager::Fragments.Add(record);
        } else {
            CacheManager::SPItems.Add(record);
        }
    }
    /// The ids the current tab shows, in order (special items and reward icons).
    std::vector<std::string> shownIds() const {
        std::vector<std::string> ids;
        for (engine::Transform* child : bag->nodeContent->transform()->children()) {
            engine::GameObject* tile = child->gameObject();
            if (!tile->activeSelf()) continue;  // a recycled tile not in use
            if (auto* special = tile->getComponent<ItemSpecial>())
                ids.push_back(special->ItSpecial->id);
            if (auto* icon = tile->getComponent<rewardPrf>()) ids.push_back(icon->m_itemRes.id);
            if (auto* piece = tile->getComponent<ItemPiece>()) ids.push_back(piece->ItPiece->id);
            if (auto* gem = tile->getComponent<GemPrf>()) ids.push_back(gem->m_Ngoc->hash);
            if (auto* item = tile->getComponent<ItemPrefab>())
                ids.push_back(item->m_ItemCache->hash);
        }
        return ids;
    }
    template <class Tile>
    Tile* firstTile() const {
        for (engine::Transform* child : bag->nodeContent->transform()->children())
            if (auto* tile = child->gameObject()->getComponent<Tile>();
                tile && child->gameObject()->activeSelf())
                return tile;
        return nullptr;
    }
    bool emptySignShown() const { return bag->noResult->activeSelf(); }
    std::string countText() { return dialog().inputNumbUsed->text(); }

    Inventory* bag = nullptr;
};

TEST_F(InventoryTest, CreatingTheBagAsksForTheCampaignPositionOnce) {
    open();
    bag->gameObject()->setActive(false);
    open();
    int asked = 0;
    for (const auto& request : sent)
        if (request.extension == "campaign" && request.params.getInt("cmdid") == 22001) ++asked;
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Inventory::instance, bag);
}

TEST_F(InventoryTest, TheSpecialTabSortsByIdDescendingAndSkipsEmptyAndUnknownItems) {
    hold("SPI1049", 3);
    hold("SPI1050", 1);
    open();
    engine.step();
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"SPI1050", "SPI1049"}));
    const auto entry = [](const char* id, std::int64_t amount) {
        M_ItemRes made;
        made.id = id;
        made.amount = amount;
        return made;
    };
    bag->SetContentData(std::vector<M_ItemRes>{entry("MON1022", 4), entry("SPI1049", 3),
                                               entry("SPI9999", 1), entry("SPI1050", 1)});
    engine.step();
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"SPI1050", "SPI1049", "MON1022"}))
        << "an item without a definition gets no tile";
    EXPECT_FALSE(bag->btnSpecial->interactable());
    EXPECT_TRUE(bag->btnGems->interactable());
    EXPECT_FALSE(emptySignShown());

    bag->SetContentData(std::vector<M_ItemRes>{[] {
        M_ItemRes none;
        none.id = "SPI1004";
        none.amount = 0;
        return none;
    }()});
    engine.step();
    EXPECT_TRUE(shownIds().empty());
    EXPECT_FALSE(emptySignShown()) << "an entry of 0 gets no tile and no empty sign";
    bag->SetContentData(std::vector<M_ItemRes>{});
    EXPECT_TRUE(emptySignShown());
}

TEST_F(InventoryTest, GemsGoByTypeThenLevelAndEquipmentByStarThenPower) {
    addGemKind("GEMA", 2);
    addGemKind("GEMB", 1);
    const auto gem = [](const char* hash, const char* id, int level) {
        auto record = std::make_shared<M_GemCache>();
        record->hash = hash;
        record->id = id;
        record->level = level;
        CacheManager::Gems.Add(record);
        return record;
    };
    gem("a2", "GEMA", 2);
    gem("b3", "GEMB", 3);
    gem("a1", "GEMA", 1);
    const auto socketed = gem("b1", "GEMB", 1);
    auto holder = std::make_shared<M_ItemCache>();
    socketed->itemEquip = holder;

    const auto item = [](const char* hash, int star, int power) {
        auto record = std::make_shared<M_ItemCache>();
        record->hash = hash;
        record->id = hash;  // kinds of their own: no stacking
        record->star = star;
        CacheManager::Equips.Add(record);
        record->power = power;
        return record;
    };
    item("s3p10", 3, 10);
    item("s5p1", 5, 1);
    item("s3p50", 3, 50);
    const auto worn = item("worn", 6, 1);
    auto hero = std::make_shared<M_HeroCache>();
    worn->owner = hero;

    open().OnTouchGetListGems();
    engine.step();
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"b3", "a1", "a2"}));
    EXPECT_EQ(bag->lsGems.size(), 4u);
    bag->OnTouchGetListEquips();
    engine.step();
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"s5p1", "s3p50", "s3p10"}));
    EXPECT_FALSE(bag->btnEquips->interactable());

    CacheManager::Gems.Init();
    CacheManager::Gems.Add(socketed);
    socketed->itemEquip = holder;
    bag->OnTouchGetListGems();
    EXPECT_TRUE(shownIds().empty());
    EXPECT_FALSE(emptySignShown()) << "a socketed gem still counts as an entry";
}

// Ninety items keep a few tiles; at the end of the list they show the last items, and a tap
// on a reused tile opens the use dialog on the item it shows now.
TEST_F(InventoryTest, ALongTabRecyclesItsTilesAndATapOpensTheShownItem) {
    constexpr int kItems = 90;
    for (int i = 0; i < kItems; ++i) {
        const std::string id = "SPI" + std::to_string(2000 + i);
        addSpecialKind(id, true);
        hold(id, 1 + i);
    }
    open();
    engine.step();
    const int made = bag->nodeContent->transform()->childCount();
    EXPECT_LT(made, kItems / 2) << "a few lines of tiles, not one an item";
    bag->tileRows->gameObject()->getComponent<engine::ScrollRect>()->setVerticalNormalizedPosition(
        0.0f);
    engine.step();
    EXPECT_EQ(bag->nodeContent->transform()->childCount(), made);
    const std::vector<std::string> ids = shownIds();
    EXPECT_NE(std::find(ids.begin(), ids.end(), "SPI2000"), ids.end())
        << "ids descending: the smallest is last";
    EXPECT_EQ(std::find(ids.begin(), ids.end(), "SPI2089"), ids.end()) << "the first is not";
    ItemSpecial* last = nullptr;
    for (engine::Transform* child : bag->nodeContent->transform()->children())
        if (auto* tile = child->gameObject()->getComponent<ItemSpecial>();
            tile && child->gameObject()->activeSelf() && tile->ItSpecial->id == "SPI2000")
            last = tile;
    ASSERT_NE(last, nullptr);
    ASSERT_TRUE(last->getComponent<engine::Button>()->click());
    EXPECT_EQ(dialog().item.id, "SPI2000");
    EXPECT_EQ(dialog().item.amount, 1);
}

TEST_F(InventoryTest, CombiningFragmentsLowersOrRemovesTheirTile) {
    addFragmentKind("FRAT1001", 50, 4);
    addFragmentKind("FRAT1002", 50, 2);
    hold("FRAT1001", 130);
    hold("FRAT1002", 100);
    open().OnTouchGetListPieceHero();
    engine.step();
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"FRAT1001", "FRAT1002"}));

    reply(R"({"cmdid": 20019, "list": [{"id": "T1001", "hash": "h1", "level": 1},
                                      {"id": "T1001", "hash": "h2", "level": 1}]})");
    ItemPiece* kept = bag->dictItemFrag.at("FRAT1001").get();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->txtNumb->text(), "30/50");
    EXPECT_EQ(CacheManager::Fragments.Dict()->find("FRAT1001")->amount, 30);

    reply(R"({"cmdid": 20019, "list": [{"id": "T1002", "hash": "h3", "level": 1},
                                      {"id": "T1002", "hash": "h4", "level": 1}]})");
    engine.step();
    EXPECT_FALSE(bag->dictItemFrag.contains("FRAT1002"));
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"FRAT1001"}));
    EXPECT_FALSE(CacheManager::Fragments.Dict()->contains("FRAT1002"));
}

TEST_F(InventoryTest, UsingItemsRebuildsTheSpecialTabFromItsOwnList) {
    hold("SPI1004", 5);
    hold("SPI1003", 1);
    open();
    engine.step();
    reply(R"({"cmdid": 20018, "list_spending": [{"id": "SPI1004", "amount:long": -2},
                                               {"id": "SPI1003", "amount:long": 1}],
              "list_reward": [{"id": "MON1001", "amount:long": 720}]})");
    engine.step();
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"SPI1004"}));
    EXPECT_EQ(firstTile<ItemSpecial>()->ItSpecial->amount, 3);
    EXPECT_EQ(CacheManager::SPItems.Dict()->find("SPI1004")->amount, 3);
    EXPECT_FALSE(CacheManager::SPItems.Dict()->contains("SPI1003"));
}

TEST_F(InventoryTest, TheCountChooserStepsByOneAndTenWithinTheAmountHeld) {
    hold("SPI1004", 25);
    open();
    engine.step();
    firstTile<ItemSpecial>()->OnShowInfo();
    NodeUseItem& box = dialog();
    ASSERT_TRUE(box.gameObject()->activeSelf());
    EXPECT_EQ(box.numbItemUsing, 25);
    EXPECT_EQ(countText(), "25/25");
    EXPECT_FALSE(box.inputNumbUsed->interactable());
    std::vector<int> counts;
    for (int i = 0; i < 3; ++i) {
        box.OnTouchSubTenItem();
        counts.push_back(box.numbItemUsing);
    }
    box.OnTouchSubItem();
    counts.push_back(box.numbItemUsing);
    for (int i = 0; i < 3; ++i) {
        box.OnTouchAddTenItem();
        counts.push_back(box.numbItemUsing);
    }
    box.OnTouchAddItem();
    counts.push_back(box.numbItemUsing);
    EXPECT_EQ(counts, (std::vector<int>{15, 5, 1, 1, 11, 21, 25, 25}));

    box.OnTouchSubItem();
    box.OnTouchUsed();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().params.toJson(), R"({"cmdid":20018,"id":"SPI1004","amount":24})");
    EXPECT_FALSE(box.gameObject()->activeSelf());
    EXPECT_EQ(box.item.id, "") << "the hidden dialog forgets its item";
}

TEST_F(InventoryTest, CurrencyItemsPreviewTheIdleLootOfTheStationRoundedPerUnit) {
    auto area = std::make_shared<M_Area>();
    const auto station = [&](int number, int amount, int perMinute) {
        auto made = std::make_shared<M_Station>();
        M_ItemRes rate;
        rate.id = "MON1001";
        rate.amount = amount;
        rate.perminute = perMinute;
        made->AFKloot.emplace_back("MON1001", rate);
        area->listStation.add(number, made);
    };
    station(0, 5, 10);
    station(1, 5, 7);
    manager->AreaDict.add(0, area);
    open();
    NodeUseItem& box = dialog();
    const auto item = [](const char* id, std::int64_t amount) {
        M_ItemSpecial shown;
        shown.id = id;
        shown.amount = amount;
        shown.isUsing = true;
        return shown;
    };

    box.ShowBox(item("SPI1022", 4));
    EXPECT_EQ(box.CaculatorAmount(4), 0) << "no campaign position yet";
    manager->current_area = 0;
    manager->current_station = 0;
    box.ShowBox(item("SPI1004", 3));
    EXPECT_EQ(box.idMoney, "MON1001");
    EXPECT_EQ(box.timeAfk, 6);
    EXPECT_EQ(box.CaculatorAmount(1), 180);
    EXPECT_EQ(box.txtMoney->text(), "540");
    EXPECT_TRUE(box.boxMoney->activeSelf());
    manager->current_station = 1;
    box.ShowBox(item("SPI1003", 3));
    EXPECT_EQ(box.CaculatorAmount(1), 85);
    EXPECT_EQ(box.CaculatorAmount(3), 255);
    box.ShowBox(item("SPI1022", 4));
    EXPECT_EQ(box.txtMoney->text(), "400");
    box.ShowBox(item("SPI1048", 4));
    EXPECT_FALSE(box.boxMoney->activeSelf());
    EXPECT_EQ(box.timeAfk, -1);
}

TEST_F(InventoryTest, BatchItemsAndFragmentsSpendWholeUnits) {
    open();
    NodeUseItem& box = dialog();
    M_ItemSpecial batch;
    batch.id = "SPI1049";
    batch.amount = 59;
    batch.isUsing = true;
    box.ShowBox(batch);
    EXPECT_EQ(box.inputNumbFrag->text(), "0");
    EXPECT_FALSE(box.nodeUsingItem->activeSelf());
    EXPECT_TRUE(box.nodeUsedFrag->activeSelf());
    box.OnTouchUsingFrag();
    EXPECT_TRUE(sent.empty() || sent.back().params.getInt("cmdid") != 20018);
    EXPECT_EQ(toastCount(), 1) << "the notice 1602";
    EXPECT_FALSE(box.gameObject()->activeSelf());

    sent.clear();
    batch.id = "SPI1050";
    batch.amount = 130;
    box.ShowBox(batch);
    box.OnTouchAddFrag();  // already at the most: 2
    box.OnTouchSubFrag();
    box.OnTouchAddFrag();
    box.OnTouchUsingFrag();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].params.toJson(), R"({"cmdid":20018,"id":"SPI1050","amount":120})");

    M_ItemPiece piece;
    piece.id = "FRAT1001";
    piece.count_piece = 130;
    piece.need = 50;
    box.ShowBoxItemPiece(piece);
    EXPECT_EQ(box.txtCountUsedFrag->text(), "130/50");
    box.OnTouchAddFrag();
    box.OnTouchUsingFrag();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].params.toJson(), R"({"cmdid":20019,"id":"FRAT1001","count":2})");
}

TEST_F(InventoryTest, AnItemThatCannotBeUsedShowsNoControls) {
    hold("SPI1004", 2);
    open();
    M_ItemSpecial shown;
    shown.id = "SPI1900";
    shown.name = "Relic";
    shown.amount = 2;
    dialog().ShowBox(shown);
    EXPECT_FALSE(dialog().nodeUsingItem->activeSelf());
    EXPECT_FALSE(dialog().nodeUsedFrag->activeSelf());
    EXPECT_EQ(dialog().txtName->text(), "Relic");
}

TEST_F(InventoryTest, TheChestSendsThePositionOfTheChosenRow) {
    for (const char* id : {"FRAT1", "FRAT2", "FRAT3"}) addFragmentKind(id, 30);
    for (const char* id : {"FRAT1", "FRAT2", "FRAT3"}) {
        M_ItemRes offer;
        offer.id = id;
        offer.amount = 30;
        manager->listFratInSPI.push_back(offer);
    }
    hold("SPI1048", 1);
    open();
    engine.step();
    firstTile<ItemSpecial>()->OnShowInfo();
    ASSERT_TRUE(bag->dialogSPI1048->activeSelf());
    std::vector<ItemSPIChooseHero*> rows;
    for (engine::Transform* child : chest().NodeContentChoose->transform()->children())
        if (auto* row = child->gameObject()->getComponent<ItemSPIChooseHero>()) rows.push_back(row);
    ASSERT_EQ(rows.size(), 3u);
    sent.clear();
    rows[2]->OnTouchChoose();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].params.toJson(), R"({"cmdid":20018,"id":"SPI1048","amount":2})");
    EXPECT_FALSE(bag->dialogSPI1048->activeSelf());
}

TEST_F(InventoryTest, AnEquipmentRowAddsTheValueOfASocketedGemWithTheSameAttribute) {
    addItemKind("EQU1");
    addGemKind("GEM1", 1);
    auto item = std::make_shared<M_ItemCache>();
    item->id = "EQU1";
    item->lv = 1;
    auto gem = std::make_shared<M_GemCache>();
    gem->id = "GEM1";
    gem->level = 2;
    item->ListNgoc->push_back(gem);
    open().ShowEquipInfo(item);
    std::vector<std::string> rows;
    for (engine::Transform* child : dialog().boxDesc->transform()->children())
        rows.push_back(child->gameObject()->getComponent<engine::Text>()->text());
    EXPECT_EQ(rows, (std::vector<std::string>{"HP : 220", "ATK : 5"}));

    bag->ShowGemInfo(gem);
    engine.step();  // the equipment rows are destroyed at the end of the frame
    rows.clear();
    for (engine::Transform* child : dialog().boxDesc->transform()->children())
        rows.push_back(child->gameObject()->getComponent<engine::Text>()->text());
    EXPECT_EQ(rows, (std::vector<std::string>{"HP : <color=#FFFF00>+20</color>"}));
    EXPECT_EQ(dialog().txtName->text(), "GEM1 name");
}

}  // namespace
