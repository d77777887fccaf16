// The home's special-offer strip made from its template: open, locked, hidden and
// notification banners, their last-day countdown, the sale board opening by itself once per
// login, the banner taps, the strip's table with a repeated id, and the sale board's prices.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ShopStartupInPlace.h"
#include "data/C_Util.h"
#include "platform/core/Engine.h"
#include "platform/net/ParamObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "shell/TutorialManage.h"
#include "shop/IAPEvent.h"
#include "shop/IAPHandle.h"
#include "shop/IAP_PacketSale.h"
#include "shop/IAP_SALE.h"
#include "shop/SevenDayTemplates.h"
#include "shop/SpecialEventBannerPrf.h"
#include "shop/StoreFixture.h"

namespace {

using Offer = IAPHandle::SpecialOffer;

// Puts the offer strip under the home, feeds it offers and checks what its banners and boards then
// show. Offers arrive either straight through UpdateUI or as a 30003 answer through
// IAPHandle::onMessage; an entry's last value, when true, marks a notification instead of an open
// offer. Game time moves through run(), so countdown results depend on simulated frames and not on
// the clock. Boards are looked up in router->dicsIAP_UI under the offer's id.
class IAPEventTest : public shop_test::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        shopStartup.emplace();
        log.clear();  // the store catalogue is not in the test's config folder
        // With this flag off, a "sale" notification does not open its board by itself; the test of
        // that behaviour turns it on.
        CacheManager::showNoti_FirstTimeInGame = false;
        engine::Instantiate(seven_day_templates::kOfferStrip, homeGame->transform());
        // The strip registers itself as Instance when it is created, so the pointer is read after
        // Instantiate.
        strip = IAPEvent::Instance;
        ASSERT_NE(strip, nullptr);
        strip->showContentBanner(true);
    }
    // Both flags are static and would carry over into the next test. An offer answer can leave
    // isShowSpecialEvent false, so it is set back to true.
    void TearDown() override {
        shopStartup.reset();
        CacheManager::showNoti_FirstTimeInGame = false;
        CacheManager::isShowSpecialEvent = true;
        StoreFixture::TearDown();
    }
    SpecialEventBannerPrf& banner(const std::string& id) const {
        for (const DicObjSpecial& entry : strip->dicObj)
            if (entry.name == id) return *entry.obj.get();
        ADD_FAILURE() << "no banner " << id;
        // ADD_FAILURE records the failure but does not leave the function, so some banner must
        // still be returned; the front one serves.
        return *strip->dicObj.front().obj.get();
    }
    bool bannerShown(const std::string& id) const {
        return banner(id).btn.get()->gameObject()->activeSelf();
    }
    bool locked(const std::string& id) const { return banner(id).LockImg.get()->activeSelf(); }
    std::string timeText(const std::string& id) const { return banner(id).Txt_Time.get()->text(); }
    /// Runs frames of `seconds` game time in 0.25 s steps.
    void run(double seconds) {
        // One frame is 250,000 microseconds. run(1.0) makes 4 frames and run(2.5) makes 10; 0.25
        // has an exact binary form, so the loop count does not drift.
        for (double t = 0; t < seconds; t += 0.25) engine::Engine::frame(250'000);
    }
    // Returns void because ASSERT_TRUE needs that to leave the function; a parse error therefore
    // ends here and no answer is delivered. A suffix such as ":short" in a key gives the value's
    // type.
    static void answer(const std::string& json) {
        std::string error;
        const auto params = engine::ParamObject::fromAnnotatedJson(json, &error);
        ASSERT_TRUE(params) << error;
        IAPHandle::onMessage(*params);
    }
    // Uses the banner's own text writer, so the comparisons check the remaining time; the format
    // itself is pinned at the end of the countdown test.
    static std::string expires(std::int32_t seconds) {
        std::string text;
        SpecialEventBannerPrf::writeCountdownText(TimeSpan::fromSeconds(seconds),
                                                  GameManager::Translate("LB_Expires"), text);
        return text;
    }
    IAPEvent* strip = nullptr;
    std::optional<shop_test::ShopStartupInPlace> shopStartup;
};

TEST_F(IAPEventTest, TheStripHasOneBannerPerOfferBoard) {
    ASSERT_EQ(strip->dicObj.size(), seven_day_templates::kOffers.size());
    for (std::size_t i = 0; i < strip->dicObj.size(); ++i) {
        EXPECT_EQ(strip->dicObj[i].name, seven_day_templates::kOffers[i]);
        EXPECT_EQ(strip->dicObj[i].obj.get()->id, seven_day_templates::kOffers[i]);
    }
}

