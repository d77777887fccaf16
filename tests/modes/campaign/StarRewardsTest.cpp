// What campaign stars buy: the tier rows of a station (reached, received, locked, the
// preview), their info bubble, the star shop's rows and counters, and the detail box's redeem.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/C_Util.h"
#include "data/M_ItemRes.h"
#include "heroes/HeroFixture.h"
#include "modes/ItemRewardCampaign.h"
#include "modes/M_Station.h"
#include "modes/campaign/BoxItemRewardDetail.h"
#include "modes/campaign/BoxStarReward.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/C_HeroLH.h"
#include "shell/CellTemplates.h"
#include "shell/GameManager.h"
#include "shell/rewardPrf.h"
#include "shop/ItemStoreCampaign.h"
#include "shop/M_MoneyCache.h"

namespace {

using hero_fixture::HeroTest;

// Small makers build rewards, tiers and offers, which the tests hand to a row, the shop or the
// detail box before reading the widgets back. Two star numbers must be kept apart:
// total_star_campaign in the manager is the total that a redeem is measured against, while the
// MON1012 amount in the money cache is the shop's current count. A purchase runs from a touched
// card to the detail box and from there to request 22006, which carries the offer's position.
// Templates are registered in SetUp, since the widgets are created by path.
M_ItemRes itemRes(const std::string& id, std::int64_t amount) {
    M_ItemRes made;
    made.id = id;
    made.amount = amount;
    return made;
}

// Rewards are stored under their id, so a tier should name each id once.
M_CompleteCP tier(int stars, const std::vector<M_ItemRes>& rewards) {
    M_CompleteCP made;
    made.star = stars;
    for (const M_ItemRes& reward : rewards) made.lstReward.add(reward.id, reward);
    return made;
}

// The cost uses MON1012, the id that holdStars fills. The reward amount is fixed at 5, and the
// name stays unset.
M_ItemStoreCampaign offer(std::uint8_t position, std::int64_t cost, const std::string& reward) {
    M_ItemStoreCampaign made;
    made.position = position;
    made.cost = itemRes("MON1012", cost);
    made.reward = itemRes(reward, 5);
    return made;
}

class StarRewardsTest : public HeroTest {
protected:
    // The base fixture goes first. The templates must be known before the first Instantiate, and
    // the money cache has to be initialised before holdStars updates it.
    void SetUp() override {
        HeroTest::SetUp();
        registerCellTemplates();
        engine::Templates::add("Prefabs/ItemRewardCampaign", &ItemRewardCampaign::build);
        BoxStarReward::registerTemplates();
        CacheManager::Moneys.Init();
    }
    // Returns null when the template yields no object, so the first test that uses it checks the
    // pointer.
    ItemRewardCampaign* row() {
        engine::GameObject* made = engine::Instantiate("Prefabs/ItemRewardCampaign");
        return made ? made->getComponent<ItemRewardCampaign>() : nullptr;
    }
    // A destroyed cell remains a child until its frame has run, so flagged ones are skipped to
    // count only what the row really shows.
    static std::vector<rewardPrf*> icons(const ItemRewardCampaign& shown) {
        std::vector<rewardPrf*> found;
        for (engine::Transform* child : shown.BoxItemReward->transform()->children())
            if (!child->gameObject()->isDestroyFlagged())
                found.push_back(child->gameObject()->getComponent<rewardPrf>());
        return found;
    }
    static void holdStars(std::int64_t amount) {
        auto money = std::make_shared<M_MoneyCache>();
        money->id = "MON1012";
        money->amount = amount;
        CacheManager::Moneys.Update(money);
    }
};

TEST_F(StarRewardsTest, TierRowsShowReachedReceivedAndLockedStates) {
    struct Case {
        int stars, now, before;
        bool locked;
        const char* text;
    };
    // The columns are the tier's stars, the stars now and the stars before. A tier reached before
    // reads as received, even when fewer stars are won now, as in 3,2,3. Otherwise it is unlocked
    // if now reaches it, as in 2,2,1, and locked if not, as in 3,2,1.
    const Case cases[] = {{2, 2, 1, false, "LB_Unlocked"},
                          {2, 2, 2, false, "LB_Received"},
                          {3, 2, 1, true, ""},
                          {3, 2, 3, false, "LB_Received"},
                          {1, 3, 0, false, "LB_Unlocked"}};
    for (const Case& c : cases) {
        ItemRewardCampaign* shown = row();
        ASSERT_NE(shown, nullptr);
        shown->SetDataItem(tier(c.stars, {itemRes("MON1001", 100)}), c.now, c.before);
        const std::string at =
            std::to_string(c.stars) + "," + std::to_string(c.now) + "," + std::to_string(c.before);
        EXPECT_EQ(shown->imgLock->gameObject()->activeSelf(), c.locked) << at;
        EXPECT_EQ(shown->imgUnLock->gameObject()->activeSelf(), !c.locked) << at;
        // A locked row has no text to compare; its empty string in the table is never used.
        if (!c.locked) {
            EXPECT_EQ(shown->txtUnlock->text(), GameManager::Translate(c.text)) << at;
        }
        // The stars show the size of the tier, not what the player has won: star3 is lit only for
        // a three-star tier, while star1 is lit for all of them.
        EXPECT_EQ(shown->star3->interactable(), c.stars == 3) << at;
        EXPECT_TRUE(shown->star1->interactable()) << at;
    }
}

TEST_F(StarRewardsTest, ThePreviewRowsEndLockedWithTheirConditions) {
    for (int stars = 1; stars <= 3; ++stars) {
        ItemRewardCampaign* shown = row();
        // Three stars now and none before would unlock every tier, so SetLock has to come after
        // this call to have the last word.
        shown->SetDataItem(tier(stars, {itemRes("MON1001", 10)}), 3, 0);
        M_Condition condition;
        condition.id = "COND" + std::to_string(stars);
        shown->SetCondition(condition);
        shown->SetLock();
        EXPECT_TRUE(shown->imgLock->gameObject()->activeSelf());
        EXPECT_FALSE(shown->imgUnLock->gameObject()->activeSelf());
        // The text key is the condition's id with _desc added, so COND2 looks up COND2_desc.
        EXPECT_EQ(shown->textCondition->text(), GameManager::Translate(condition.id + "_desc"));
    }
}

TEST_F(StarRewardsTest, ZeroAmountsAreHiddenAndAHeroShowsItsAvatar) {
    ItemRewardCampaign* shown = row();
    // Of the four rewards, the zero amount and the gem are dropped. The hero and the SPI1001
    // reward remain, in the order they were added.
    shown->SetDataItem(tier(1, {itemRes("MON1001", 0), itemRes("T1001", 1), itemRes("SPI1001", 2),
                                itemRes("GEM2001", 1)}),
                       1, 0);
    const auto cells = icons(*shown);
    ASSERT_EQ(cells.size(), 2u);  // no 0 gold, no gem
    // The hero cell is recognised by the avatar component below it.
    EXPECT_NE(cells[0]->getComponentInChildren<C_HeroLH>(true), nullptr);
    EXPECT_EQ(cells[1]->m_itemRes.id, "SPI1001");
    EXPECT_FLOAT_EQ(cells[1]->transform()->localScale().x, ItemRewardCampaign::kRewardScale);
}

TEST_F(StarRewardsTest, TheInfoBubbleClosesAfterThreeSeconds) {
    ItemRewardCampaign* shown = row();
    shown->SetDataItem(tier(1, {}), 0, 0);
    EXPECT_FALSE(shown->boxInfo->activeSelf());
    shown->ShowInfo();
    EXPECT_TRUE(shown->boxInfo->activeSelf());
    EXPECT_TRUE(shown->imgChoose->activeSelf());
    // The button is off while the bubble is open and comes back when it closes, so a second press
    // cannot overlap the first.
    EXPECT_FALSE(shown->btnShowInfo->interactable());
    // The two waits bracket the limit: still open at 2.9 seconds, closed at 3.1.
    engine.runFor(2.9);
    EXPECT_TRUE(shown->boxInfo->activeSelf());
    engine.runFor(0.2);
    EXPECT_FALSE(shown->boxInfo->activeSelf());
    EXPECT_FALSE(shown->imgChoose->activeSelf());
    EXPECT_TRUE(shown->btnShowInfo->interactable());
}

TEST_F(StarRewardsTest, TheShopAsksAtEveryShowingAndListsItsOffers) {
    engine::GameObject* made = engine::Instantiate(BoxStarReward::kTemplate);
    ASSERT_NE(made, nullptr);
    auto* shop = made->getComponent<BoxStarReward>();
    made->setActive(true);
    EXPECT_EQ(sentWith(22005).size(), 1u);
    // Hiding sends nothing; it is the next showing that brings the second request.
    made->setActive(false);
    made->setActive(true);
    EXPECT_EQ(sentWith(22005).size(), 2u);

    // The total and the held stars differ, 1500 against 42, so counters that were swapped would be
    // noticed.
    manager->total_star_campaign = 1500;
    holdStars(42);
    shop->SetDataBox({offer(0, 30, "MON1001"), offer(1, 1500, "T1001")});
    EXPECT_EQ(shop->NodeContent->transform()->childCount(), 2);
    EXPECT_EQ(shop->txtTotalStar->text(), C_Util::formatMoneyByText(1500));
    EXPECT_EQ(shop->txtCurrentStar->text(), "42");
    engine.step();
    shop->SetDataBox({});  // 22005 without slots: an empty shop
    // Removed cards need a frame to leave the parent before the children are counted.
    engine.step();
    EXPECT_EQ(shop->NodeContent->transform()->childCount(), 0);

    // The counters again after a redeem.
    shop->SetDataBox({offer(0, 30, "MON1001")});
    auto* card = shop->NodeContent->transform()
                     ->getChild(0)
                     ->gameObject()
                     ->getComponent<ItemStoreCampaign>();
    ASSERT_NE(card, nullptr);
    // Touching the card opens the detail box and hands it the offer, whose position 0 must come
    // back in the request.
    card->OnTouchItem();
    BoxItemRewardDetail* detail = shop->detailBox.get();
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(detail->gameObject()->activeSelf());
    // The offer costs 30 against a total of 1500, so the redeem is allowed.
    detail->OnTouchRedeem();
    const auto redeemed = sentWith(22006);
    ASSERT_EQ(redeemed.size(), 1u);
    EXPECT_EQ(redeemed[0].getByte("position"), 0);
}

TEST_F(StarRewardsTest, RedeemIsOpenAtExactlyTheStarTotal) {
    engine::GameObject* made = engine::Instantiate(BoxItemRewardDetail::kTemplate);
    auto* detail = made->getComponent<BoxItemRewardDetail>();
    manager->total_star_campaign = 300;
    struct Case {
        std::int64_t cost;
        bool open;
    };
    // One box is filled three times. At a total of 300 a cost of 300 is still open and 301 is not,
    // and the free offer after that shows that the button can switch on again.
    for (const Case& c : {Case{300, true}, Case{301, false}, Case{0, true}}) {
        detail->SetDataItem(offer(2, c.cost, "MON1001"));
        EXPECT_EQ(detail->btnRedeem->interactable(), c.open) << c.cost;
        EXPECT_EQ(detail->cost->text(), C_Util::formatMoneyByText(c.cost));
        // The offers carry no name, so the label has to be empty.
        EXPECT_EQ(detail->itemName->text(), "");
    }
    struct Kind {
        const char* id;
        bool icon;
    };
    // The check needs only an id and no box: the FRA and RES ids have no icon, the other five do.
    for (const Kind& k :
         {Kind{"MON1001", true}, Kind{"SPI1001", true}, Kind{"GEM2001", true}, Kind{"T1001", true},
          Kind{"EQU1001", true}, Kind{"FRA1001", false}, Kind{"RES1001", false}})
        EXPECT_EQ(BoxItemRewardDetail::hasIcon(k.id), k.icon) << k.id;
}

}  // namespace
