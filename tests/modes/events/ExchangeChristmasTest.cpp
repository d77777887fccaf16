// The Christmas exchange: its rows, the exchange dialog's quantity and price, the end
// countdown, the raid-scene rules and the ways out to other screens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/C_Util.h"
#include "data/CacheManager.h"
#include "heroes/HeroFixture.h"
#include "modes/events/DialogExchangeHeroes.h"
#include "modes/events/ExchangeChristmas.h"
#include "modes/events/ItemExchangeChristmas.h"
#include "modes/events/PopupEventXmas.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "shell/rewardPrf.h"
#include "support/AllocationCounter.h"

namespace {

using hero_fixture::HeroTest;

M_ItemRes entry(const char* id, std::int64_t amount) {
    M_ItemRes made;
    made.id = id;
    made.amount = amount;
    return made;
}

// A null reward or a price of 0 leaves that list empty, which is how a test makes an offer without
// a cost. The price is always in MON1022, the id that holdCandy fills.
M_EventXmas offer(const char* id, int buy, int max, const char* reward, int price) {
    M_EventXmas made;
    made.id = id;
    made.buy = buy;
    made.max = max;
    if (reward) made.reward.push_back(entry(reward, 1));
    if (price > 0) made.cost.push_back(entry("MON1022", price));
    return made;
}

// Building the exchange in SetUp already shows it and sends its request for offers. The tests then
// pass offers to SetData directly instead of going through a reply.
class ExchangeChristmasTest : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        // The balances are static, so they are set up again before a test fills them through
        // holdCandy.
        CacheManager::Moneys.Init();
        engine::Templates::add("Prefabs/rewardPrf", &rewardPrf::build);
        ExchangeChristmas::registerFeature();
        panel = engine::GameObject::create<engine::RectTransform>("Exchange");
        ExchangeChristmas::build(*panel);
        screen = ExchangeChristmas::Instance;
    }
    void TearDown() override {
        engine::DestroyImmediate(panel);
        HeroTest::TearDown();
    }
    // Tests call this before SetData, whose rows compare their price with the balance.
    static void holdCandy(std::int64_t amount) {
        auto candy = std::make_shared<M_MoneyCache>();
        candy->id = "MON1022";
        candy->amount = amount;
        CacheManager::Moneys.Add(candy);
    }
    ItemExchangeChristmas& row(const std::string& id) const {
        // at() throws for an unknown id, so a missing row fails the test instead of reading a null
        // row.
        return *screen->dictItemPack.at(id).get();
    }
    DialogExchangeHeroes& dialog() const {
        return *screen->DialogExchange.get()->getComponent<DialogExchangeHeroes>();
    }
    std::string endText() const { return screen->txtTimeEnd->text(); }

    engine::GameObject* panel = nullptr;
    ExchangeChristmas* screen = nullptr;
};

TEST_F(ExchangeChristmasTest, ShowingTheExchangeAsksForTheChristmasOffers) {
    // Nothing is done here first: the request comes from the fixture building the screen.
    const auto asked = sentWith(36001);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked.front().getText("id"), "christmas");
}

TEST_F(ExchangeChristmasTest, RowsShowWhatIsLeftAndWhetherTheBalanceBuysOne) {
    holdCandy(25);
    // Against a balance of 25, "sold" has 3 - 3 = 0 left, "cheap" at 10 can be bought and "dear"
    // at 30 cannot. With 5000 seconds to go, the event's end plays no part.
    screen->SetData({offer("sold", 3, 3, "MON1000", 10), offer("cheap", 0, 5, "MON1000", 10),
                     offer("dear", 0, 5, "MON1000", 30), offer("free", 0, 5, "MON1000", 0)},
                    5000);
    EXPECT_EQ(row("sold").txtExchange->text(), "Remaining: 0");
    EXPECT_FALSE(row("sold").btnExchange->interactable());
    EXPECT_EQ(row("cheap").txtExchange->text(), "Remaining: 5");
    EXPECT_TRUE(row("cheap").btnExchange->interactable());
    EXPECT_FALSE(row("dear").btnExchange->interactable());
    // An offer without a cost shows no price cell and cannot be bought.
    EXPECT_FALSE(row("free").itemRewardPrf->gameObject()->activeSelf());
    EXPECT_FALSE(row("free").btnExchange->interactable());

    // Five purchases use up the max of 5, so the row closes although the balance still covers the
    // price of 10.
    row("cheap").UpdateUI(5);
    EXPECT_EQ(row("cheap").txtExchange->text(), "Remaining: 0");
    EXPECT_FALSE(row("cheap").btnExchange->interactable());
}

