// Package cards: purchases left and the button by kind and count, the price lines (store,
// unknown, VIP sale), counting a credited purchase, the sold-out first-purchase offer, and
// what a click sends.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shop/IAP_PacketPrefabs.h"
#include "shop/IAP_Scenes.h"
#include "shop/StoreFixture.h"

namespace {

using FreeType = M_IAPPackage::FreeType;

M_IAPPackage package(const std::string& id, FreeType kind, int maxBuy) {
    M_IAPPackage made;
    made.id = id;
    made.freeType = kind;
    made.maxBuy = maxBuy;
    // Free and video packages both cost 0 here, so the card has to tell them apart by their kind
    // and not by the cost.
    made.cost = kind == FreeType::NONE ? 0.99f : 0.0f;
    made.listItem = {shop_test::reward("MON1000", 100)};
    return made;
}

class IAP_PacketPrefabsTest : public shop_test::StoreFixture {
protected:
    // Each call instantiates a new card, so the cards of one test share no state. The reference
    // stays usable as long as the card's object lives.
    IAP_PacketPrefabs& card(const char* path = iap_templates::kStoreCard) {
        engine::GameObject* made = engine::Instantiate(path, screens->transform());
        return *made->getComponent<IAP_PacketPrefabs>();
    }
    static std::string text(const engine::ObjRef<engine::Text>& label) {
        return label.get() ? label.get()->text() : "<none>";
    }
    static bool buyable(const IAP_PacketPrefabs& shown) { return shown.btn.get()->interactable(); }
};

TEST_F(IAP_PacketPrefabsTest, KindAndPurchasesLeftSetTheCountThePriceAndTheButton) {
    struct Case {
        FreeType kind;
        int maxBuy;
        const char* count;
        const char* price;
        bool buyable;
    };
    // The price line follows the kind alone and the button the count alone. A count of -1 means
    // unlimited and is written as nothing, 1 is written and can be bought, and 0 is written and
    // disables the button.
    const Case cases[] = {
        {FreeType::NONE, -1, "", "$0.99", true},       {FreeType::NONE, 1, "1", "$0.99", true},
        {FreeType::NONE, 0, "0", "$0.99", false},      {FreeType::Free, -1, "", "FREE", true},
        {FreeType::Free, 1, "1", "FREE", true},        {FreeType::Free, 0, "0", "FREE", false},
        {FreeType::Ads, -1, "", "LB_WatchAds", true},  {FreeType::Ads, 1, "1", "LB_WatchAds", true},
        {FreeType::Ads, 0, "0", "LB_WatchAds", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) + " / " + std::to_string(c.maxBuy));
        IAP_PacketPrefabs& shown = card();
        shown.UpdateUI(package("sky_daily_1", c.kind, c.maxBuy), "tab36");
        EXPECT_EQ(text(shown.txtPurchaseCount), c.count);
        // A paid price is the store's own text and is compared as it is; the other two are
        // translation keys.
        const std::string price =
            c.kind == FreeType::NONE ? std::string(c.price) : GameManager::Translate(c.price);
        EXPECT_EQ(text(shown.txtPrice), price);
        EXPECT_EQ(buyable(shown), c.buyable);
        // The package holds one reward, so the container must hold exactly one cell.
        EXPECT_EQ(shown.Container.get()->transform()->childCount(), 1);
    }
}

TEST_F(IAP_PacketPrefabsTest, ACreditedPurchaseCountsDownToSoldOut) {
    IAP_PacketPrefabs& limited = card();
    limited.UpdateUI(package("sky_daily_1", FreeType::NONE, 1), "tab36");
    // The single purchase left is used up: the count goes from 1 to 0 and the button closes
    // without a new answer from the server.
    limited.HandleBuy();
    EXPECT_EQ(text(limited.txtPurchaseCount), "0");
    EXPECT_FALSE(limited.btn.get()->interactable());

    IAP_PacketPrefabs& unlimited = card();
    // -1 is a marker and not a number to count down. Two credits in a row show that it is neither
    // lowered nor mistaken for sold out.
    unlimited.UpdateUI(package("sky_daily_1", FreeType::NONE, -1), "tab36");
    unlimited.HandleBuy();
    unlimited.HandleBuy();
    EXPECT_EQ(text(unlimited.txtPurchaseCount), "");
    EXPECT_TRUE(buyable(unlimited));
}

