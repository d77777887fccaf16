// The armory's smart craft: the plan within the gold, its rows and check marks, the request,
// its refusal and its result.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BlacksmithFixture.h"
#include "data/QuickFunction.h"
#include "items/ItemPrefab.h"
#include "items/blacksmith/BlacksmithArmory.h"
#include "items/blacksmith/C_SmartItem.h"
#include "platform/core/Templates.h"
#include "platform/ui/Text.h"

namespace {

using blacksmith_test::Sent;
using Groups = std::vector<std::vector<Sent>>;

// Checks the armory's bulk craft from bag to reply. A test fills the bag with stacks, opens the
// armory and calls SmartCrafting, which groups units into crafts of five, totals their price and
// fills a popup with one row per group. ReqSmartCrafting then sends the groups whose row is still
// marked, and the reply swaps the used stacks for the new items. The bag and the gold have to be
// in place before the plan is made.
struct Stack {
    const char* hash;
    std::int32_t star;
    std::int64_t amount;
};

class BlacksmithArmorySmartTest : public blacksmith_test::BlacksmithTest {
protected:
    void SetUp() override {
        BlacksmithTest::SetUp();
        // The price is for a craft of five units, so a star-1 unit costs 20. Stars 4 and 5 have
        // prices too, so a missing price cannot be why the plan leaves them out.
        setArmoryPrice(1, 100);
        setArmoryPrice(2, 300);
        setArmoryPrice(3, 600);
        setArmoryPrice(4, 1000);
        setArmoryPrice(5, 2000);
        setBalance("MON1001", 1'000'000);
    }
    // The stacks go into the cache before the armory exists. A second call makes another armory
    // and forgets the first, so a test that loops destroys the old one itself.
    BlacksmithArmory& open(const std::vector<Stack>& bag) {
        for (const Stack& stack : bag) holdItem(stack.hash, stack.star, stack.amount);
        armory = engine::Instantiate(QuickFunction::getObject(BlacksmithArmory::kTemplate))
                     ->getComponent<BlacksmithArmory>();
        armory->gameObject()->setActive(true);
        return *armory;
    }
    // Gives the plan in the same form as sentGroups(), so one expected value checks both what was
    // planned and what was sent. Order counts, between groups and within them.
    Groups planned() const {
        Groups groups;
        for (const auto& group : armory->listItemSC) {
            std::vector<Sent> stacks;
            for (const auto& entry : group)
                stacks.emplace_back(entry->hash, static_cast<std::int32_t>(entry->amount));
            groups.push_back(std::move(stacks));
        }
        return groups;
    }
    std::vector<C_SmartItem*> rows() const {
        std::vector<C_SmartItem*> shown;
        // Rows come from a pool; going through those in use skips released ones.
        for (const auto& held : armory->PO.inUse()) shown.push_back(held.get());
        return shown;
    }
    Groups sentGroups() const {
        const auto sentPlans = requests(20024);
        // A failed expectation does not stop the helper, so the empty case returns before the
        // first request is indexed.
        EXPECT_EQ(sentPlans.size(), 1u);
        Groups groups;
        if (sentPlans.empty()) return groups;
        const engine::ParamArray& list = sentPlans[0]->getArray("list");
        for (std::size_t i = 0; i < list.size(); ++i) groups.push_back(stacks(list.getArray(i)));
        return groups;
    }