TEST_F(ExchangeChristmasTest, AnEndedEventDisablesEveryRow) {
    holdCandy(100);
    // The balance of 100 and the five purchases left would allow buying, so only the time of 0 can
    // disable the row.
    screen->SetData({offer("a", 0, 5, "MON1000", 10)}, 0);
    EXPECT_FALSE(row("a").btnExchange->interactable());
    EXPECT_EQ(endText(), GameManager::Translate("ERR_3201"));
}

TEST_F(ExchangeChristmasTest, TheDialogsQuantityStopsWhereTheBalanceEnds) {
    holdCandy(25);
    screen->SetData({offer("a", 0, 5, "MON1000", 10)}, 5000);
    row("a").OnTouchExchange();
    DialogExchangeHeroes& exchange = dialog();
    ASSERT_TRUE(exchange.gameObject()->activeSelf());
    EXPECT_TRUE(exchange.boxControlNumber->activeSelf());
    EXPECT_EQ(exchange.txtPrice->text(), "10/25");
    // Confirming needs n times 10 to fit into 25: 10 and 20 do, 30 and above don't.
    const std::vector<bool> confirmable = {true, true, false, false, false};
    for (int n = 1; n <= 5; ++n) {
        exchange.SetTextControl(n);
        EXPECT_EQ(exchange.btnConfirm->interactable(), confirmable[n - 1]) << n;
    }
    // The loop ended with SetTextControl(5), yet three steps down reach 1 and not 2: that method
    // shows a quantity without storing it in countExchange. The steps also check that the quantity
    // never falls below 1.
    exchange.OnTouchSub();
    exchange.OnTouchSub();
    exchange.OnTouchSub();
    EXPECT_EQ(exchange.countExchange, 1);
    // The maximum follows the purchases left, not the balance: 5 pieces cost 50, and the balance
    // of 25 turns red.
    exchange.OnTouchMax();
    EXPECT_EQ(exchange.countExchange, 5);
    EXPECT_EQ(exchange.txtPrice->text(), "50/<color=red>25</color>");
    exchange.OnTouchAddOne();
    EXPECT_EQ(exchange.countExchange, 5) << "never past the purchases left";

    // One step down from 5 gives 4, the count the request has to carry.
    exchange.OnTouchSub();
    exchange.SetTextControl(exchange.countExchange);
    exchange.OnTouchConfirm();
    const auto sent = sentWith(36002);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.front().getText("id"), "a");
    EXPECT_EQ(sent.front().getText("event"), "christmas");
    EXPECT_EQ(sent.front().getInt("count"), 4);
    EXPECT_FALSE(exchange.gameObject()->activeSelf());
}

TEST_F(ExchangeChristmasTest, AHeroFragmentAlwaysBuysOne) {
    holdCandy(100);
    // "FRA" marks a hero fragment and the rest is the hero's id, here T1. Balance and purchases
    // left would allow more than one, so the fixed quantity comes from the kind of reward.
    screen->SetData({offer("frag", 0, 5, "FRAT1", 10)}, 5000);
    row("frag").OnTouchExchange();
    DialogExchangeHeroes& exchange = dialog();
    EXPECT_FALSE(exchange.boxControlNumber->activeSelf());
    EXPECT_EQ(exchange.countExchange, 1);
}

TEST_F(ExchangeChristmasTest, TheEndTextStandsAboveADayAndCountsDownWithinIt) {
    // 90000 seconds is more than a day (86400), so the text is written once and the clock stays at
    // -1, its value when nothing counts.
    screen->SetData({}, 90000);
    EXPECT_EQ(endText(), C_Util::TextTime(TimeSpan::fromSeconds(90000), false));
    EXPECT_FLOAT_EQ(screen->clock, -1.0f);

    screen->SetData({}, 3720);  // an hour and two minutes
    EXPECT_EQ(endText(), "01:02:00");
    engine.runFor(1.0);
    EXPECT_EQ(endText(), "01:01:59");

    // Running a little past the last second must show the end text and put the clock back to -1.
    screen->SetData({}, 1);
    engine.runFor(1.1);
    EXPECT_EQ(endText(), GameManager::Translate("ERR_3201"));
    EXPECT_FLOAT_EQ(screen->clock, -1.0f);
}

