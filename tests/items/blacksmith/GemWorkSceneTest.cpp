// The gem works: the list of stacks, choosing a stack, the price lines, a fusion and its
// reply or refusal, and the smart crafting plan.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BlacksmithFixture.h"
#include "data/QuickFunction.h"
#include "items/GemPrf.h"
#include "items/blacksmith/GemWorkScene.h"
#include "items/smartGemPrf.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {

// Drives one gem works scene through its own handlers and compares the tiles and texts it shows
// with the requests it sent and the amounts in the shared gem cache. A tap on a tile chooses a
// stack, confirmBtn sends command 20013 and takes three gems, and the reply or refusal settles the
// result. SmartCraffting and onSmartCraftConfirm form a separate path that sends command 20023 and
// leaves the gems alone until its reply. Gems must be in the cache before open(), and a test that
// loops deactivates the scene after each case so that the next open() activates it afresh.
class GemWorkSceneTest : public blacksmith_test::BlacksmithTest {
protected:
    void SetUp() override {
        // The base set-up empties the money cache, so the balances below have to be set after it.
        BlacksmithTest::SetUp();
        // Level n costs 100 x n gold, so a level 3 fusion costs 300. Level 5 gets no price.
        for (int level = 1; level <= 4; ++level)
            setGemPrice(level, {price("MON1001", 100 * level)});
        setBalance("MON1001", 100000);
        setBalance("MON1000", 50);
    }
    // The scene is instantiated on the first call only; later calls reuse the same object and just
    // activate it, so fields of the scene can carry over between the cases of one test.
    GemWorkScene& open() {
        if (!works)
            works = engine::Instantiate(QuickFunction::getObject(GemWorkScene::kTemplate))
                        ->getComponent<GemWorkScene>();
        works->gameObject()->setActive(true);
        return *works;
    }
    /// The live tiles in list order, as hash:amount.
    std::vector<std::string> listed() const {
        std::vector<std::string> shown;
        for (engine::Transform* child : works->gemGrid->transform()->children()) {
            auto* tile = child->gameObject()->getComponent<GemPrf>();
            // A destroyed tile may still hang under the grid, so a child counts only while its
            // reference is alive.
            if (!tile || !engine::ObjRef<GemPrf>(tile).alive()) continue;
            shown.push_back(tile->m_Ngoc->hash + ":" + std::to_string(tile->m_Ngoc->amount));
        }
        return shown;
    }
    // Gives null when no tile shows the hash. The tests dereference the result directly, so they
    // ask only for stacks they expect to be listed.
    GemPrf* tile(const std::string& hash) const {
        for (const auto& held : works->listGemObjAll)
            if (GemPrf* shown = held.get(); shown && shown->m_Ngoc->hash == hash) return shown;
        return nullptr;
    }
    // A stack that is gone from the cache reads as 0, the same as one that is used up.
    static std::int64_t held(const std::string& hash) {
        const auto gem = CacheManager::Gems.Dict()->find(hash);
        return gem ? gem->amount : 0;
    }
    std::vector<smartGemPrf*> planRows() const {
        std::vector<smartGemPrf*> shown;
        for (engine::Transform* child : works->smartRows->transform()->children())
            if (auto* row = child->gameObject()->getComponent<smartGemPrf>();
                row && engine::ObjRef<smartGemPrf>(row).alive())
                shown.push_back(row);
        return shown;
    }

    GemWorkScene* works = nullptr;
};

