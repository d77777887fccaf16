#include <gtest/gtest.h>

#include "CacheFixture.h"
#include "support/LogCapture.h"

namespace {

using cache_fixture::CacheTest;

class SpecialItemsFragments : public CacheTest {
protected:
    void SetUp() override {
        CacheTest::SetUp();
        addSpecialKind("SPI1001", true);
        addSpecialKind("SPI1049", true);
        addSpecialKind("SPI2000", false);
        addFragmentKind("FRA1", 50);
        CacheManager::SPItems.Init();
        CacheManager::Fragments.Init();
    }
    static M_SPItemsCache& spi() { return CacheManager::SPItems; }
    static M_FragmentsCache& fragments() { return CacheManager::Fragments; }
};

TEST_F(SpecialItemsFragments, ItemsTheBagDoesNotKeepNeverEnterAndAreNeverRemoved) {
    spi().Add(std::vector{res("SPI2000", 3), res("SPI9999", 1)});
    EXPECT_TRUE(spi().Dict()->empty());
    spi().Remove(res("SPI9999", 1));
    EXPECT_EQ(badges->tree.find("inventory_special#SPI2000"), nullptr);
    EXPECT_EQ(badges->tree.find("inventory_special#SPI9999"), nullptr);
}

TEST_F(SpecialItemsFragments, BatchItemsNeedSixtyAndOthersOne) {
    const struct {
        const char* id;
        int held;
        bool on;
    } cases[] = {{"SPI1049", 59, false}, {"SPI1049", 60, true}, {"SPI1001", 1, true}};
    for (const auto& c : cases) {
        spi().Init();
        spi().Add(res(c.id, c.held));
        EXPECT_EQ(lit(std::string("inventory_special#") + c.id), c.on) << c.id << " " << c.held;
    }
    spi().Remove(res("SPI1001", 1));
    EXPECT_FALSE(lit("inventory_special#SPI1001"));
    spi().Add(res("SPI1049", 60));
    spi().Remove(res("SPI1049", 60));  // using 60 of 60 leaves none
    EXPECT_FALSE(lit("inventory_special#SPI1049"));
}

TEST_F(SpecialItemsFragments, FragmentBadgeFollowsTheKindsNeed) {
    fragments().Add(res("FRA1", 49));
    EXPECT_FALSE(lit("inventory_hero_card#FRA1"));
    fragments().Add(res("FRA1", 1));
    EXPECT_TRUE(lit("inventory_hero_card#FRA1"));
    EXPECT_EQ(fragments().Get("FRA1")->amount, 50);
    fragments().Update(res("FRA1", 10));  // replaced whole and re-checked
    EXPECT_FALSE(lit("inventory_hero_card#FRA1"));
}

TEST_F(SpecialItemsFragments, UnknownFragmentsAreCountedWithoutABadge) {
    fragments().Add(res("FRA404", 2));
    fragments().Add(res("FRA404", 3));
    EXPECT_EQ(fragments().Get("FRA404")->amount, 5);
    EXPECT_EQ(badges->tree.find("inventory_hero_card#FRA404"), nullptr);
}

TEST_F(SpecialItemsFragments, LogLineShowsTheChangeNotTheTotal) {
    badges->isLog = true;
    fragments().Add(res("FRA1", 7));
    testing_support::ScopedLogCapture logs;
    fragments().Add(res("FRA1", 3));
    EXPECT_TRUE(logs.contains("[NOTI] Cache Fragment: FRA1: 7 => 3"));
}

}  // namespace
