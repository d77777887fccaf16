#include <gtest/gtest.h>

#include "HeroFixture.h"
#include "support/LogCapture.h"

namespace {

using hero_fixture::HeroTest;

class M_HeroCacheTest : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        addItemKind("ITM1", 0);
        addGemKind("GEM1", 2);
        CacheManager::Heros.Init();
        CacheManager::Equips.Init();
    }
    /// The item worn by the hero in its kind's slot, as the hero list leaves it.
    static void wear(const std::shared_ptr<M_HeroCache>& wearer,
                     const std::shared_ptr<M_ItemCache>& worn) {
        wearer->listItem[worn->getItemPosition()] = worn;
        worn->updateOwner(wearer);
        CacheManager::Heros.AddEquip(worn);
        wearer->calcPower();
    }
    std::shared_ptr<M_ItemCache> powered(const std::string& hash, int lv) {
        auto made = item(hash, "ITM1", 1, 1, lv);
        made->getPower();
        return made;
    }
    static bool inBag(const std::string& hash) {
        return CacheManager::Equips.Dict()->contains(hash);
    }
    static bool worn(const std::string& hash) { return CacheManager::Heros.equips.contains(hash); }
};

TEST_F(M_HeroCacheTest, PowerIsTheHerosOwnPlusItsWornItems) {
    const auto wearer = hero("a", 10);
    const int own = wearer->power;
    wear(wearer, powered("w", 2));
    EXPECT_EQ(wearer->power, own + wearer->listItem.at(0)->power);
    EXPECT_GT(wearer->listItem.at(0)->power, 0);
    wearer->getPower();
    EXPECT_EQ(wearer->power, own);
    EXPECT_EQ(wearer->getBaseInfo(), manager->herosDic.find("T1")->get());
    EXPECT_EQ(wearer->getListItem().size(), 1u);
}

TEST_F(M_HeroCacheTest, EquippingMovesOrSwapsByTheSlotAndTheItemsWearer) {
    const struct {
        const char* what;
        bool slotOccupied;
        bool fromOtherHero;
    } cases[] = {
        {"occupied slot, item from the bag", true, false},
        {"occupied slot, item on another hero", true, true},
        {"empty slot, item from the bag", false, false},
        {"empty slot, item on another hero", false, true},
    };
    for (const auto& c : cases) {
        CacheManager::Heros.Clear();
        CacheManager::Heros.Init();
        CacheManager::Equips.Init();
        const auto a = hero("a", 10);
        const auto b = hero("b", 20);
        CacheManager::Heros.Update(std::vector{a, b});
        const int ownA = a->power, ownB = b->power;
        const auto current = powered("w0", 1);
        if (c.slotOccupied) wear(a, current);
        auto it = powered("w1", 3);
        std::shared_ptr<M_ItemCache> temp;
        if (c.fromOtherHero) {
            auto socket = gem("g1", "GEM1", 2);
            socket->getPower();
            it->ListNgoc->push_back(socket);
            it->calcPower();
            wear(b, it);
        } else {
            temp = powered("w1", 3);
            CacheManager::Equips.Add(temp);
        }

        a->updateItemToListEquip(it, temp);

        EXPECT_EQ(a->listItem.at(0), it) << c.what;
        EXPECT_EQ(it->owner.lock(), a) << c.what;
        for (const auto& socket : *it->ListNgoc) {
            EXPECT_EQ(socket->owner.lock(), a) << c.what;
            EXPECT_EQ(socket->itemEquip.lock(), it) << c.what;
        }
        EXPECT_EQ(a->power, ownA + it->power) << c.what;
        EXPECT_FALSE(inBag("w1")) << c.what;
        EXPECT_TRUE(worn("w1")) << c.what;
        if (c.slotOccupied && c.fromOtherHero) {  // the two items change wearers
            EXPECT_EQ(b->listItem.at(0), current) << c.what;
            EXPECT_EQ(current->owner.lock(), b) << c.what;
            EXPECT_TRUE(worn("w0")) << c.what;
            EXPECT_FALSE(inBag("w0")) << c.what;
        } else if (c.slotOccupied) {  // the old item goes to the bag
            EXPECT_TRUE(inBag("w0")) << c.what;
            EXPECT_FALSE(worn("w0")) << c.what;
            EXPECT_TRUE(current->owner.expired()) << c.what;
        } else if (c.fromOtherHero) {
            EXPECT_TRUE(b->listItem.empty()) << c.what;
        }
        const int bItems = b->listItem.empty() ? 0 : b->listItem.at(0)->power;
        EXPECT_EQ(b->power, ownB + bItems) << c.what;  // both heroes recomputed
    }
}

TEST_F(M_HeroCacheTest, RemovingFromASlotSendsTheItemToTheBagAndAnEmptySlotIsLogged) {
    const auto wearer = hero("a", 10);
    const int own = wearer->power;
    wear(wearer, powered("w", 2));
    wearer->removeItemByPos(0);
    EXPECT_TRUE(wearer->listItem.empty());
    EXPECT_EQ(wearer->power, own);
    EXPECT_TRUE(inBag("w"));
    EXPECT_FALSE(worn("w"));

    testing_support::ScopedLogCapture log;
    EXPECT_EQ(wearer->getItemByPos(4), nullptr);
    wearer->removeItemByPos(4);
    EXPECT_TRUE(log.contains("hero a wears nothing in slot 4"));
    EXPECT_EQ(wearer->power, own);
}

TEST_F(M_HeroCacheTest, ARecordNotHeldBySharedPointerRefusesEquipment) {
    M_HeroCache loose;
    loose.hash = "loose";
    testing_support::ScopedLogCapture log;
    loose.updateItemToListEquip(powered("w", 1), nullptr);
    EXPECT_TRUE(loose.listItem.empty());
    EXPECT_EQ(log.errors(), 1);
}

}  // namespace