// With 3 gems the stack is used up and its tile goes; with 7 it stays at 4. The reply brings only
// the new hash, so the kind and the level 1 + 1 = 2 have to come from the stack that was chosen.
TEST_F(GemWorkSceneTest, AFusionTakesThreeGemsAtOnceAndTheReplyListsTheGemALevelUp) {
    struct Case {
        std::int64_t amount;
        std::vector<std::string> afterSend;
        std::vector<std::string> afterReply;
    };
    const Case cases[] = {
        {3, {}, {"new:1"}},
        {7, {"s:4"}, {"s:4", "new:1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        // Without this, the "new" stack made by the first case would also be listed in the second.
        CacheManager::Gems.Init();
        holdGem("s", "GEM_A", 1, 1, c.amount);
        open();
        tile("s")->onTouch();
        works->confirmBtn();
        ASSERT_EQ(requests(20013).size(), 1u);
        EXPECT_EQ(requests(20013)[0]->getText("hash"), "s");
        EXPECT_EQ(held("s"), c.amount - 3);
        EXPECT_EQ(listed(), c.afterSend);
        engine.step();
        reply(R"({"cmdid": 20013, "stone": "new"})");
        engine.step();
        EXPECT_EQ(listed(), c.afterReply);
        const auto made = CacheManager::Gems.Dict()->find("new");
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->level, 2);
        EXPECT_EQ(made->id, "GEM_A");
        works->gameObject()->setActive(false);
        // requests() searches everything sent so far, so a leftover entry would break the count of
        // one in the next case.
        sent.clear();
    }
}

// The amount 3 covers a stack that vanished on sending and has to be listed again; 7 covers one
// that only shrank to 4 and has to grow back.
TEST_F(GemWorkSceneTest, ARefusedFusionGivesTheGemsBack) {
    for (const std::int64_t amount : {3, 7}) {
        SCOPED_TRACE(amount);
        CacheManager::Gems.Init();
        holdGem("s", "GEM_A", 1, 2, amount);
        open();
        tile("s")->onTouch();
        works->confirmBtn();
        engine.step();
        reply(R"({"cmdid": 20013, "ec:short": 4})");
        engine.step();
        EXPECT_EQ(held("s"), amount);
        EXPECT_EQ(listed(), (std::vector<std::string>{"s:" + std::to_string(amount)}));
        works->gameObject()->setActive(false);
    }
}

// "few" is blocked because 2 gems are less than the 3 a fusion takes. "top" has enough gems but is
// at level 5, so it alone carries the mark as well.
TEST_F(GemWorkSceneTest, BlockedStacksAreListedLastAndOnlyTheTopLevelShowsItsMark) {
    holdGem("top", "GEM_A", 1, 5, 5);
    holdGem("few", "GEM_A", 1, 1, 2);
    holdGem("ok", "GEM_B", 2, 1, 3);
    holdGem("ok1", "GEM_A", 1, 3, 4);
    open();
    EXPECT_EQ(listed(), (std::vector<std::string>{"ok1:4", "ok:3", "few:2", "top:5"}));
    for (const char* hash : {"top", "few"}) {
        EXPECT_FALSE(tile(hash)->getComponent<engine::Button>()->interactable()) << hash;
        EXPECT_TRUE(tile(hash)->blockLayer->activeSelf()) << hash;
    }
    EXPECT_TRUE(tile("top")->txtMaxLv->activeSelf());
    EXPECT_FALSE(tile("few")->txtMaxLv->activeSelf());
    EXPECT_TRUE(tile("ok")->getComponent<engine::Button>()->interactable());
}

TEST_F(GemWorkSceneTest, ThePriceListSaysWhichLinesShowAndAnEqualBalanceIsRedYetEnough) {
    holdGem("one", "GEM_A", 1, 1, 3);
    holdGem("two", "GEM_A", 1, 4, 3);
    open();
    tile("one")->onTouch();
    EXPECT_FALSE(works->crystalNode->activeSelf());
    // The balance changes while the scene is open, and the next tap has to pick it up. Level 4
    // costs 400, exactly the balance: the text turns red, yet the request still goes out.
    setBalance("MON1001", 400);
    tile("two")->onTouch();
    EXPECT_EQ(works->gold->text(), "400 /<color=#FF0000> 400</color>");
    EXPECT_FALSE(works->crystalNode->activeSelf());
    works->confirmBtn();
    EXPECT_EQ(requests(20013).size(), 1u);
}

// The two ways of clearing differ: a slot tap drops the chosen hash and the tile's count but
// leaves the slots visible, while cancel also hides the slots and the preview and resets the price
// to 0.
TEST_F(GemWorkSceneTest, CancelAndASlotTapClearTheChoice) {
    holdGem("s", "GEM_A", 1, 1, 5);
    open();
    tile("s")->onTouch();
    EXPECT_EQ(works->gemHash, "s");
    EXPECT_EQ(tile("s")->PCount->text(), "3/5");
    works->onTouchGemSlot();
    EXPECT_TRUE(works->gemHash.empty());
    EXPECT_EQ(tile("s")->PCount->text(), "0/5");
    EXPECT_TRUE(works->gemSlot[0]->activeSelf()) << "the slots stay shown";
    works->confirmBtn();
    EXPECT_EQ(lastToast(), notice("C1601"));
    tile("s")->onTouch();
    works->onCancelBtn();
    for (const auto& slot : works->gemSlot) EXPECT_FALSE(slot->activeSelf());
    EXPECT_FALSE(works->newGemPreview->gameObject()->activeSelf());
    EXPECT_EQ(works->gold->text(), "0 / 100K");
    EXPECT_TRUE(requests(20013).empty());
}

TEST_F(GemWorkSceneTest, ADiamondPriceNeedsTheDiamonds) {
    // This extends the level 2 price list in place, making it 200 gold and 60 diamonds against a
    // balance of 50 diamonds.
    manager->payGemDict.find(2)->push_back(price("MON1000", 60));
    holdGem("s", "GEM_A", 1, 2, 3);
    open().confirmBtn();
    EXPECT_EQ(lastToast(), notice("C1601"));
    tile("s")->onTouch();
    EXPECT_TRUE(works->crystalNode->activeSelf());
    EXPECT_EQ(works->crystal->text(), "60 /<color=#FF0000> 50</color>");
    works->confirmBtn();
    EXPECT_EQ(lastToast(), notice("C1606"));
    EXPECT_TRUE(requests(20013).empty());
    // The shortage is found before anything is sent, so no gem leaves the stack and there is
    // nothing to give back.
    EXPECT_EQ(held("s"), 3);
}

// l3 allows 10 / 3 = 3 fusions using 9 gems, and l2 allows 6 / 3 = 2 using 6. l4 is above the
// level limit of the plan and l1 has too few gems, so two entries remain.
TEST_F(GemWorkSceneTest, ThePlanFusesStacksUpToLevelThreeAsOftenAsTheyAllow) {
    holdGem("l3", "GEM_A", 1, 3, 10);
    holdGem("l4", "GEM_C", 3, 4, 9);
    holdGem("l1", "GEM_A", 1, 1, 2);
    holdGem("l2", "GEM_B", 2, 2, 6);
    open().SmartCraffting();
    ASSERT_EQ(works->listSmart.size(), 2u);
    // 3 crafts at 300 and 2 at 200.
    EXPECT_EQ(works->smartCost, 1300);
    // The balance now equals the cost, which is enough here and shows no red. The cost text is
    // refreshed by the explicit call after the change.
    setBalance("MON1001", 1300);
    works->countSmartGemCost();
    EXPECT_EQ(works->smartCraftCost->text(), "1.30K/1.30K");
    works->onSmartCraftConfirm();
    ASSERT_EQ(requests(20023).size(), 1u);
    EXPECT_EQ(stacks(requests(20023)[0]->getArray("list")),
              (std::vector<blacksmith_test::Sent>{{"l3", 9}, {"l2", 6}}));
    EXPECT_EQ(held("l3"), 10) << "nothing changes before the reply";

    // The reply lists the finished stacks with their counts, and only now are the used gems
    // deducted: 10 - 9 = 1 and 6 - 6 = 0.
    reply(R"({"cmdid": 20023, "stone": [{"hash": "n4", "id": "GEM_A", "level": 4, "count": 3},
                                         {"hash": "n3", "id": "GEM_B", "level": 3, "count": 2}]})");
    EXPECT_EQ(held("l3"), 1);
    EXPECT_EQ(held("l2"), 0);
    EXPECT_EQ(held("n4"), 3);
    EXPECT_EQ(held("n3"), 2);
}

