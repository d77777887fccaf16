// The soft-currency shop screen: prices and slot cards, the renewal countdown, refresh prices,
// the first list request, the buy popups and the bought slot.

#include <gtest/gtest.h>

#include <cstdint>

#include "ShopFixture.h"
#include "battle/RewardConditions.h"
#include "data/C_Util.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/Bezier.h"
#include "shell/GameManager.h"
#include "shop/BoxConfirmRefresh.h"
#include "shop/BtnInShop.h"
#include "shop/BuyEquipsStore.h"
#include "shop/BuyItemStore.h"
#include "shop/ItemInShop.h"
#include "shop/ShopHandle.h"
#include "shop/StorePrice.h"

namespace {

using shop_test::listAnswer;
using shop_test::ShopFixture;
using shop_test::slotEntry;

// The cases here drive the screen the way the server would: they open it through the fixture, hand
// decoded answers to ShopHandle::onMessage, and read the resulting widgets and recorded requests
// back. Widget changes made inside onMessage can be checked at once, while work left to the frame
// loop needs an engine.step() first.
class ShopUITest : public ShopFixture {
protected:
    // Opens the screen and gives it a list answer for shop 0 with 3 refreshes left and 3661
    // seconds until renewal, then runs one frame. The null check is non-fatal because gtest's
    // ASSERT macros cannot be used in a function that returns a value, so a caller that may meet a
    // null screen has to assert on the result itself.
    ShopUI* openWith(const std::vector<engine::ParamObject>& slots) {
        ShopUI* shop = open();
        EXPECT_NE(shop, nullptr);
        ShopHandle::onMessage(listAnswer(0, 3, 3661, slots));
        engine.step();
        return shop;
    }
    static std::string text(const engine::ObjRef<engine::Text>& label) {
        return label.get() ? label->text() : std::string("<none>");
    }
    // Looks at the object's own active flag only, so an object under a hidden parent still counts
    // as shown.
    static bool shownObject(const engine::ObjRef<engine::GameObject>& object) {
        return object.get() && object->activeSelf();
    }
    /// The live tab of that shop under the tab row; null when there is none.
    static BtnInShop* tabOf(const ShopUI& shop, std::int32_t id) {
        for (engine::Transform* each : shop.boxContentBtn->transform()->children()) {
            // Destruction is deferred, so a tab that is already on its way out can still be a
            // child of the row and must not be taken for the live one.
            if (each->gameObject()->isDestroyFlagged()) continue;
            auto* tab = each->gameObject()->getComponent<BtnInShop>();
            if (tab && tab->curId == id) return tab;
        }
        return nullptr;
    }
};

// The cut is price * discount / 100, truncated toward zero, and then subtracted: 99 at 15 gives
// 1485 / 100 = 14, so 85, and -99 mirrors it to -85. Truncating the cut favours the higher price,
// as 7 at 50 loses 3 and costs 4. A negative discount leaves the price alone. At 2'000'000'000 the
// product is 100'000'000'000, which needs 64 bits, whereas 21'474'836 * 100 = 2'147'483'600 still
// fits in 32.
TEST(StorePriceTest, TheDiscountIsTakenInSixtyFourBitsAndTruncated) {
    const struct {
        std::int32_t price;
        std::int32_t discount;
        std::int64_t expected;
    } cases[] = {{99, 15, 85},   {99, 0, 99},
                 {99, -5, 99},   {99, 100, 0},
                 {7, 50, 4},     {2'000'000'000, 50, 1'000'000'000},
                 {-99, 15, -85}, {1'000'000, 99, 10'000}};
    for (const auto& c : cases)
        EXPECT_EQ(discountedPrice(c.price, c.discount), c.expected) << c.price << " " << c.discount;
    // Wherever the product fits 32 bits, the 32-bit rule gives the same price.
    for (std::int32_t price : {0, 1, 37, 99, 5000, 21'474'836})
        for (std::int32_t discount : {1, 15, 33, 99, 100})
            EXPECT_EQ(discountedPrice(price, discount), price - (price * discount) / 100);
}

// A slotEntry here is slot number, offer position, discount percent and whether it can still be
// bought. Slot 2 shows that a negative discount gives neither a badge nor a price change, and slot
// 3 that a full discount still prints a price of "0".
TEST_F(ShopUITest, SlotCardsShowPriceDiscountAmountAndAvailability) {
    ShopUI* shop = openWith({slotEntry(0, 0, 15, true), slotEntry(1, 0, 0, true),
                             slotEntry(2, 0, -5, true), slotEntry(3, 1, 100, false)});
    ASSERT_NE(shop, nullptr);
    const struct {
        int slot;
        const char* price;
        bool badge;
        const char* discount;
        bool soldOut;
        const char* amount;
    } cases[] = {{0, "85", true, "15% Off", false, ""},
                 {1, "99", false, "", false, ""},
                 {2, "99", false, "", false, ""},
                 {3, "0", true, "100% Off", true, "2"}};
    for (const auto& c : cases) {
        ItemInShop* card = shop->cardOf(c.slot);
        ASSERT_NE(card, nullptr) << c.slot;
        EXPECT_EQ(text(card->txtPrice), c.price) << c.slot;
        EXPECT_EQ(shownObject(card->boxDiscount), c.badge) << c.slot;
        // The discount text is compared only where the badge is visible, as nobody can read it on
        // a hidden one.
        if (c.badge) {
            EXPECT_EQ(text(card->textDiscount), c.discount) << c.slot;
        }
        // The grey cover and the button have to move together: a sold-out card is covered and
        // cannot be pressed, and the others are neither.
        EXPECT_EQ(shownObject(card->boxDeActive), c.soldOut) << c.slot;
        EXPECT_EQ(card->button->interactable(), !c.soldOut) << c.slot;
        EXPECT_EQ(text(card->Value), c.amount) << c.slot;
    }
}

TEST_F(ShopUITest, AListAnswerBuildsATabPerShopAndDisablesTheShownOne) {
    // Uses open() instead of openWith() because this case needs an answer for shop 1 while the
    // screen's current shop is still 0. The disabled tab follows the shop named in the answer, not
    // curId.
    ShopUI* shop = open();
    ASSERT_NE(shop, nullptr);
    ShopHandle::onMessage(listAnswer(1, 1, 60, {}));
    // No frame is run before this, so the tabs must already exist when onMessage returns.
    ASSERT_NE(tabOf(*shop, 0), nullptr);
    ASSERT_NE(tabOf(*shop, 1), nullptr);
    EXPECT_TRUE(tabOf(*shop, 0)->btnBgr->interactable());
    EXPECT_FALSE(tabOf(*shop, 1)->btnBgr->interactable());
    EXPECT_EQ(text(tabOf(*shop, 1)->nameBtn), GameManager::Translate("ALLIANCE"));
    EXPECT_EQ(shop->cardOf(0), nullptr) << "an empty list leaves no slots";
    EXPECT_EQ(shop->numbRefresh, 1);
    EXPECT_EQ(shop->curId, 0) << "the answer does not change the current shop";
    // Shop type 3 is the last one checked to have a name; 4 gives an empty optional, which callers
    // have to handle.
    EXPECT_EQ(BtnInShop::storeTypeName(3).value_or(""), "HUNTER");
    EXPECT_FALSE(BtnInShop::storeTypeName(4).has_value());
}

// From one day up only whole days are printed, so 86401 seconds loses its odd second and reads "01
// Days " with a trailing space. Below that it is hours, minutes and seconds: 3661 = 3600 + 60 + 1
// gives 01:01:01.
TEST_F(ShopUITest, TheRenewalCountdownShowsDaysOrAClock) {
    const std::string prefix = GameManager::Translate("Refreshes_in") + " ";
    EXPECT_EQ(ShopUI::DisplayTime(86401), prefix + "01 Days ");
    EXPECT_EQ(ShopUI::DisplayTime(3661), prefix + "01:01:01");
    EXPECT_EQ(ShopUI::DisplayTime(0), prefix + "00:00:00");

    ShopUI* shop = openWith({});
    EXPECT_EQ(text(shop->timeRefresh), prefix + "01:01:01");
    // Setting the clock directly avoids running an hour of frames; the next frame redraws the
    // label from it.
    shop->clock = 2.5f;  // halves go to the even second
    engine.step();
    EXPECT_EQ(text(shop->timeRefresh), prefix + "00:00:02");
}

// The price depends on how many refreshes are left and rises as they run out: 20 at 3, 50 at 2,
// 100 at 1. Counts outside 1 to 3 have no price, so 4 is handled like 0 and shows the limit notice
// with confirming switched off.
TEST_F(ShopUITest, RefreshPricesFollowTheRefreshesLeft) {
    ShopUI* shop = openWith({});
    BoxConfirmRefresh* box = shop->boxConfirm.get();
    ASSERT_NE(box, nullptr);
    const std::string limit = "Refresh Limit Reached ";
    const struct {
        int left;
        const char* price;
        bool confirm;
    } cases[] = {{3, "20", true},
                 {2, "50", true},
                 {1, "100", true},
                 {0, nullptr, false},
                 {4, nullptr, false}};
    for (const auto& c : cases) {
        // The box stays open from one row to the next, so each OnRefreshStore call has to
        // overwrite the notice, the button and isConfirm left by the row before.
        shop->numbRefresh = c.left;
        shop->OnRefreshStore();
        EXPECT_TRUE(box->gameObject()->activeSelf());
        const std::string notice = text(box->txtNotice);
        if (c.price) {
            EXPECT_NE(notice.find(std::string("<sprite=6>   ") + c.price), std::string::npos)
                << notice;
        } else {
            EXPECT_EQ(notice, limit);
        }
        EXPECT_EQ(box->btnConfirm->interactable(), c.confirm) << c.left;
        EXPECT_EQ(box->isConfirm, c.confirm) << c.left;
    }
    // The last row left confirming switched off, so this also shows that a valid count switches it
    // on again. Confirming then closes the box and sends 50002 for shop 0.
    shop->numbRefresh = 3;
    shop->OnRefreshStore();
    box->OntouchConfirm();
    EXPECT_FALSE(box->gameObject()->activeSelf());
    // Fatal on purpose: calling back() on an empty list is undefined.
    ASSERT_FALSE(storeRequests().empty());
    EXPECT_EQ(storeRequests().back().cmdid, 50002);
    EXPECT_EQ(storeRequests().back().idS, 0);
}

TEST_F(ShopUITest, OpeningAsksForShopZeroWithinTwoFramesWhateverTabWasShown) {
    ShopUI* shop = openWith({});
    ASSERT_FALSE(storeRequests().empty());
    EXPECT_EQ(storeRequests().back().cmdid, 50000);
    EXPECT_EQ(storeRequests().back().idS, 0);
    // Moving to tab 1 first makes the later check meaningful, because a reopened screen that
    // remembered its tab would ask for shop 1. The coin box shown has to switch with the tab.
    tabOf(*shop, 1)->OnTouchBtn();
    EXPECT_EQ(storeRequests().back().idS, 1);
    EXPECT_TRUE(shop->arrBoxCoin[1]->activeSelf());
    EXPECT_FALSE(shop->arrBoxCoin[0]->activeSelf());

    // Hiding the screen drops its cards and tabs, which are gone after one frame, so nothing old
    // is visible on the next opening.
    router->showMyrtleShop(false);
    engine.step();
    EXPECT_EQ(shop->cardOf(0), nullptr);
    EXPECT_EQ(tabOf(*shop, 1), nullptr);
    // The first opening already sent a 50000 request for shop 0, so the count is kept to prove
    // that the one read below is new.
    const std::size_t before = storeRequests().size();
    router->showMyrtleShop(true);
    engine.step();
    engine.step();
    const auto requests = storeRequests();
    ASSERT_GT(requests.size(), before);
    EXPECT_EQ(requests.back().cmdid, 50000);
    EXPECT_EQ(requests.back().idS, 0);
    EXPECT_TRUE(shop->arrBoxCoin[0]->activeSelf());
}

// The offer position picks the popup: 0 opens the item popup and 3 the equipment popup, and
// opening one leaves the other closed. The balance of 50 is below the price of 99 for the first
// two purchases.
TEST_F(ShopUITest, AShortBalanceIsRefusedByTheItemPopupOnly) {
    money("MON1001", 50);
    ShopUI* shop = openWith({slotEntry(0, 0, 0, true), slotEntry(1, 3, 0, true)});
    shop->cardOf(0)->OnTouchItem();
    BuyItemStore* items = shop->popupBuyItem.get();
    ASSERT_TRUE(items->gameObject()->activeSelf());
    EXPECT_FALSE(shop->popupBuyEquips->gameObject()->activeSelf());
    EXPECT_EQ(text(items->offerView.itemPrice), "99");
    EXPECT_NE(items->offerView.itemPrice->color(), engine::Color::white()) << "red when short";
    items->OnTouchPurchase();
    // The item popup checks the balance itself, so a short one ends in a toast and no request
    // leaves the client.
    EXPECT_EQ(sentOf(50001), 0);
    EXPECT_EQ(toasts().back(), "Insufficient Resources");

    shop->cardOf(1)->OnTouchItem();
    BuyEquipsStore* equips = shop->popupBuyEquips.get();
    ASSERT_TRUE(equips->gameObject()->activeSelf());
    EXPECT_FALSE(items->gameObject()->activeSelf());
    equips->OnTouchPurchase();
    ASSERT_EQ(sentOf(50001), 1) << "the server decides for equipment";
    EXPECT_EQ(storeRequests().back().slot, 1);

    // Exactly the price is enough: at 99 the label turns white and the purchase goes out. The
    // count becomes 2 because the equipment request above was the first.
    money("MON1001", 99);
    shop->cardOf(0)->OnTouchItem();
    EXPECT_EQ(items->offerView.itemPrice->color(), engine::Color::white());
    items->OnTouchPurchase();
    EXPECT_EQ(sentOf(50001), 2);
    EXPECT_EQ(storeRequests().back().slot, 0);
}

// Position 2 is an offer still to come and position 9 is none at all. They draw the same blank
// card but react differently to a touch: the first shows a toast, the second does nothing.
TEST_F(ShopUITest, AnEmptyOfferSaysComingSoonAndOpensNoPopup) {
    ShopUI* shop = openWith({slotEntry(0, 2, 0, true), slotEntry(1, 9, 0, true)});
    // Both cards are blank slots: no picture (a white box) and no price.
    for (const int slot : {0, 1}) {
        const ItemInShop* card = shop->cardOf(slot);
        ASSERT_NE(card, nullptr) << slot;
        EXPECT_FALSE(card->Icon->gameObject()->activeSelf()) << slot;
        EXPECT_FALSE(card->iconMoney->gameObject()->activeSelf()) << slot;
        EXPECT_FALSE(card->txtPrice->gameObject()->activeSelf()) << slot;
    }
    EXPECT_TRUE(shop->cardOf(0)->button->interactable()) << "still says it is to come";
    shop->cardOf(0)->OnTouchItem();
    EXPECT_EQ(toasts().back(), "Coming Soon");
    EXPECT_FALSE(shop->popupBuyItem->gameObject()->activeSelf());
    // The last toast would still read "Coming Soon" after a silent touch, so the number of toasts
    // is compared instead of the text.
    const std::size_t shown = toasts().size();
    shop->cardOf(1)->OnTouchItem();  // a position that is no offer: a blank card
    EXPECT_EQ(toasts().size(), shown);
    EXPECT_FALSE(shop->popupBuyItem->gameObject()->activeSelf());
}

TEST_F(ShopUITest, ABuyErrorClosesBothPopupsBeforeTheNotice) {
    money("MON1001", 500);
    ShopUI* shop = openWith({slotEntry(0, 0, 0, true)});
    shop->cardOf(0)->OnTouchItem();
    // A touch opens just one popup, so the other is switched on by hand to prove that the error
    // closes both.
    shop->popupBuyEquips->gameObject()->setActive(true);
    engine::ParamObject error;
    error.putInt("cmdid", 50001);
    error.putShort("ec", 1313);
    ShopHandle::onMessage(error);
    EXPECT_FALSE(shop->popupBuyItem->gameObject()->activeSelf());
    EXPECT_FALSE(shop->popupBuyEquips->gameObject()->activeSelf());
    EXPECT_EQ(toasts().back(), "Insufficient Resources");
    EXPECT_TRUE(shop->cardOf(0)->button->interactable()) << "nothing else changes";
    // A failed purchase must not raise the reward popup.
    EXPECT_TRUE(popups().empty());
}

TEST_F(ShopUITest, ABoughtSlotGreysAndItsItemIsShownUntilThePopupCloses) {
    money("MON1001", 500);
    ShopUI* shop = openWith({slotEntry(4, 1, 0, true)});
    shop->cardOf(4)->OnTouchItem();
    // The success answer names neither slot nor item. The screen has to take both from the card
    // touched before it, here slot 4 at position 1, which gives 2 of MON1002.
    engine::ParamObject ok;
    ok.putInt("cmdid", 50001);
    ok.putShort("ec", 0);
    ShopHandle::onMessage(ok);
    EXPECT_FALSE(shop->popupBuyItem->gameObject()->activeSelf());
    ItemInShop* card = shop->cardOf(4);
    EXPECT_FALSE(card->button->interactable());
    EXPECT_TRUE(card->boxDeActive->activeSelf());
    ASSERT_EQ(shop->listItemBuy.size(), 1u);
    EXPECT_EQ(shop->listItemBuy[0].id, "MON1002");
    EXPECT_EQ(shop->listItemBuy[0].amount, 2);
    const auto open = popups();
    ASSERT_EQ(open.size(), 1u);
    // The bought items are kept only while the reward popup is open; closing it empties the list,
    // so the next purchase does not show them again.
    open[0]->HideDialog();
    EXPECT_TRUE(shop->listItemBuy.empty());
}

TEST_F(ShopUITest, ARefreshAnswerSwitchesToTheNamedShop) {
    ShopUI* shop = openWith({});
    EXPECT_EQ(shop->curId, 0);
    // This answer carries a shop id but no slots, so the screen has to switch to that shop and ask
    // for its list with a fresh 50000 request.
    engine::ParamObject refreshed;
    refreshed.putInt("cmdid", 50002);
    refreshed.putShort("ec", 0);
    refreshed.putInt("idS", 1);
    ShopHandle::onMessage(refreshed);
    EXPECT_EQ(shop->curId, 1);
    EXPECT_EQ(storeRequests().back().cmdid, 50000);
    EXPECT_EQ(storeRequests().back().idS, 1);
    EXPECT_TRUE(shop->arrBoxCoin[1]->activeSelf());
    EXPECT_FALSE(shop->arrBoxCoin[0]->activeSelf());
}

TEST_F(ShopUITest, AListAnswerWithoutItsResourceIsDroppedAndTheShopKeepsItsSlots) {
    ShopUI* shop = openWith({slotEntry(0, 0, 0, true)});
    // Two malformed answers are sent: this one reports success but has no "resource", and the next
    // has a number in its list where a slot object belongs. Both must be rejected before the drawn
    // cards are cleared.
    engine::ParamObject broken;
    broken.putInt("cmdid", 50000);
    broken.putShort("ec", 0);
    ShopHandle::onMessage(broken);
    engine::ParamObject wrongSlot = listAnswer(0, 3, 60, {});
    engine::ParamObject resource = wrongSlot.getObject("resource");
    engine::ParamArray list;
    list.addInt(7);
    resource.putArray("list", list);
    wrongSlot.putObject("resource", resource);
    ShopHandle::onMessage(wrongSlot);
    EXPECT_NE(shop->cardOf(0), nullptr) << "the last good answer stays drawn";
    // Two rejected answers should leave at least one error each in the log.
    EXPECT_GE(log.count(engine::LogLevel::Error), 2);
}

TEST_F(ShopUITest, TheFlyActionAddsAnIconKindAtTheFirstKindsPoints) {
    ShopUI* shop = openWith({});
    Bezier* effect = Bezier::instance;
    ASSERT_EQ(effect, shop->bezierNode.get());
    // Builds a point whose y is twice its x, so a mixed-up coordinate gives a different number.
    const auto point = [](float x) {
        engine::GameObject* made = engine::GameObject::create<engine::RectTransform>("Point");
        made->transform()->setPosition({x, 2.0f * x, 0.0f});
        return engine::ObjRef<engine::GameObject>(made);
    };
    // Starts from exactly one icon kind, with one point in each array and an empty template.
    // Adding a kind has to grow the template list and all three point arrays together, because
    // they share one index.
    effect->pointStart = {point(1.0f)};
    effect->pointMid = {point(5.0f)};
    effect->pointEnd = {point(9.0f)};
    effect->prf = {nullptr};
    effect->prfTypeNum = 1;
    const engine::Template* icon = engine::Templates::find("Prefabs/rewardPrf");
    shop->setBezierObj(icon);
    EXPECT_EQ(effect->prfTypeNum, 2);
    ASSERT_EQ(effect->prf.size(), 2u);
    EXPECT_EQ(effect->prf[1], icon);
    // The new kind's points sit where the first kind's do: x = 1 at the start gives y = 2, and the
    // middle and end keep x = 5 and 9.
    EXPECT_FLOAT_EQ(effect->pointStart[1]->transform()->position().y, 2.0f);
    EXPECT_FLOAT_EQ(effect->pointMid[1]->transform()->position().x, 5.0f);
    EXPECT_FLOAT_EQ(effect->pointEnd[1]->transform()->position().x, 9.0f);
}

// Each counter follows its own currency: MON1014 feeds txtAlianceCoin and MON1016 feeds txtHunter,
// which reads 0 until it is given an amount.
TEST_F(ShopUITest, TheCountersFollowTheMoneyPushAndTheInstanceGoesWithTheScreen) {
    money("MON1014", 1200);
    ShopUI* shop = openWith({});
    EXPECT_EQ(text(shop->txtDiamond), C_Util::formatMoneyByText(1500));
    EXPECT_EQ(text(shop->txtAlianceCoin), C_Util::formatMoneyByText(1200));
    EXPECT_EQ(text(shop->txtHunter), "0");
    money("MON1016", 7);
    shop->updateMoney();
    EXPECT_EQ(text(shop->txtHunter), "7");

    // Destroy takes effect with the frame, so a step is needed before the instance pointer is
    // cleared. The answer sent afterwards has no screen to draw on, and the case passes if
    // handling it does not crash.
    engine::Destroy(shop->gameObject());
    engine.step();
    EXPECT_EQ(ShopUI::instance, nullptr);
    ShopHandle::onMessage(listAnswer(0, 3, 60, {slotEntry(0, 0, 0, true)}));  // changes nothing
}

}  // namespace
