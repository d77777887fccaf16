// The hero roster: the filters and orders of both tabs, the bag offer text, the total power,
// the catalogue's one guarded 16001, the bag upgrade and its refusal, unequip-all.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "HeroScreenFixture.h"
#include "platform/l10n/Localization.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "shell/C_HeroLH.h"
#include "shell/TempNoti.h"
#include "shop/HeroSMcard.h"

namespace {

using hero_fixture::reply;

class HeroLibraryTest : public hero_screens::HeroScreenTest {
protected:
    void SetUp() override {
        HeroScreenTest::SetUp();
        for (const char* fixtureKind : {"T0", "T1", "T2"})
            (*manager->herosDic.find(fixtureKind))->status = 1;  // not catalogue kinds
        kind("C1", 1, "1", "401");
        kind("C2", 2, "2", "402");
        kind("C3", 3, "1", "402");
        kind("C0", 0, "3", "401");
        kind("C6", 1, "K6", "401");
        kind("Hidden", 2, "1", "401", 1);  // not a catalogue kind
    }
    void kind(const std::string& id, int star, const std::string& kingdom,
              const std::string& element, int status = 0) {
        addHeroKind(id, star, 6);
        auto& made = *manager->herosDic.find(id);
        made->kingdom = kingdom;
        made->element = element;
        made->status = status;
    }
    HeroLibrary& openRoster(C_Enum::status mode = C_Enum::status::user) {
        manager->status = mode;
        if (!roster)
            roster = engine::Instantiate(std::string("Other/") + HeroLibrary::kTemplate)
                         ->getComponent<HeroLibrary>();
        roster->gameObject()->setActive(true);
        return *roster;
    }
    static std::vector<std::string> kinds(const HeroLibrary& screen) {
        std::vector<std::string> ids;
        for (const auto& shown : screen.listFilterLibrary) ids.push_back(shown->id);
        return ids;
    }
    static std::vector<std::string> owned(const HeroLibrary& screen) {
        std::vector<std::string> hashes;
        for (const auto& shown : screen.ListFilter) hashes.push_back(shown->hash);
        return hashes;
    }
    /// The owned cards on screen.
    static std::vector<C_HeroLH*> shownCards(const HeroLibrary& screen) {
        std::vector<C_HeroLH*> cards;
        for (engine::Transform* card : screen.heroTopNode->transform()->children())
            if (card->gameObject()->activeSelf())
                if (auto* shown = card->gameObject()->getComponent<C_HeroLH>())
                    cards.push_back(shown);
        return cards;
    }
    HeroLibrary* roster = nullptr;
};

TEST_F(HeroLibraryTest, TheCatalogueFiltersByKingdomElementAndStarInStarOrder) {
    CacheManager::Heros.AddId({"C1"});
    struct Case {
        const char* name;
        std::string kingdom, element;
        int star;
        std::vector<std::string> listed;
    };
    const Case cases[] = {
        {"all: K6 and unlisted kinds never appear", "", "", -1, {"C3", "C2", "C1", "C0"}},
        {"K6 chosen still shows nothing of K6", "K6", "", -1, {}},
        {"star 1 lists stars 1 and 2", "", "", 1, {"C2", "C1"}},
        {"an exact star", "", "", 0, {"C0"}},
        {"kingdom and element together", "1", "402", -1, {"C3"}},
    };
    HeroLibrary& screen = openRoster(C_Enum::status::library);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screen.KingdomF = c.kingdom;
        screen.ElementF = c.element;
        screen.StarF = c.star;
        screen.Filter();
        EXPECT_EQ(kinds(screen), c.listed);
        engine.step();  // the previous cards go
        EXPECT_EQ(screen.libraryNode->transform()->childCount(), static_cast<int>(c.listed.size()));
    }
}

TEST_F(HeroLibraryTest, TheSameStarButtonTwiceClearsTheStarFilterAndItsMark) {
    CacheManager::Heros.AddId({"C1"});
    HeroLibrary& screen = openRoster(C_Enum::status::library);
    engine::GameObject* mark = screen.starFilter[1]->transform()->getChild(0)->gameObject();
    mark->setActive(true);
    screen.StarFilter(1);
    EXPECT_EQ(kinds(screen), (std::vector<std::string>{"C2", "C1"}));
    screen.StarFilter(1);
    EXPECT_EQ(screen.StarF, -1);
    EXPECT_FALSE(mark->activeSelf());
    EXPECT_EQ(kinds(screen).size(), 4u);
}