TEST_F(IAPEventTest, AnOpenOfferCountsDownOnlyInItsLastDay) {
    struct Case {
        std::int32_t seconds;
        double after;
        std::string text;  // the countdown text `after` seconds later
        bool shown, ticking;
    };
    // One hour left drops to 3599 after a second. 25 hours is more than a day, so the text stands
    // still and no countdown runs. Two seconds are over after 2.5, which empties the text, hides
    // the banner and ends the countdown.
    const Case cases[] = {
        {3600, 1.0, expires(3599), true, true},
        {25 * 3600, 3.0, expires(25 * 3600), true, false},
        {2, 2.5, expires(0), false, false},
    };
    for (const Case& c : cases) {
        strip->UpdateUI({{"first_purchase", c.seconds, false}}, {});
        EXPECT_EQ(timeText("first_purchase"), expires(c.seconds)) << c.seconds;
        EXPECT_FALSE(locked("first_purchase"));
        run(c.after);
        EXPECT_EQ(timeText("first_purchase"), c.text) << c.seconds;
        EXPECT_EQ(bannerShown("first_purchase"), c.shown) << c.seconds;
        EXPECT_EQ(banner("first_purchase").mecHandle.isRunning(), c.ticking) << c.seconds;
    }
    EXPECT_EQ(expires(25 * 3600), "<size=35><align=right><#FEFEFE>" +
                                      GameManager::Translate("LB_Expires") + " <#C9FE46>" +
                                      C_Util::TextTime(TimeSpan::fromSeconds(25 * 3600), true));
    EXPECT_EQ(expires(0), "");
}

TEST_F(IAPEventTest, ABannerNotInTheAnswerIsLockedAndTellsItsCondition) {
    // "sale" is in neither list, so its banner stays visible but locked.
    strip->UpdateUI({{"first_purchase", 3600, false}}, {});
    EXPECT_TRUE(locked("sale"));
    EXPECT_TRUE(bannerShown("sale"));
    // Tapping a locked banner only shows its condition as a toast; the check on command 30000
    // proves that the server is not asked.
    banner("sale").onClickEvent();
    EXPECT_EQ(toasts(), std::vector<std::string>{GameManager::Translate("condition_sale")});
    EXPECT_EQ(sent(30000, "sale"), 0);
}

TEST_F(IAPEventTest, AListedIdStaysOpenAndAnIdOnlyExcludedHides) {
    // "first_purchase" is both listed and excluded, and the listing wins. "samson_7_day" is only
    // excluded and hides, while "nobody" matches no banner and costs one warning.
    answer(R"({"cmdid": 30003, "ec:short": 0,
        "list": [{"id": "first_purchase", "time": 60}, {"id": "anese_7_day", "time": 60}],
        "exile:textArray": ["first_purchase", "samson_7_day", "nobody"]})");
    EXPECT_TRUE(bannerShown("first_purchase"));
    EXPECT_FALSE(locked("first_purchase"));
    EXPECT_TRUE(bannerShown("anese_7_day"));
    EXPECT_FALSE(bannerShown("samson_7_day"));
    EXPECT_EQ(log.count(engine::LogLevel::Warn), 1) << "the excluded id without a banner";
    EXPECT_TRUE(strip->isExistSpEvents);

    // Set once, it stays set.
    strip->UpdateUI({}, {});
    EXPECT_TRUE(strip->isExistSpEvents);
    EXPECT_TRUE(locked("first_purchase"));
    // The 60 seconds given above had a countdown running; leaving the offer out of the next update
    // stops it.
    EXPECT_FALSE(banner("first_purchase").mecHandle.isRunning());
}

TEST_F(IAPEventTest, AnOpenBannerAsksFirstThenOpensTheKeptBoardAndAfterAFailureOnlyAsksAgain) {
    strip->UpdateUI({{"anese_7_day", 90000, false}}, {});
    SpecialEventBannerPrf& pack = banner("anese_7_day");
    pack.onClickEvent();
    EXPECT_EQ(sent(30000, "anese_7_day"), 1);
    // The first answer was an error: no board.
    pack.onClickEvent();
    EXPECT_EQ(sent(30000, "anese_7_day"), 2);
    EXPECT_TRUE(strip->Parent.get()->activeSelf()) << "nothing else happens";

    // Stands in for a good answer: the router creates the board and keeps it under the offer's id.
    M_IAPDungeon record;
    record.IDTab = "anese_7_day";
    router->OnHandleIAPEvent(record, false);
    engine::GameObject* board = router->dicsIAP_UI.at("anese_7_day").get();
    // The board is hidden and the strip shown again, so that the next tap must itself cause both
    // changes checked below.
    board->setActive(false);
    strip->showContentBanner(true);
    pack.onClickEvent();
    // The tap still asks the server a third time, although the kept board opens without waiting
    // for the answer.
    EXPECT_EQ(sent(30000, "anese_7_day"), 3);
    EXPECT_TRUE(board->activeSelf());
    EXPECT_FALSE(strip->Parent.get()->activeSelf());
}

