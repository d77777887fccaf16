// The armory's manual craft: choosing units from the bag panel, the star lock, the price, the
// craft request and its refusals, the result going into the bag.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BlacksmithFixture.h"
#include "data/QuickFunction.h"
#include "items/blacksmith/BlacksmithArmory.h"
#include "items/blacksmith/C_BagArmory.h"
#include "items/blacksmith/C_BoxesBS.h"
#include "items/blacksmith/C_ItemBS.h"
#include "items/blacksmith/C_ItemChosseBS.h"
#include "platform/core/Templates.h"
#include "platform/ui/Text.h"

namespace {

// Follows one manual craft from tap to bag. Tapping a tile in the bag panel moves a unit into the
// armory's choice, which locks the star, adds to the price and fills a box; tapping the box gives
// the unit back. Craft checks gold and unit count, sends the chosen stacks and waits for the
// reply. The result is shown for a while before the bag changes, so tests that look at the new bag
// run the engine's clock first. The panel and the boxes are reached through static instances that
// the tests use after open().
class BlacksmithArmoryTest : public blacksmith_test::BlacksmithTest {
protected:
    void SetUp() override {
        BlacksmithTest::SetUp();
        // Star 4 is left without a price row.
        for (int star : {1, 2, 3, 5}) setArmoryPrice(star, 100 * star);
        setBalance("MON1001", 100000);
    }
    // Reuses the armory if there is one, so hiding it and calling this again tests a second
    // showing. For a fresh armory, a test destroys the old one and sets the pointer to null.
    BlacksmithArmory& open() {
        if (!armory)
            armory = engine::Instantiate(QuickFunction::getObject(BlacksmithArmory::kTemplate))
                         ->getComponent<BlacksmithArmory>();
        armory->gameObject()->setActive(true);
        return *armory;
    }
    static C_BagArmory& bag() { return *C_BagArmory::instance; }
    /// The shown tile of that stack.
    C_ItemBS* tile(const std::string& hash) const {
        for (const auto& held : bag().PO.inUse())
            if (C_ItemBS* shown = held.get(); shown && shown->item->hash == hash) return shown;
        return nullptr;
    }
    // The tile is looked up once and clicked repeatedly, including clicks the armory is expected
    // to ignore. A missing tile fails the test and ends this helper, but the calling test runs on.
    void tap(const std::string& hash, int times = 1) {
        C_ItemBS* shown = tile(hash);
        ASSERT_NE(shown, nullptr) << hash;
        for (int i = 0; i < times; ++i) shown->OnClick();
    }
    std::vector<std::string> shownHashes() const {
        std::vector<std::string> hashes;
        for (const auto& held : bag().PO.inUse()) hashes.push_back(held->item->hash);
        return hashes;
    }
    // The index picks the nth craft request sent so far, 0 being the first. If there is none, the
    // failure is recorded and an empty list returned, so nothing is read past the end.
    std::vector<blacksmith_test::Sent> craftRequest(std::size_t index = 0) const {
        const auto sentCrafts = requests(20011);
        EXPECT_GT(sentCrafts.size(), index);
        if (sentCrafts.size() <= index) return {};
        return stacks(sentCrafts[index]->getArray("list"));
    }