TEST_F(ExchangeChristmasTest, TheCountdownRewritesItsTextOnlyOnANewSecond) {
    screen->SetData({}, 3720);
    // Two frames run first, so that one-time work after SetData isn't counted in the loop.
    engine.step(2);
    int allocatingFrames = 0;
    for (int frame = 0; frame < 600; ++frame) {  // twelve seconds at 50 frames a second
        // The scope lives for one frame, so its count covers the allocations of that frame alone.
        const testing_support::AllocationScope scope;
        engine.step();
        allocatingFrames += scope.count() > 0;
    }
    // Twelve seconds bring twelve new texts, and one more frame is allowed for where the seconds
    // fall. Formatting the text in each frame would give about 600.
    EXPECT_LE(allocatingFrames, 13);
    EXPECT_EQ(endText(), "01:01:48");
}

TEST_F(ExchangeChristmasTest, InsideARaidTheHelpAndTheHeroDetailStayClosed) {
    screen->SetData({offer("frag", 0, 5, "FRAT1", 10)}, 5000);
    // Everything else is as it would be at home, and the same OnTouchAdd opens the dialog once the
    // scene is HomeGame again below. The scene alone decides.
    CacheManager::enterScene(C_Enum::ScenceName::DarkRealm);
    screen->OnTouchAdd();
    EXPECT_FALSE(screen->DialogAddCandy->activeSelf());
    row("frag").ShowHeroInfo(entry("FRAT1", 1));
    EXPECT_EQ(manager->m_Hero, nullptr);
    EXPECT_FALSE(CacheManager::isEventXmas);

    CacheManager::enterScene(C_Enum::ScenceName::HomeGame);
    screen->OnTouchAdd();
    EXPECT_TRUE(screen->DialogAddCandy->activeSelf());
}

TEST_F(ExchangeChristmasTest, AFragmentRewardOpensItsHerosDetailInTheLibrary) {
    // A row on its own, outside the exchange panel, which is why the test destroys it itself at
    // the end.
    ItemExchangeChristmas& cell = *engine::GameObject::create<engine::RectTransform>("Row")
                                       ->addComponent<ItemExchangeChristmas>();
    cell.ShowHeroInfo(entry("FRA", 1));      // no hero id left
    cell.ShowHeroInfo(entry("FRAT999", 1));  // not in the configuration
    EXPECT_EQ(manager->m_Hero, nullptr);
    // Cutting "FRA" off "FRAT1" leaves T1, a configured hero. The two calls before it must leave
    // m_Hero null, or this one would prove nothing.
    cell.ShowHeroInfo(entry("FRAT1", 1));
    ASSERT_NE(manager->m_Hero, nullptr);
    EXPECT_EQ(manager->m_Hero->id, "T1");
    EXPECT_EQ(manager->status, C_Enum::status::library);
    EXPECT_TRUE(CacheManager::isEventXmas);
    // The flag is static and this fixture's TearDown doesn't reset it.
    CacheManager::isEventXmas = false;
    engine::DestroyImmediate(cell.gameObject());
}

TEST_F(ExchangeChristmasTest, ThePopupShowsTheEventsTimeLeftOnce) {
    // The entry has to be there before the popup is created, because the popup reads its text when
    // it is shown.
    CacheManager::dictEvent["christmas"] = 0;
    engine::Templates::add(PopupEventXmas::kTemplate, &PopupEventXmas::build);
    engine::GameObject* popup = engine::Instantiate(PopupEventXmas::kTemplate);
    ASSERT_NE(popup, nullptr);
    auto* shown = popup->getComponent<PopupEventXmas>();
    EXPECT_EQ(shown->txtTimeEnd->text(), GameManager::Translate("ERR_3201"));
    // Hiding and showing again is what makes the popup read the cache anew. The changed entry
    // alone isn't expected to reach the text.
    popup->setActive(false);
    CacheManager::dictEvent["christmas"] = 7200;
    popup->setActive(true);
    EXPECT_EQ(shown->txtTimeEnd->text(), C_Util::TextTime(TimeSpan::fromSeconds(7200), false));
    CacheManager::dictEvent.clear();
    engine::DestroyImmediate(popup);
}

}  // namespace