TEST_F(IAPEventTest, TheSaleBoardOpensByItselfOncePerLoginAndNeverDuringTheTutorial) {
    struct Case {
        bool tutorial;
        bool opens;
    };
    // The tutorial case must leave the flag set, so the automatic opening is not used up. The
    // second case opens the board and clears the flag, and the checks after the loop use that
    // board.
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        // Emptied each round, so that finding "sale" afterwards means this round opened it.
        router->dicsIAP_UI.clear();
        CacheManager::showNoti_FirstTimeInGame = true;
        engine::GameObject* tutorial = nullptr;
        if (c.tutorial)
            tutorial = engine::GameObject::create("Tutorial")
                           ->addComponent<TutorialManage>()
                           ->gameObject();
        strip->UpdateUI({{"sale", 0, true}}, {});
        EXPECT_EQ(router->dicsIAP_UI.contains("sale"), c.opens) << c.tutorial;
        EXPECT_EQ(CacheManager::showNoti_FirstTimeInGame, !c.opens) << c.tutorial;
        // Removed at once, since no frame runs before the next case, which must not find a
        // tutorial.
        if (tutorial) engine::DestroyImmediate(tutorial);
    }
    engine::GameObject* sale = router->dicsIAP_UI.at("sale").get();
    sale->setActive(false);
    strip->UpdateUI({{"sale", 0, true}}, {});
    EXPECT_FALSE(sale->activeSelf()) << "once per login";
    EXPECT_TRUE(locked("sale")) << "a notification banner keeps its lock picture";
    banner("sale").onClickEvent();
    EXPECT_TRUE(sale->activeSelf()) << "its tap opens the board";
}

TEST_F(IAPEventTest, AStripTableWithARepeatedIdKeepsTheFirstAndLogs) {
    std::vector<DicObjSpecial> table = strip->dicObj;
    // The repeated entry has the id "sale" but points to the front banner, so the pointer check
    // below tells whether the first or the last entry won.
    table.push_back({"sale", strip->dicObj.front().obj});
    const auto banners = IAPEvent::bannerMap(table);
    EXPECT_EQ(banners.size(), strip->dicObj.size());
    EXPECT_EQ(banners.at("sale"), &banner("sale"));
    EXPECT_EQ(log.errors(), 1);
}

TEST_F(IAPEventTest, ADestroyedStripStopsItsCountdownsAndClearsItsInstance) {
    strip->UpdateUI({{"first_purchase", 10, false}}, {});
    engine::Destroy(strip->gameObject());
    // Eight frames after the destroy would let a leftover countdown tick on a banner that is gone.
    run(2.0);
    EXPECT_EQ(IAPEvent::Instance, nullptr);
    // A new strip takes over.
    engine::Instantiate(seven_day_templates::kOfferStrip, homeGame->transform());
    ASSERT_NE(IAPEvent::Instance, nullptr);
    IAPEvent::Instance->UpdateUI({{"first_purchase", 10, false}}, {});
    run(1.0);
    EXPECT_EQ(IAPEvent::Instance->dicObj.front().obj.get()->Txt_Time.get()->text(), expires(9));
}

TEST_F(IAPEventTest, TheSaleBoardShowsThePassPricesTheStoreKnows) {
    // "prestige2" has no "_sale" product here, so its row shows "-" as the current price, while
    // "prestige3" has both and shows the two prices side by side.
    product("prestige2", "$14.99");
    product("prestige3", "$19.99");
    product("prestige3_sale", "$9.99");
    router->showBoardSpecial_Noti(true, "sale");
    engine.step(1);
    engine::GameObject* board = router->dicsIAP_UI.at("sale").get();
    auto* sale = board->getComponent<IAP_SALE>();
    ASSERT_EQ(sale->listPacket.size(), 3u);
    const std::vector<std::pair<std::string, std::string>> prices = {
        {"$9.99", "$4.99"}, {"$14.99", "-"}, {"$19.99", "$9.99"}};
    for (std::size_t i = 0; i < prices.size(); ++i) {
        const IAP_PacketSale& row = *sale->listPacket[i].get();
        EXPECT_EQ(row.txtOriginal.get()->text(), prices[i].first) << i;
        EXPECT_EQ(row.txtNow.get()->text(), prices[i].second) << i;
    }
    EXPECT_FALSE(strip->Parent.get()->activeSelf());
    // Going back closes the board and brings the strip back, the reverse of opening it.
    sale->onBtnBack("sale");
    EXPECT_FALSE(board->activeSelf());
    EXPECT_TRUE(strip->Parent.get()->activeSelf());
}

}  // namespace
