// The store screen: which sub-tab visits ask the server, the currency box, the next-available
// notice after a free claim, the clicked-card list and the first opening through the shell.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Extensions.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shop/IAP_ContentPacket.h"
#include "shop/IAP_PacketPrefabs.h"
#include "shop/IAP_Scenes.h"
#include "shop/StoreFixture.h"

namespace {

M_IAPPackage freePackage(const std::string& id) {
    M_IAPPackage made;
    made.id = id;
    made.maxBuy = 1;
    made.freeType = M_IAPPackage::FreeType::Free;
    made.listItem = {shop_test::reward("MON1000", 50)};
    return made;
}

class IAP_ScenesTest : public shop_test::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        engine::GameObject* made = engine::Instantiate("Other/Scenes/IAP", screens->transform());
        store = made->getComponent<IAP_Scenes>();
        engine.step();
    }
    IAP_PacketPrefabs* firstCard(int tab) const {
        auto* list = store->panelOf(tab)->getComponent<IAP_ContentPacket>();
        engine::Transform* content = list->Content.get()->transform();
        for (engine::Transform* child : content->children())
            if (!child->gameObject()->isDestroyFlagged())
                return child->gameObject()->getComponent<IAP_PacketPrefabs>();
        return nullptr;
    }
    /// Claims a free card of `tab`, the server answering with `seconds`; then closes the popup.
    void claimAndClose(int tab, int seconds) {
        store->OnHandlePackages(tab, {freePackage("sky_free_1")});
        IAP_PacketPrefabs* card = firstCard(tab);
        ASSERT_NE(card, nullptr);
        card->onClick();
        store->OnHandleGetRewardPackage("sky_free_1", seconds);
        const auto open = popups();
        ASSERT_EQ(open.size(), 1u);
        open.front()->HideDialog();
        engine.step();
    }
    static std::string notice(const std::string& duration) {
        return Extensions::ReplaceRegexPattern(GameManager::Translate("IAP_NextAvailable"),
                                               {duration});
    }
    IAP_Scenes* store = nullptr;
};

TEST_F(IAP_ScenesTest, FirstVisitOnlyTabsAskOnceAndTheOthersAtEveryVisit) {
    store->onClickSkyMarket();
    log.clear();
    store->onClickSky_39();
    store->onClickSky_39();
    EXPECT_EQ(sent(30000, "tab39"), 1);
    store->onClickSky_38();
    store->onClickSky_38();
    EXPECT_EQ(sent(30000, "tab38"), 2);
    EXPECT_EQ(store->currentTab, "tab38");
    EXPECT_TRUE(store->panelOf(38)->activeSelf());
    EXPECT_FALSE(store->panelOf(39)->activeSelf());
}

TEST_F(IAP_ScenesTest, TheVipTabAsksNothingAndBuildsOneNumberedRowPerEntry) {
    store->dicsInfovip = {{"vip_desc_0", "1", "2", "vip_prefix_0"},
                          {"vip_desc_1", "a", "b", "vip_prefix_1"}};
    log.clear();
    store->onClickHall_Of_Magic();
    store->onClickHOM_40();
    engine.step();
    EXPECT_EQ(sent(30000, "tab40"), 0);
    EXPECT_EQ(store->currentTab, "tab40");
    engine::Transform* rows = store->ContainerVipPrefab.get()->transform();
    int live = 0;
    for (engine::Transform* child : rows->children())
        if (!child->gameObject()->isDestroyFlagged()) ++live;
    EXPECT_EQ(live, 2);
}

TEST_F(IAP_ScenesTest, EveryTabShowsItsPictureUnderTheWhiteOrGreyTint) {
    store->onClickHall_Of_Magic();
    store->onClickHOM_40();
    engine.step();
    for (const auto* tab :
         {&store->TL_SkyMarket, &store->TL_HallofMagic, &store->TL_VoyageroOFLeague, &store->TR_40,
          &store->TR_41, &store->TR_42}) {
        const engine::Image* face = (*tab)->gameObject()->getComponent<engine::Image>();
        EXPECT_TRUE(face->hasSprite()) << (*tab)->gameObject()->name() << ": a blank box";
    }
}

TEST_F(IAP_ScenesTest, TheCurrencyBoxShowsTheShortenedBalance) {
    store->updateMoney(IAP_Scenes::MType::Diamond);
    EXPECT_TRUE(store->boxDiamond.get()->activeSelf());
    EXPECT_EQ(store->boxDiamond.get()->getComponentInChildren<engine::Text>()->text(), "1.50K");
    money("RES1017", 40);
    store->updateMoney(IAP_Scenes::MType::Res1017);
    EXPECT_FALSE(store->boxDiamond.get()->activeSelf());
    EXPECT_EQ(store->boxRes_1017.get()->getComponentInChildren<engine::Text>()->text(), "40");
}

TEST_F(IAP_ScenesTest, ANextAvailableDurationWritesDaysInFrontOfTheClock) {
    EXPECT_EQ(IAP_Scenes::nextAvailableText(3600), "01:00:00");
    EXPECT_EQ(IAP_Scenes::nextAvailableText(90000), "1.01:00:00");
}