// choose() toggles a row. One ticked row keeps the button enabled; with none the cost falls to 0.
// Ticking "b" again brings back its 6 gems, and the request must leave out "a", which is still
// unticked.
TEST_F(GemWorkSceneTest, EveryRowUntickedDisablesThePlanAtNoCost) {
    holdGem("a", "GEM_A", 1, 1, 3);
    holdGem("b", "GEM_A", 1, 2, 6);
    open().SmartCraffting();
    const auto rows = planRows();
    ASSERT_EQ(rows.size(), 2u);
    rows[0]->choose();
    EXPECT_TRUE(works->smartGemBtn->interactable());
    rows[1]->choose();
    EXPECT_FALSE(works->smartGemBtn->interactable());
    EXPECT_EQ(works->smartCost, 0);
    EXPECT_EQ(works->smartCraftCost->text(), "0/100K");
    rows[1]->choose();
    works->onSmartCraftConfirm();
    EXPECT_EQ(stacks(requests(20023)[0]->getArray("list")),
              (std::vector<blacksmith_test::Sent>{{"b", 6}}));
}

// Each stack fails for a different reason: "a" has 9 gems but is at level 4, above the plan's
// limit, and "b" has only 2 gems.
TEST_F(GemWorkSceneTest, NothingToPlanShowsItsNotice) {
    holdGem("a", "GEM_A", 1, 4, 9);
    holdGem("b", "GEM_A", 1, 1, 2);
    open().SmartCraffting();
    EXPECT_EQ(lastToast(), notice("C1300"));
    EXPECT_FALSE(works->smartCraftPopup->activeSelf());
}

}  // namespace