    BlacksmithArmory* armory = nullptr;
};

TEST_F(BlacksmithArmorySmartTest, ThePlanFormsGroupsOfFiveUnitsWithinTheGold) {
    struct Case {
        const char* name;
        std::vector<Stack> bag;
        std::int64_t gold;
        Groups groups;
        std::vector<std::int64_t> costs;
        std::vector<std::string> crafts;
    };
    // In the first case 10 units make two crafts for 200 and 5 more make one for 100; 2 units of F
    // stay unused. In the second, A takes 200 of the 250 gold and the remaining 50 pays for only 2
    // units of B, too few for a craft. In the third, the 4 units of A fall one short of five and X
    // has 4 stars, so just D is planned.
    const Case cases[] = {
        {"leftovers carry into the next group",
         {{"A", 1, 6}, {"B", 1, 2}, {"C", 1, 2}, {"D", 1, 2}, {"E", 1, 2}, {"F", 1, 3}},
         1'000'000,
         {{{"A", 6}, {"B", 2}, {"C", 2}}, {{"E", 2}, {"D", 2}, {"F", 1}}},
         {200, 100},
         {"2", "1"}},
        {"the gold stops a stack part way",
         {{"A", 1, 10}, {"B", 1, 10}},
         250,
         {{{"A", 10}}},
         {200},
         {"2"}},
        {"a short star is dropped and a 4-star stack ends the plan",
         {{"X", 4, 9}, {"D", 2, 5}, {"A", 1, 4}},
         1'000'000,
         {{{"D", 5}}},
         {300},
         {"1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CacheManager::Equips.Init();
        // Requests of the previous case are dropped, since sentGroups() expects exactly one.
        sent.clear();
        setBalance("MON1001", c.gold);
        open(c.bag).SmartCrafting();
        EXPECT_EQ(planned(), c.groups);
        std::vector<std::int64_t> costs;
        std::vector<std::string> crafts;
        for (C_SmartItem* row : rows()) {
            costs.push_back(row->cost);
            crafts.push_back(row->txtCount->text());
        }
        EXPECT_EQ(costs, c.costs);
        EXPECT_EQ(crafts, c.crafts);
        std::int64_t total = 0;
        for (const std::int64_t cost : c.costs) total += cost;
        // The popup's total is the sum of the row costs, 200 + 100 = 300 in the first case.
        EXPECT_EQ(armory->smMoney, total);
        EXPECT_TRUE(armory->smPopup->activeSelf());
        armory->ReqSmartCrafting();
        EXPECT_EQ(sentGroups(), c.groups);
        // The armory is gone before the next case opens its own.
        engine::Destroy(armory->gameObject());
        engine.step();
    }
}

TEST_F(BlacksmithArmorySmartTest, UnitsThatFitFollowTheGoldLeftAfterWhatIsSpent) {
    struct Case {
        std::int64_t gold;
        std::int64_t spent;
        std::int64_t amount;
        std::int32_t star;
        std::int32_t fit;
    };
    // A star-1 unit costs 20; a star-2 unit 60.
    const Case cases[] = {
        {250, 0, 10, 1, 10}, {250, 200, 10, 1, 2}, {260, 200, 10, 1, 3},
        {200, 200, 4, 1, 0}, {100, 150, 3, 1, -3}, {300, 0, 9, 2, 5},
    };
    open({});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gold << " " << c.spent << " " << c.amount);
        setBalance("MON1001", c.gold);
        M_ItemCache record;
        record.star = c.star;
        record.amount = c.amount;
        EXPECT_EQ(armory->SL(c.spent, record), c.fit);
    }
}

TEST_F(BlacksmithArmorySmartTest, AStackOfTenShowsAsFiveTilesAndIsSentOnce) {
    open({{"A", 1, 10}}).SmartCrafting();
    ASSERT_EQ(rows().size(), 1u);
    std::vector<std::int64_t> units;
    for (const auto& tile : rows()[0]->itemPrf) units.push_back(tile->m_ItemCache->amount);
    // Two crafts of five are drawn on five tiles: four show a single unit and the first takes the
    // rest, 10 - 4 = 6. The split is for display; the request still names the stack once with 10.
    EXPECT_EQ(units, (std::vector<std::int64_t>{6, 1, 1, 1, 1}));
    EXPECT_EQ(rows()[0]->txtCount->text(), "2");
    armory->ReqSmartCrafting();
    EXPECT_EQ(sentGroups(), (Groups{{{"A", 10}}}));
}

TEST_F(BlacksmithArmorySmartTest, AnUnmarkedRowStaysOutOfTheRequest) {
    open({{"A", 1, 5}, {"D", 2, 5}}).SmartCrafting();
    ASSERT_EQ(rows().size(), 2u);
    EXPECT_EQ(armory->smMoney, 400);
    // Row 0 is the star-1 craft, so unmarking it takes 100 off the total of 400.
    rows()[0]->OnChange();
    EXPECT_EQ(armory->smMoney, 300);
    EXPECT_EQ(armory->txtMoneySM->text(), "300 / 1M");
    rows()[1]->OnChange();
    // With no row marked nothing is sent, and the armory does not count as waiting for a reply:
    // the next call, with row 1 marked again, goes out.
    armory->ReqSmartCrafting();
    EXPECT_TRUE(requests(20024).empty()) << "every mark is off";
    rows()[1]->OnChange();
    armory->ReqSmartCrafting();
    EXPECT_EQ(sentGroups(), (Groups{{{"D", 5}}}));
}

TEST_F(BlacksmithArmorySmartTest, ARecyclingListRowDrawsItsRecord) {
    open({});
    auto* row = engine::Instantiate(BlacksmithArmory::kRowTemplate)->getComponent<C_SmartItem>();
    M_SmartItem record;
    record.data = {holdItem("A", 2, 5)};
    // Count and cost are shown as the record gives them, not worked out from the stack: five
    // star-2 units would make 1 craft for 300.
    record.count = 3;
    record.idx = 2;
    record.cost = 50;
    // The row takes its index from the record, 2, and not from the list position 0 passed beside
    // it. Tiles beyond the record's single stack hold no item.
    row->UpdateScrollObject(record, 0);
    EXPECT_EQ(row->idx, 2);
    EXPECT_EQ(row->cost, 50);
    EXPECT_TRUE(row->isCheck);
    EXPECT_EQ(row->txtCount->text(), "3");
    EXPECT_EQ(row->itemPrf[0]->m_ItemCache, record.data[0]);
    EXPECT_EQ(row->itemPrf[1]->m_ItemCache, nullptr);
}

TEST_F(BlacksmithArmorySmartTest, OnlyFourAndFiveStarItemsGiveNothingToPlan) {
    // Ten units of each would be four crafts for 6000 gold, well within the balance, so the stars
    // alone leave the plan empty.
    open({{"X", 4, 10}, {"Y", 5, 10}}).SmartCrafting();
    EXPECT_EQ(lastToast(), notice("C1608"));
    EXPECT_FALSE(armory->smPopup->activeSelf());
    EXPECT_TRUE(armory->listItemSC.empty());
}

TEST_F(BlacksmithArmorySmartTest, ThePopupStaysOpenWhileARequestIsOutAndClosesAfterARefusal) {
    open({{"A", 1, 5}}).SmartCrafting();
    armory->ReqSmartCrafting();
    // While the reply is pending, closing the popup has no effect. The refusal below ends the
    // wait, and the same call then closes it.
    armory->HideSM();
    EXPECT_TRUE(armory->smPopup->activeSelf());
    armory->ReqSmartCrafting();
    EXPECT_EQ(requests(20024).size(), 1u) << "a second tap waits for the reply";
    reply(R"({"cmdid": 20024, "ec:short": 7})");
    armory->HideSM();
    EXPECT_FALSE(armory->smPopup->activeSelf());
}

TEST_F(BlacksmithArmorySmartTest, TheResultShowsMergedAndReplacesTheGroupsInTheBag) {
    // A and B together give 10 star-1 units, two crafts that use up both stacks. The single star-2
    // unit C cannot form a group.
    open({{"A", 1, 7}, {"B", 1, 3}, {"C", 2, 1}}).SmartCrafting();
    addItemKind("EQ_n", 2);
    armory->ReqSmartCrafting();
    // The reply lists the same hash twice with a count of 1, and the bag must end with one stack
    // of 2. No time has to pass: the bag changes as the reply is handled, unlike in the manual
    // craft.
    reply(R"({"cmdid": 20024, "list": [{"id": "EQ_n", "hash": "n", "star": 2, "count": 1},
                                       {"id": "EQ_n", "hash": "n", "star": 2, "count": 1}]})");
    const auto* equips = CacheManager::Equips.Dict();
    EXPECT_FALSE(equips->contains("A"));
    EXPECT_FALSE(equips->contains("B"));
    ASSERT_TRUE(equips->contains("n"));
    EXPECT_EQ(equips->find("n")->amount, 2);
    EXPECT_TRUE(armory->RewardPrf->activeSelf());
    EXPECT_FALSE(armory->isRequest);
    EXPECT_TRUE(armory->smPopup->activeSelf()) << "the reply leaves the popup open";
}

}  // namespace