TEST_F(HeroLibraryTest, TheFilterToggleLightsTheFilterBoxAndDimsItAgain) {
    HeroLibrary& screen = openRoster();
    engine::Transform* found = screen.transform()->find("Panel/FilterToggle");
    ASSERT_NE(found, nullptr) << "the roster's template makes the toggle";
    auto* toggle = found->gameObject()->getComponent<engine::Toggle>();
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(screen.filterBox->color().a, 0.0f);
    ASSERT_TRUE(toggle->click());
    EXPECT_EQ(screen.filterBox->color(), (engine::Color{1.0f, 1.0f, 1.0f, 1.0f}));
    ASSERT_TRUE(toggle->click());
    EXPECT_EQ(screen.filterBox->color().a, 0.0f);
}

TEST_F(HeroLibraryTest, CataloguedKindsNeverOwnedAreCovered) {
    CacheManager::Heros.AddId({"C1"});
    HeroLibrary& screen = openRoster(C_Enum::status::library);
    screen.Filter();
    engine.step();
    for (engine::Transform* card : screen.libraryNode->transform()->children()) {
        auto* shown = card->gameObject()->getComponent<HeroSMcard>();
        ASSERT_TRUE(shown && shown->m_Hero);
        EXPECT_EQ(shown->hide->activeSelf(), shown->m_Hero->id != "C1") << shown->m_Hero->id;
    }
}

TEST_F(HeroLibraryTest, TheOwnedTabIgnoresStarsAndSortsByLevelStarPower) {
    own("low", 5, "C1");
    own("high", 30, "C0", 0);
    own("mid-star3", 10, "C3", 3);
    own("mid-star2", 10, "C2", 2);
    own("k6", 7, "C6");
    HeroLibrary& screen = openRoster();
    screen.StarF = 3;
    screen.KingdomF = "";
    screen.Filter();
    EXPECT_EQ(owned(screen),
              (std::vector<std::string>{"high", "mid-star3", "mid-star2", "k6", "low"}));
    screen.KingdomFilter("1");
    EXPECT_EQ(owned(screen), (std::vector<std::string>{"mid-star3", "low"}));
    EXPECT_EQ(shownCards(screen).size(), 2u) << "cards past the list are hidden";
}

// A long roster keeps a few cards; scrolled to its end they show the last heroes, and a tap
// on a reused card picks the hero it shows now.
TEST_F(HeroLibraryTest, ALongRosterRecyclesItsCardsAndATapPicksTheShownHero) {
    constexpr int kHeroes = 150;
    for (int i = 0; i < kHeroes; ++i) own("h" + std::to_string(i), 1 + i, "C1");
    HeroLibrary& screen = openRoster();
    engine.step(2);  // laid out, then the rows follow the viewport
    ASSERT_EQ(screen.ListFilter.size(), static_cast<std::size_t>(kHeroes));
    const int made = static_cast<int>(screen.heroTopNode->transform()->childCount());
    EXPECT_GT(made, 0);
    EXPECT_LE(made, 6 * HeroLibrary::kOwnedColumns) << "a few lines of cards, not one a hero";

    screen.heroScroll->setVerticalNormalizedPosition(0.0f);
    engine.step();
    EXPECT_EQ(static_cast<int>(screen.heroTopNode->transform()->childCount()), made);
    const std::vector<C_HeroLH*> cards = shownCards(screen);
    const auto& last = screen.ListFilter.back();  // the lowest level sorts last
    EXPECT_EQ(last->hash, "h0");
    const auto lastCard = std::find_if(cards.begin(), cards.end(),
                                       [&](const C_HeroLH* card) { return card->hero == last; });
    ASSERT_NE(lastCard, cards.end()) << "the end of the list shows its last hero";
    for (const C_HeroLH* card : cards) {
        const auto at = std::find(screen.ListFilter.begin(), screen.ListFilter.end(), card->hero);
        ASSERT_NE(at, screen.ListFilter.end());
        EXPECT_GE(at - screen.ListFilter.begin(), kHeroes - made) << card->hero->hash;
        EXPECT_EQ(card->lvTxt->text(), "Lv." + std::to_string(card->hero->level))
            << card->hero->hash;
    }
    ASSERT_TRUE((*lastCard)->getComponent<engine::Button>()->click());
    EXPECT_EQ(manager->m_HeroCache, last);
    EXPECT_EQ(manager->status, C_Enum::status::user);
}