TEST_F(IAP_PacketPrefabsTest, APaidPackageTheStoreDoesNotKnowShowsItsCostAndCannotBeBought) {
    IAP_PacketPrefabs& unsold = card();
    M_IAPPackage unknown = package("sky_unknown", FreeType::NONE, 1);
    // The fallback writes the dollar sign behind the amount, while store prices have it in front,
    // so the text shows which source was used.
    unknown.cost = 4.99f;
    unsold.UpdateUI(unknown, "tab37");
    EXPECT_EQ(text(unsold.txtPrice), "4.99$");
    // The click goes through the button itself. It opens no confirm dialog and leaves its reason
    // in the log.
    unsold.btn.get()->click();
    EXPECT_FALSE(shown(manager->DialogConfirmOneBtn));
    EXPECT_TRUE(log.contains("sky_unknown has no store product"));
}

TEST_F(IAP_PacketPrefabsTest, AVipPackageOnSaleShowsTheSalePriceOverTheStruckRegularOne) {
    IAP_PacketPrefabs& shown = card(iap_templates::kVipCard);
    M_IAPPackage sale = package("vip1_2m", FreeType::NONE, -1);
    sale.isSale = true;
    shown.UpdateUI_Vip(sale, "tab41");
    EXPECT_EQ(text(shown.txtMesh_Price), "<size=42><align=right>$8.99\n<s>$12.99");
    // The same card is updated again without the sale, so the struck second line has to disappear
    // and the regular price moves up.
    shown.package.isSale = false;
    shown.UpdateUI_Vip(shown.package, "tab41");
    EXPECT_EQ(text(shown.txtMesh_Price), "<size=42><align=right>$12.99");
}

TEST_F(IAP_PacketPrefabsTest, TheFirstPurchaseOfferSoldOutHidesItsButtonAndShowsItsRewards) {
    IAP_PacketPrefabs& offer = card();
    offer.UpdateFirstPurchase(package("first_purchase", FreeType::NONE, 1), "first_purchase");
    EXPECT_TRUE(offer.btn.get()->gameObject()->activeSelf());
    // Crediting the last purchase hides the button although the package has no refresh time. This
    // differs from an offer that arrives already sold out, which keeps its button on screen.
    offer.HandleBuy();
    EXPECT_FALSE(offer.btn.get()->gameObject()->activeSelf());
    EXPECT_TRUE(offer.BG.get()->activeSelf());
    EXPECT_EQ(popups().size(), 1u);
}

TEST_F(IAP_PacketPrefabsTest, ASoldOutOfferThatNeverRefreshesKeepsAButtonThatTakesNoTouches) {
    IAP_PacketPrefabs& offer = card();
    // With no purchases and no refresh time, the button stays visible and is closed only by its
    // interactable flag.
    offer.UpdateFirstPurchase(package("first_purchase", FreeType::NONE, 0), "first_purchase");
    EXPECT_TRUE(offer.btn.get()->gameObject()->activeSelf());
    EXPECT_FALSE(offer.btn.get()->interactable());
}

TEST_F(IAP_PacketPrefabsTest, AWatchAdClaimGoesAtTheClickAndAgainWhenTheVideoEnds) {
    // The store's preparation: each opening video prepares the next and hands over the
    // card's finished callback.
    AdsManager::dicsAdsUnit_ID.tryAdd("AUN001", "unit-1");
    // Two ad units are registered because opening one video already prepares the next.
    AdsManager::dicsAdsUnit_ID.tryAdd("AUN002", "unit-2");
    // Loading comes before the click, and the frame after it lets the first video get ready.
    IAP_Scenes::LoadAdsIAP();
    engine.step();
    IAP_PacketPrefabs& shown = card();
    shown.UpdateUI(package("sky_ads_1", FreeType::Ads, 3), "tab36");
    shown.onClick();
    EXPECT_EQ(sent(30001, "sky_ads_1"), 1);
    // The video ends within this frame and its callback sends the claim again. The counter covers
    // the whole test, so 2 means one more request, not two.
    engine.step();
    EXPECT_EQ(sent(30001, "sky_ads_1"), 2);
}

TEST_F(IAP_PacketPrefabsTest, AFreeClaimGoesAtOnceAndAPaidPackageWaitsForTheConfirmDialog) {
    IAP_PacketPrefabs& free = card();
    free.UpdateUI(package("sky_free_1", FreeType::Free, 1), "tab36");
    free.onClick();
    EXPECT_EQ(sent(30001, "sky_free_1"), 1);

    IAP_PacketPrefabs& paid = card();
    paid.UpdateUI(package("sky_daily_1", FreeType::NONE, 2), "tab36");
    // The click opens the confirm dialog and sends nothing yet; a paid package must not reach the
    // server on a mere touch, unlike the free claim above.
    paid.btn.get()->click();
    EXPECT_EQ(sent(30001, "sky_daily_1"), 0);
    EXPECT_TRUE(shown(manager->DialogConfirmOneBtn));
}

}  // namespace