    BlacksmithArmory* armory = nullptr;
};

TEST_F(BlacksmithArmoryTest, TheBagPanelListsTheEquipmentByStarKeepingTheCacheOrderWithinAStar) {
    holdItem("c", 3, 1);
    holdItem("a1", 1, 2);
    holdItem("e", 5, 1);
    holdItem("a2", 1, 1);
    holdItem("b", 2, 4);
    open();
    // a1 comes before a2 because it was added first, although c and e were added between or before
    // them.
    EXPECT_EQ(shownHashes(), (std::vector<std::string>{"a1", "a2", "b", "c", "e"}));
    // Five-star equipment cannot be chosen even though star 5 has a price, so the tap leaves the
    // choice at 0.
    EXPECT_TRUE(tile("e")->isDisable);
    tap("e");
    EXPECT_EQ(armory->choose, 0);
}

TEST_F(BlacksmithArmoryTest, ACraftIsRefusedWithoutTheGoldFirstThenWithoutFiveUnits) {
    // The third case lacks both: 4 units cost 80 against 79 gold, and the gold notice is the one
    // shown. With 1000 gold the same 4 units fail on their number instead.
    struct Case {
        int units;
        std::int64_t gold;
        const char* notice;
    };
    // Five star-1 units cost 100; four cost 80.
    for (const Case& c : {Case{4, 1000, "C1603"}, Case{5, 99, "C1606"}, Case{4, 79, "C1606"}}) {
        SCOPED_TRACE(c.units);
        // Each case starts from a fresh armory and an emptied bag, so units chosen or held earlier
        // cannot count towards the five.
        if (armory) engine::Destroy(armory->gameObject());
        armory = nullptr;
        engine.step();
        CacheManager::Equips.Init();
        holdItem("a", 1, 9);
        setBalance("MON1001", c.gold);
        open();
        tap("a", c.units);
        armory->Craft();
        EXPECT_EQ(lastToast(), notice(c.notice));
        EXPECT_TRUE(requests(20011).empty());
    }
}

TEST_F(BlacksmithArmoryTest, AStackOfThreeGivesThreeUnitsAndTheCraftStopsAtFive) {
    holdItem("a", 1, 3);
    holdItem("b", 1, 9);
    open();
    // The fourth tap on a stack of three is ignored. Two places are then left, so b gives 2 of its
    // 9 units and the price is 5 * 20 = 100.
    tap("a", 4);
    EXPECT_EQ(tile("a")->choose, 3);
    EXPECT_EQ(tile("a")->txtCount->text(), "3/3");
    tap("b", 4);
    EXPECT_EQ(tile("b")->choose, 2);
    EXPECT_EQ(armory->choose, 5);
    EXPECT_EQ(armory->itemChooses.size(), 5u);
    EXPECT_EQ(armory->carftMoney, 100);
}

TEST_F(BlacksmithArmoryTest, TheFirstUnitLocksItsStarUntilTheLastUnitIsGivenBack) {
    holdItem("a", 1, 3);
    holdItem("b", 2, 3);
    holdItem("e", 5, 1);
    open();
    tap("a", 2);
    EXPECT_EQ(armory->colorChoose, 1);
    EXPECT_TRUE(tile("b")->isDisable);
    tap("b");
    EXPECT_EQ(tile("b")->choose, 0);

    C_BoxesBS& boxes = *C_BoxesBS::instance;
    // A box gives back the one unit it holds. The second unit is still in box 1 afterwards: the
    // boxes do not close up when an earlier one empties.
    boxes.itemChooseObjs[0]->OnClick();
    EXPECT_TRUE(tile("b")->isDisable) << "one unit is still chosen";
    EXPECT_EQ(tile("a")->choose, 1);
    boxes.itemChooseObjs[1]->OnClick();
    EXPECT_EQ(armory->colorChoose, 0);
    EXPECT_EQ(armory->choose, 0);
    EXPECT_EQ(armory->carftMoney, 0);
    EXPECT_FALSE(tile("b")->isDisable);
    EXPECT_FALSE(tile("a")->isDisable);
    // Lifting the lock frees stars 1 and 2 but not the five-star tile, which is disabled whatever
    // is chosen.
    EXPECT_TRUE(tile("e")->isDisable);
    EXPECT_FALSE(tile("a")->chooseObj->activeSelf());
}

TEST_F(BlacksmithArmoryTest, TheRequestListsEachStackOnceInTheOrderFirstChosen) {
    holdItem("a", 1, 5);
    holdItem("b", 1, 5);
    open();
    // The taps alternate between the stacks, yet each hash appears once with its total. b leads
    // because its first unit came first.
    tap("b");
    tap("a");
    tap("b");
    tap("a", 2);
    armory->Craft();
    EXPECT_EQ(craftRequest(), (std::vector<blacksmith_test::Sent>{{"b", 2}, {"a", 3}}));
}

TEST_F(BlacksmithArmoryTest, EachUnitCostsAFifthOfTheStarPriceRoundedDown) {
    // A fifth of 1002 is 200.4, cut to 200 for each unit, so five units cost 1000 and not 1002.
    manager->payItemDict.find(2)->front().amount = 1002;
    holdItem("a", 2, 5);
    open();
    tap("a", 5);
    EXPECT_EQ(armory->carftMoney, 1000);
    EXPECT_EQ(armory->txtMoney->text(), "1K / 100K");
    setBalance("MON1001", 999);
    // Changing the balance does not redraw the label in this test; LoadMoney does. With 999 gold
    // against a price of 1000, the balance turns red.
    armory->LoadMoney();
    EXPECT_EQ(armory->txtMoney->text(), "1K / <color=#FF0000>999</color>");
}

TEST_F(BlacksmithArmoryTest, AStarWithoutAPriceRowCannotBeChosen) {
    holdItem("a", 4, 5);
    open();
    // Star 4 has no price row, so the unit is not taken, although the lock has already moved to 4.
    tap("a");
    EXPECT_EQ(armory->choose, 0);
    EXPECT_EQ(armory->colorChoose, 4) << "the lock still follows the tap";
    EXPECT_TRUE(armory->itemChooses.empty());
}

TEST_F(BlacksmithArmoryTest, ACraftedItemReplacesTheUnitsAndTheirGemsReturnToTheBag) {
    holdItem("a", 1, 3);
    const auto gemmed = holdItem("g", 1, 1);
    auto socketed = std::make_shared<M_GemCache>();
    socketed->hash = "gem1";
    socketed->id = "GEM_R";
    socketed->level = 2;
    addGemKind("GEM_R", 1);
    // The gem sits in one of the units about to be used up, and must outlive it.
    gemmed->ListNgoc->push_back(socketed);
    holdItem("b", 1, 1);
    holdItem("c", 3, 1);
    open();
    tap("a", 3);
    tap("g");
    tap("b");
    armory->Craft();
    reply(R"({"cmdid": 20011, "equip": {"id": "EQ_n", "hash": "n", "star": 2, "count": 1}})");
    addItemKind("EQ_n", 2);
    EXPECT_TRUE(CacheManager::Equips.Dict()->contains("a")) << "the bag changes after the show";
    // The bag changes once both stages of the show are over; the extra 0.2 keeps the check clear
    // of the exact end.
    engine.runFor(armory->timeAr + armory->timeIB + 0.2);

    const auto* equips = CacheManager::Equips.Dict();
    EXPECT_FALSE(equips->contains("a"));
    EXPECT_FALSE(equips->contains("g"));
    EXPECT_FALSE(equips->contains("b"));
    EXPECT_TRUE(equips->contains("n"));
    ASSERT_TRUE(CacheManager::Gems.Dict()->contains("gem1"));
    // The panel is rebuilt in star order: the new star-2 item comes before c with 3 stars. Four
    // tiles were in use before the craft, so two go back to the pool.
    EXPECT_EQ(shownHashes(), (std::vector<std::string>{"n", "c"}));
    EXPECT_EQ(armory->choose, 0);
    EXPECT_EQ(armory->colorChoose, 0);
    EXPECT_EQ(armory->carftMoney, 0);
    EXPECT_FALSE(tile("c")->isDisable);
    EXPECT_EQ(bag().PO.Count(), 2);
    EXPECT_EQ(bag().PO.unUse().size(), 2u) << "surplus tiles are released, not destroyed";
}

TEST_F(BlacksmithArmoryTest, ASecondTapBeforeTheReplySendsNothingAndARefusalAllowsARetry) {
    holdItem("a", 1, 5);
    open();
    tap("a", 5);
    armory->Craft();
    armory->Craft();
    EXPECT_EQ(requests(20011).size(), 1u);
    // A refusal ends the wait but keeps the five chosen units, so the retry sends the same list
    // without new taps.
    reply(R"({"cmdid": 20011, "ec:short": 5})");
    EXPECT_FALSE(armory->isRequest);
    EXPECT_EQ(armory->choose, 5) << "the choice stays";
    armory->Craft();
    EXPECT_EQ(requests(20011).size(), 2u);
    EXPECT_EQ(craftRequest(1), (std::vector<blacksmith_test::Sent>{{"a", 5}}));
}

TEST_F(BlacksmithArmoryTest, WhileTheResultShowsNoCraftIsSentAndTheSentUnitsStillLeave) {
    holdItem("a", 1, 10);
    open();
    tap("a", 5);
    armory->Craft();
    reply(R"({"cmdid": 20011, "equip": {"id": "EQ_a", "hash": "n", "star": 2, "count": 1}})");
    // The reply has arrived but its result is still showing, and that blocks a craft as well.
    armory->Craft();
    EXPECT_EQ(requests(20011).size(), 1u);
    // Hiding and reopening clears the choice, but the removal of the units already sent must not
    // be lost with it: 10 - 5 leaves 5 once the time has passed.
    armory->gameObject()->setActive(false);
    open();
    engine.runFor(armory->timeAr + armory->timeIB + 0.2);
    EXPECT_EQ(CacheManager::Equips.Dict()->find("a")->amount, 5);
    tap("a", 5);
    armory->Craft();
    EXPECT_EQ(requests(20011).size(), 2u);
}

TEST_F(BlacksmithArmoryTest, ShowingTheArmoryAgainResetsTheChoiceAndTheRequest) {
    holdItem("a", 1, 5);
    open();
    tap("a", 5);
    armory->Craft();
    // No reply has come. Showing the armory again ends the wait by itself, or Craft would stay
    // blocked.
    armory->gameObject()->setActive(false);
    open();
    EXPECT_FALSE(armory->isRequest);
    EXPECT_EQ(armory->choose, 0);
    EXPECT_EQ(tile("a")->choose, 0);
    EXPECT_FALSE(C_BoxesBS::instance->itemChooseObjs[0]->gameObject()->activeSelf());
}

TEST_F(BlacksmithArmoryTest, FillChoosesUnchosenUnitsInBagOrder) {
    struct Case {
        const char* name;
        std::int32_t count;
        std::int32_t star;
        std::vector<std::int32_t> chosen;  // per tile: a1, a2, b, c
        std::int32_t lock;
        bool notice;
    };
    // a1 and a2 hold 2 star-1 units each, b 5 star-2 units, c 9 star-3 units.
    const Case cases[] = {
        {"a star's units, no lock", 3, 1, {2, 1, 0, 0}, 0, false},
        {"too few of that star", 5, 1, {0, 0, 0, 0}, 0, true},
        {"the first star that holds them, locked", 5, 0, {0, 0, 5, 0}, 2, false},
        {"no star holds them", 10, 0, {0, 0, 0, 0}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (armory) engine::Destroy(armory->gameObject());
        armory = nullptr;
        engine.step();
        CacheManager::Equips.Init();
        holdItem("a1", 1, 2);
        holdItem("a2", 1, 2);
        holdItem("b", 2, 5);
        holdItem("c", 3, 9);
        open();
        // Toasts add up over the cases, so the count before the call is kept and only the
        // difference is checked.
        const int toasts = toastCount();
        EXPECT_EQ(bag().Fill(c.count, c.star), !c.notice);
        std::vector<std::int32_t> chosen;
        for (const char* hash : {"a1", "a2", "b", "c"}) chosen.push_back(tile(hash)->choose);
        EXPECT_EQ(chosen, c.chosen);
        EXPECT_EQ(armory->colorChoose, c.lock);
        // c has 3 stars, so a lock on star 2 disables it, while it stays open when nothing is
        // locked.
        EXPECT_EQ(tile("c")->isDisable, c.lock != 0);
        EXPECT_EQ(toastCount() - toasts, c.notice ? 1 : 0);
        if (c.notice) {
            EXPECT_EQ(lastToast(), notice("C1602"));
        }
    }
}

}  // namespace