TEST_F(HeroLibraryTest, TotalPowerSkipsLevelOneHeroes) {
    const auto one = own("one", 1, "C1");
    const auto two = own("two", 2, "C1");
    const auto three = own("three", 9, "C2", 2);
    HeroLibrary& screen = openRoster();
    EXPECT_EQ(screen.totalPower, two->power + three->power);
    EXPECT_GT(one->power, 0);
}

TEST_F(HeroLibraryTest, TheOfferShowsTheNextUpgradesCostOrTheLastOne) {
    HeroLibrary& screen = openRoster();
    screen.bagSizeCost = {{1, 100}, {2, 200}};
    screen.increaseRate = 5;
    struct Case {
        int count;
        int cost;
    };
    for (const Case c : {Case{0, 100}, Case{1, 200}, Case{5, 200}}) {
        screen.count = c.count;
        // The term repeats its first number: every occurrence takes the cost.
        const std::string cost = std::to_string(c.cost);
        EXPECT_EQ(screen.offerText(),
                  "Pay " + cost + " diamonds (" + cost + " each time) for 5 more slots")
            << c.count;
    }
}

TEST_F(HeroLibraryTest, TheCatalogueAsksForOwnedKindsOnceBehindTheRepeatGuard) {
    HeroLibrary& screen = openRoster(C_Enum::status::library);
    screen.onHeroLibrary();
    screen.onHeroLibrary();
    EXPECT_EQ(sentWith(16001).size(), 1u);
    EXPECT_TRUE(screen.listFilterLibrary.empty());
    HandleHeroInfo::onMessage(reply(R"({"cmdid": 16001, "ec:short": 0, "id": ["C2"]})"));
    EXPECT_EQ(kinds(screen).size(), 4u);
    engine.runFor(1.0);
    screen.onHeroLibrary();
    EXPECT_EQ(sentWith(16001).size(), 1u) << "known ids list at once";
}

TEST_F(HeroLibraryTest, TheBagUpgradeStoresTheServersSizeAndARefusalUndoesTheCount) {
    engine::PlayerPrefs::SetInt("heroBagSize", 50);
    engine::PlayerPrefs::SetInt("upgradeBagCount", 0);
    own("a", 3);
    HeroLibrary& screen = openRoster();
    screen.bagSizeCost = {{1, 100}, {2, 200}};
    screen.sendUpBagSize();
    EXPECT_EQ(screen.count, 1);
    HandleHeroInfo::onMessage(reply(R"({"cmdid": 16009, "ec:short": 7})"));
    EXPECT_EQ(screen.count, 0);
    EXPECT_EQ(screen.nextUpgradeCost(), 100);

    screen.sendUpBagSize();
    HandleHeroInfo::onMessage(reply(R"({"cmdid": 16009, "ec:short": 0, "maxBagHero:short": 58})"));
    EXPECT_EQ(screen.bagSize, 58);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("heroBagSize"), 58);
    EXPECT_EQ(screen.heroSize->text(), "1/58");
    EXPECT_EQ(sentWith(16009).size(), 2u);
}

TEST_F(HeroLibraryTest, UnequipAllTakesEveryItemOffIntoTheBag) {
    addEquipKind("NECK", 1, {{0, 100.0f}});
    const auto first = own("first", 5);
    const auto second = own("second", 6);
    worn(first, "n1", "NECK");
    worn(second, "n2", "NECK");
    HeroLibrary& screen = openRoster();
    screen.UnEquipAll();
    EXPECT_EQ(sentWith(16010).size(), 1u);
    HandleHeroInfo::onMessage(reply(R"({"cmdid": 16010, "ec:short": 0})"));
    EXPECT_TRUE(first->listItem.empty());
    EXPECT_TRUE(second->listItem.empty());
    EXPECT_TRUE(CacheManager::Equips.Dict()->contains("n1"));
    EXPECT_TRUE(CacheManager::Equips.Dict()->contains("n2"));
}

TEST_F(HeroLibraryTest, TheOwnedListingRecordsTheBlessedHeroes) {
    own("plain", 5);
    auto blessedHero = own("blessed", 5);
    blessedHero->blessing = true;
    openRoster();
    ASSERT_EQ(manager->listBlessingHr.size(), 1u);
    EXPECT_EQ(manager->listBlessingHr[0], blessedHero);
}

}  // namespace
