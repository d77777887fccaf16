#include <gtest/gtest.h>

#include "CacheFixture.h"
#include "data/M_EquipsCache.h"
#include "data/M_GemsCache.h"
#include "heroes/M_HeroCache.h"
#include "support/LogCapture.h"

namespace {

using cache_fixture::CacheTest;

class EquipGemCaches : public CacheTest {
protected:
    void SetUp() override {
        CacheTest::SetUp();
        addItemKind("ITM1", 0);
        addItemKind("ITM2", 3);
        addGemKind("GEM1", 2);
        addGemKind("GEM2", 2);
        addGemKind("GEM3", 5);
        CacheManager::Equips.Init();
        CacheManager::Gems.Init();
        CacheManager::GemsEquiped.Clear();
    }
    static M_EquipsCache& equips() { return CacheManager::Equips; }
    static M_GemsCache& gems() { return CacheManager::Gems; }
    /// An item holding a gem, the gem socketed as the equipment list builds it.
    std::shared_ptr<M_ItemCache> socketed(const std::string& hash, const std::string& gemHash,
                                          int amount = 1) {
        auto made = item(hash, "ITM1", 1, amount);
        auto inside = gem(gemHash, "GEM1", 2);
        inside->getPower();
        inside->itemEquip = made;
        made->ListNgoc->push_back(inside);
        made->calcPower();
        CacheManager::GemsEquiped.Add(inside);
        return made;
    }
};

TEST_F(EquipGemCaches, GemlessItemsMergeOnlyIntoAnIdenticalGemlessStack) {
    const auto stack = item("h1", "ITM1", 2, 3, 1, 40);
    equips().Add(stack);
    const struct {
        const char* what;
        std::shared_ptr<M_ItemCache> added;
        bool merges;
    } cases[] = {
        {"identical", item("h2", "ITM1", 2, 1, 1, 40), true},
        {"other experience", item("h3", "ITM1", 2, 1, 1, 41), false},
        {"other star", item("h4", "ITM1", 3, 1, 1, 40), false},
        {"other kind", item("h5", "ITM2", 2, 1, 1, 40), false},
        {"holds a gem", socketed("h6", "g6"), false},
    };
    for (const auto& c : cases) {
        const int before = stack->amount;
        equips().Add(c.added);
        EXPECT_EQ(stack->amount, before + (c.merges ? 1 : 0)) << c.what;
        EXPECT_EQ(equips().Dict()->contains(c.added->hash), !c.merges) << c.what;
    }
}

TEST_F(EquipGemCaches, FiveBagItemsOfAStarLightTheArmoryBadge) {
    equips().Add(item("a", "ITM1", 3, 2, 1, 0));
    equips().Add(item("b", "ITM1", 3, 2, 1, 7));
    EXPECT_FALSE(lit("blacksmith#armory#item_3"));
    const auto fifth = item("c", "ITM2", 3, 1);
    equips().Add(fifth);
    EXPECT_TRUE(lit("blacksmith#armory#item_3"));
    equips().Remove(item("c", "ITM2", 3, 1));
    EXPECT_FALSE(lit("blacksmith#armory#item_3"));

    for (int i = 0; i < 6; ++i) equips().Add(item("s5-" + std::to_string(i), "ITM1", 5, 1, 1, i));
    EXPECT_EQ(badges->tree.find("blacksmith#armory#item_5"), nullptr);
}

TEST_F(EquipGemCaches, AdditionsAndRemovalsSkipARecountThatCannotChangeTheBadge) {
    badges->RecNoti(true, {"blacksmith#armory#item_2"});  // on with only one item of star 2
    equips().Add(item("a", "ITM1", 2));
    EXPECT_TRUE(lit("blacksmith#armory#item_2"));  // an addition does not recount
    // An update recounts, for the star the record had before the change.
    equips().Update(item("a", "ITM1", 4));
    EXPECT_FALSE(lit("blacksmith#armory#item_2"));

    badges->RecNoti(false, {"blacksmith#armory#item_1"});
    for (const char* hash : {"p", "q", "r", "s", "t"})
        equips().Add(item(hash, "ITM2", 1, 1, 1, hash[0]));
    EXPECT_TRUE(lit("blacksmith#armory#item_1"));
}

TEST_F(EquipGemCaches, ThreeGemsOfOneTypeAndLevelLightTheGemWorksBadge) {
    // GEM1 and GEM2 share type 2: key 2 × 10 + 3.
    gems().Add(gem("g1", "GEM1", 3));
    gems().Add(gem("g2", "GEM2", 3));
    EXPECT_FALSE(lit("blacksmith#gem#item_23"));
    gems().Add(gem("g3", "GEM2", 3));  // merges into g2: still three gems
    EXPECT_TRUE(lit("blacksmith#gem#item_23"));
    gems().Remove(gem("g1", "GEM1", 3));
    EXPECT_FALSE(lit("blacksmith#gem#item_23"));

    for (const char* hash : {"x", "y", "z"}) gems().Add(gem(hash, "GEM3", 5));
    EXPECT_EQ(badges->tree.find("blacksmith#gem#item_55"), nullptr);  // level 5: no badge
}

TEST_F(EquipGemCaches, AGemEnteringTheBagLeavesItsSocketEvenWhenItMerges) {
    gems().Add(gem("loose", "GEM1", 2));
    const auto holder = socketed("i1", "g1");
    const auto inside = holder->ListNgoc->front();
    const auto wearer = std::make_shared<M_HeroCache>();
    inside->owner = wearer;
    gems().Add(inside);
    EXPECT_TRUE(inside->itemEquip.expired());
    EXPECT_TRUE(inside->owner.expired());
    EXPECT_FALSE(CacheManager::GemsEquiped.Dict()->contains("g1"));
    EXPECT_EQ(gems().Get("loose")->amount, 2);  // merged by kind and level
}

TEST_F(EquipGemCaches, TakingTheGemOutOfABagStackPutsBackAGemlessStack) {
    equips().Add(item("plain", "ITM1", 1, 1));
    const auto holder = socketed("withGem", "g1", 2);
    equips().Add(holder);
    ASSERT_TRUE(equips().Dict()->contains("withGem"));
    const int powerWithGem = holder->power;

    holder->removeGem(true);
    EXPECT_FALSE(holder->hasGem());
    EXPECT_FALSE(equips().Dict()->contains("withGem"));
    EXPECT_EQ(equips().Get("plain")->amount, 3);  // merged into the similar gemless stack
    EXPECT_EQ(gems().Get("g1")->amount, 1);       // the gem is back in the bag
    EXPECT_FALSE(CacheManager::GemsEquiped.Dict()->contains("g1"));
    EXPECT_LT(holder->power, powerWithGem);
    EXPECT_EQ(holder->power, 20);  // strength 10 at level 1
}

TEST_F(EquipGemCaches, RefusedSocketOperationsAreLoggedAndChangeNothing) {
    testing_support::ScopedLogCapture logs;
    const auto plain = item("bare", "ITM1");
    equips().Add(plain);
    plain->removeGem(true);
    EXPECT_TRUE(logs.contains("ITEM bare K CÓ NGọc"));
    EXPECT_EQ(equips().Get("bare"), plain);

    const auto first = gem("dup", "GEM1");
    CacheManager::GemsEquiped.Add(first);
    CacheManager::GemsEquiped.Add(gem("dup", "GEM2"));
    EXPECT_TRUE(logs.contains("Cache: Add Gem Same Hash In Equip: dup"));
    EXPECT_EQ(CacheManager::GemsEquiped.Get("dup"), first);
}

TEST_F(EquipGemCaches, SocketMovesKeepTheThreeGemCachesConsistent) {
    const auto hero = std::make_shared<M_HeroCache>();
    const auto worn = socketed("worn", "gw");
    worn->updateOwner(hero);
    hero->listItem[0] = worn;
    const auto bagItem = socketed("bag", "gb");
    equips().Add(bagItem);
    const auto gemWorn = worn->ListNgoc->front();
    const auto gemBag = bagItem->ListNgoc->front();

    // A gem from another item: the two gems change places.
    worn->updateGemtoItem(gemBag);
    EXPECT_EQ(worn->ListNgoc->front(), gemBag);
    EXPECT_EQ(bagItem->ListNgoc->front(), gemWorn);
    EXPECT_EQ(gemBag->itemEquip.lock(), worn);
    EXPECT_EQ(gemBag->owner.lock(), hero);
    EXPECT_EQ(gemWorn->itemEquip.lock(), bagItem);
    EXPECT_TRUE(gemWorn->owner.expired());
    EXPECT_EQ(CacheManager::GemsEquiped.Get("gb"), gemBag);

    // A loose gem into an item with a gem: the old gem goes back to the bag.
    const auto loose = gem("gl", "GEM2", 4);
    loose->getPower();
    gems().Add(loose);
    worn->updateGemtoItem(loose);
    EXPECT_EQ(worn->ListNgoc->size(), 1u);
    EXPECT_EQ(worn->ListNgoc->front(), loose);
    EXPECT_EQ(gems().Get("gb"), gemBag);
    EXPECT_FALSE(CacheManager::GemsEquiped.Dict()->contains("gb"));
    EXPECT_EQ(CacheManager::GemsEquiped.Get("gl"), loose);
    EXPECT_EQ(loose->owner.lock(), hero);
    EXPECT_EQ(worn->power, 20 + 80);

    // A gem from another item into a gemless item: the other item loses it.
    const auto empty = item("empty", "ITM2");
    equips().Add(empty);
    empty->updateGemtoItem(gemWorn);
    EXPECT_EQ(empty->ListNgoc->front(), gemWorn);
    EXPECT_FALSE(bagItem->hasGem());
    EXPECT_EQ(gemWorn->itemEquip.lock(), empty);
}

TEST_F(EquipGemCaches, UnequippingReturnsTheItemToTheBagAndDropsItsWearer) {
    const auto hero = std::make_shared<M_HeroCache>();
    const auto worn = socketed("worn", "gw");
    worn->updateOwner(hero);
    hero->listItem[0] = worn;  // ITM1 sits in slot 0
    CacheManager::Heros.equips["worn"] = worn;

    worn->unEquipFromHero(true);
    EXPECT_TRUE(hero->listItem.empty());
    EXPECT_TRUE(worn->owner.expired());
    EXPECT_TRUE(worn->ListNgoc->front()->owner.expired());
    EXPECT_EQ(equips().Get("worn"), worn);
    EXPECT_FALSE(CacheManager::Heros.equips.contains("worn"));
}

TEST_F(EquipGemCaches, RecordsFromListEntriesComputeTheirPower) {
    auto entry = engine::ParamObject::fromJson(
        R"({"id":"ITM1","hash":"e1","level":2,"exp":5,"star":4,"count":3})");
    const M_ItemCache read(*entry);
    EXPECT_EQ(read.lv, 2);
    EXPECT_EQ(read.amount, 3);
    EXPECT_EQ(read.power, 40);  // strength 20 counts twice

    auto gemEntry = engine::ParamObject::fromJson(R"({"idS":"GEM1","hashS":"s1","levelS":2})");
    const M_GemCache gemRead(*gemEntry);
    EXPECT_EQ(gemRead.amount, 1);  // "countS" absent keeps the default
    EXPECT_EQ(gemRead.power, 40);  // health 200 / 5

    const auto copy = read.clone();
    EXPECT_TRUE(copy->hash.empty());
    EXPECT_EQ(copy->amount, 1);
    EXPECT_NE(copy->ListNgoc, read.ListNgoc);
}

}  // namespace