TEST_F(IAP_ScenesTest, AFreeClaimOnTab36NoticesWhenItIsAvailableAgain) {
    claimAndClose(36, 3600);
    ASSERT_FALSE(toasts().empty());
    EXPECT_EQ(toasts().back(), notice("01:00:00"));
}

TEST_F(IAP_ScenesTest, AFreeClaimElsewhereOrAfterLeavingNoticesNothing) {
    claimAndClose(37, 3600);
    EXPECT_TRUE(toasts().empty());
    store->OnHandlePackages(36, {freePackage("sky_free_1")});
    firstCard(36)->onClick();
    store->gameObject()->setActive(false);
    store->OnHandleGetRewardPackage("sky_free_1", 90000);
    ASSERT_EQ(popups().size(), 1u);
    popups().front()->HideDialog();
    engine.step();
    EXPECT_TRUE(toasts().empty());
}

TEST_F(IAP_ScenesTest, ACardClickedTwiceShowsEachCreditsRewardAndARebuiltListDropsItsDeadCards) {
    M_IAPPackage twice = freePackage("sky_free_1");
    twice.maxBuy = -1;
    store->OnHandlePackages(36, {twice});
    IAP_PacketPrefabs* card = firstCard(36);
    card->onClick();
    card->onClick();
    store->OnHandleGetRewardPackage("sky_free_1", 0);
    EXPECT_EQ(store->listPackage.size(), 1u) << "clicked twice, bought once: kept once";
    ASSERT_EQ(popups().size(), 1u);
    popups().front()->HideDialog();
    engine.step();
    store->OnHandleGetRewardPackage("sky_free_1", 0);
    EXPECT_EQ(popups().size(), 1u) << "the second credit showed no reward";
    EXPECT_TRUE(store->listPackage.empty());

    card->onClick();
    store->OnHandlePackages(36, {twice});
    engine.step();
    firstCard(36)->onClick();
    EXPECT_EQ(store->listPackage.size(), 1u) << "a destroyed card was kept";
}

TEST_F(IAP_ScenesTest, ACountedPurchaseStaysWithItsPackageWhenTheCardsAreRecycled) {
    std::vector<M_IAPPackage> packages;
    for (int i = 0; i < 60; ++i) {
        M_IAPPackage made = freePackage("sky_free_" + std::to_string(i));
        made.maxBuy = 3;
        packages.push_back(made);
    }
    store->onClickSkyMarket();
    store->OnHandlePackages(36, packages);
    IAP_PacketPrefabs* card = firstCard(36);
    ASSERT_NE(card, nullptr);
    card->onClick();
    store->OnHandleGetRewardPackage("sky_free_0", 0);
    ASSERT_EQ(popups().size(), 1u);
    popups().front()->HideDialog();
    engine.step();
    EXPECT_EQ(card->txtPurchaseCount.get()->text(), "2");

    auto* list = store->panelOf(36)->getComponent<IAP_ContentPacket>();
    list->scroll.get()->setVerticalNormalizedPosition(0.0f);
    engine.step();
    EXPECT_NE(card->package.id, "sky_free_0") << "the card shows another package now";
    list->scroll.get()->setVerticalNormalizedPosition(1.0f);
    engine.step();
    IAP_PacketPrefabs* again = firstCard(36);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->package.id, "sky_free_0");
    EXPECT_EQ(again->txtPurchaseCount.get()->text(), "2") << "the counted purchase is kept";
    EXPECT_EQ(again->package.maxBuy, 2);
}

TEST_F(IAP_ScenesTest, AnAnswerForNoClickedCardIsLoggedAndShowsNoPopup) {
    store->OnHandleGetRewardPackage("sky_daily_1", 0);
    EXPECT_TRUE(popups().empty());
    EXPECT_GE(log.errors(), 1);
}

TEST_F(IAP_ScenesTest, TheConfirmBoxRunsTheWaitingPurchaseOnceAndCloses) {
    int runs = 0;
    store->BoxUp_Purchase.get()->setActive(true);
    store->action_Purchase = [&runs] { ++runs; };
    store->onClickPurchase();
    store->onClickPurchase();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(store->BoxUp_Purchase.get()->activeSelf());
}

class IAP_ScenesOpeningTest : public shop_test::StoreFixture {};

TEST_F(IAP_ScenesOpeningTest, TheFirstOpeningOpensItsTabTwiceAndPreparesTheStoreVideos) {
    AdsManager::dicsAdsUnit_ID.tryAdd("AUN001", "unit-1");
    AdsManager::dicsAdsUnit_ID.tryAdd("AUN002", "unit-2");
    router->showIAP(true);
    engine.step(2);
    ASSERT_NE(IAP_Scenes::Instance, nullptr);
    EXPECT_EQ(sent(30000, "tab36"), 2);
    EXPECT_EQ(engine::sdk::services().rewardedAds.lastUnitId(), "unit-2");
    EXPECT_EQ(IAP_Scenes::Instance->currentTab, "tab36");
    router->showIAP(false);
    EXPECT_EQ(IAP_Scenes::Instance->currentTab, "");
}

}  // namespace
