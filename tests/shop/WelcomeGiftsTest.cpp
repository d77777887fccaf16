// The welcome-gift popup: its cards, the statuses, the claims (applied on the server's ok)
// and its clock text.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "EventFixture.h"
#include "data/TableFixture.h"
#include "platform/core/WallClock.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/UiBuild.h"
#include "shop/WelcomeGifts.h"
#include "shop/giftPrf.h"

namespace {

/// Whether two card backgrounds look the same: the same art and tint.
bool sameLook(const engine::Image& a, const engine::Image& b) {
    const engine::Color x = a.color(), y = b.color();
    return a.sprite() == b.sprite() && x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}

// Writes the gift table, builds the popup and delivers status lists as server answers. The first
// showing happens at the end of SetUp, so every test starts with seven cards and one status
// request already sent.
class WelcomeGiftsTest : public shop_test::EventFixture {
protected:
    void SetUp() override {
        EventFixture::SetUp();
        // One gift per day, in order. Day 2 and day 7 carry the special effect, and day 7's amount
        // of 1 is there for the case in which no amount is shown.
        tables.write("event/grand_opening_check_in", R"({"listGift":[
            {"id":"MON1001","amount":100,"fx":false},{"id":"MON1000","amount":20,"fx":true},
            {"id":"MON1002","amount":30,"fx":false},{"id":"MON1001","amount":400,"fx":false},
            {"id":"MON1000","amount":50,"fx":false},{"id":"MON1002","amount":60,"fx":false},
            {"id":"MON1001","amount":1,"fx":true}]})");
        panel = ui_build::child(header->transform(), "WelcomeGift");
        // The panel stays inactive while the popup is built, so switching it on afterwards is the
        // first showing, with the table already in place.
        panel->setActive(false);
        gifts = WelcomeGifts::build(*panel);
        panel->setActive(true);
    }
    void TearDown() override {
        // The clock override is global, so it is removed here; a later test would otherwise run at
        // the fixed time.
        engine::WallClock::clearOverride();
        EventFixture::TearDown();
    }
    // Entry 0 belongs to day 1. Status 3 is open to claim, 2 is received and 1 is not open yet.
    // The list may be shorter or longer than the seven cards.
    void statuses(std::vector<std::int32_t> list) {
        engine::ParamObject made = answer(64000);
        made.putIntArray("list", std::move(list));
        reply(made);
    }
    testing_support::TableFixture tables;
    engine::GameObject* panel = nullptr;
    WelcomeGifts* gifts = nullptr;
};

TEST_F(WelcomeGiftsTest, TheFirstShowingMakesOneCardPerDayAndAsksForTheStatuses) {
    const auto cards = gifts->cards();
    ASSERT_EQ(cards.size(), 7u);
    EXPECT_EQ(cards[1]->day.get()->text(), "Day 2");
    EXPECT_TRUE(cards[1]->fxS.get()->activeSelf());
    EXPECT_EQ(cards[6]->txtAmount.get()->text(), "");  // an amount of 1 is not shown
    EXPECT_EQ(sentOf("event", 64000), 1);
}

// The same card is filled twice, so the second pass also proves that the amount text, hidden for
// 1, is switched on again for 2.
TEST_F(WelcomeGiftsTest, AnAmountShowsFromTwo) {
    giftPrf* card = gifts->cards()[2];
    M_ItemRes present;
    present.id = "MON1000";
    for (const auto& [amount, shown, text] : {std::tuple{1, false, ""}, std::tuple{2, true, "2"}}) {
        present.amount = amount;
        card->setGiftData(present, 3);
        EXPECT_EQ(card->txtAmount.get()->gameObject()->activeSelf(), shown) << amount;
        EXPECT_EQ(card->txtAmount.get()->text(), text) << amount;
    }
}

TEST_F(WelcomeGiftsTest, EachStatusHasItsLookAndTheClaimableEffectOnlyWhileOpen) {
    struct Case {
        std::int32_t status;
        bool claimable;  // fx and the highlight background
        bool received;   // the cover and the received icon
    };
    // Open, then received, not yet, open again: each look replaces the one before.
    const Case cases[] = {{3, true, false}, {2, false, true}, {1, false, false}, {3, true, false}};
    const auto cards = gifts->cards();
    cards[2]->setStatusData(3);
    // This is a live reference to day 3's background, not a copy. Day 3 must stay open during the
    // loop, which therefore changes days 1 and 2 alone.
    const engine::Image& openLook = *cards[2]->BG.get();
    for (giftPrf* card : {cards[0], cards[1]}) {  // a plain gift, then a special one
        for (const Case& c : cases) {
            SCOPED_TRACE("day " + std::to_string(card->pos) + " status " +
                         std::to_string(c.status));
            card->setStatusData(c.status);
            EXPECT_EQ(card->fx.get()->activeSelf(), c.claimable);
            EXPECT_EQ(sameLook(*card->BG.get(), openLook), c.claimable);
            EXPECT_EQ(card->hide.get()->activeSelf(), c.received);
            EXPECT_EQ(card->receivedIcon.get()->activeSelf(), c.received);
            EXPECT_EQ(card->fxS.get()->activeSelf(), card->pos == 2);  // only day 2 is special
        }
    }
}

// Day 3 is the first day not yet open, so it counts down to midnight UTC. From 23:59:30 there are
// 30 seconds left, and 20 after ten more.
TEST_F(WelcomeGiftsTest, HalfAMinuteBeforeMidnightTheNextDayCountsDownAndAsksOnceAtZero) {
    // One day in microseconds: 86,400 seconds times 1,000,000.
    constexpr std::int64_t kDay = 86'400'000'000;
    // The time has to be set before the statuses arrive, because the countdown starts from it.
    engine::WallClock::setOverride(20'000 * kDay + kDay - 30'000'000);  // 23:59:30 UTC
    statuses({2, 3, 1});
    const giftPrf* day3 = gifts->cards()[2];
    EXPECT_EQ(day3->time.get()->text(), "00:00:30");
    engine.runFor(10.0);
    EXPECT_EQ(day3->time.get()->text(), "00:00:20");
    EXPECT_EQ(sentOf("event", 64000), 1);  // the first showing's only
    // 35 seconds have now passed, five more than were left. The text stops at zero, and the one
    // new request brings the total to 2. The last five seconds must add none.
    engine.runFor(25.0);
    EXPECT_EQ(day3->time.get()->text(), "00:00:00");
    EXPECT_EQ(sentOf("event", 64000), 2);
    EXPECT_FALSE(day3->check);
    engine.runFor(5.0);
    EXPECT_EQ(sentOf("event", 64000), 2);
}

// Status 1 starts day 3's countdown, and opening the day must end it. The extra second gives a
// leftover tick the chance to write a time again.
TEST_F(WelcomeGiftsTest, ANewStatusEndsACountdownAndItsRequest) {
    statuses({2, 3, 1});
    giftPrf* day3 = gifts->cards()[2];
    day3->setStatusData(3);
    engine.runFor(1.0);
    EXPECT_EQ(day3->time.get()->text(), "");
    EXPECT_FALSE(day3->check);
}

// Of the days not yet open, the first one alone, day 4, takes status 1 and a countdown. Days 5 to
// 7 keep status 0 and no time, although the server sent 1 for them too. Day 3 is open, which
// lights the badge.
TEST_F(WelcomeGiftsTest, StatusesShowReceivedOpenTheNextOpeningAndLeaveTheRest) {
    statuses({2, 2, 3, 1, 1, 1, 1});
    const auto cards = gifts->cards();
    EXPECT_TRUE(cards[0]->receivedIcon.get()->activeSelf());
    EXPECT_TRUE(cards[1]->receivedIcon.get()->activeSelf());
    EXPECT_FALSE(sameLook(*cards[2]->BG.get(), *cards[3]->BG.get()));  // open, not yet
    EXPECT_EQ(cards[3]->status, 1);
    EXPECT_EQ(cards[3]->time.get()->text().size(), 8u);  // HH:mm:ss
    for (int day = 4; day < 7; ++day) {
        EXPECT_EQ(cards[day]->status, 0);
        EXPECT_EQ(cards[day]->time.get()->text(), "");
    }
    EXPECT_TRUE(badges->isLit("btn_gift_login"));
}

// The ok turns each 3 into 2, so {2, 3, 3, 1} becomes {2, 2, 2, 1}. The gifts of days 2 and 3
// share one popup, and the badge goes out because no open day is left.
TEST_F(WelcomeGiftsTest, ClaimAllWaitsForTheOkThenShowsOnePopupOfTheOpenDays) {
    statuses({2, 3, 3, 1});
    gifts->getAllGift();
    gifts->getAllGift();  // pending: not sent twice
    EXPECT_EQ(sentOf("event", 64002), 1);
    EXPECT_EQ(gifts->statusArr, (std::vector<std::int32_t>{2, 3, 3, 1}));
    EXPECT_TRUE(popups().empty());
    reply(answer(64002));
    EXPECT_EQ(gifts->statusArr, (std::vector<std::int32_t>{2, 2, 2, 1}));
    const auto open = popups();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(rewardIds(*open.front()), (std::vector<std::string>{"MON1000", "MON1002"}));
    EXPECT_TRUE(gifts->cards()[2]->receivedIcon.get()->activeSelf());
    EXPECT_FALSE(badges->isLit("btn_gift_login"));
}

// After the error the statuses, and with them the badge, stay as they were. In the second half no
// day is open, so the count of 1 is still the request from the first half.
TEST_F(WelcomeGiftsTest, AClaimAllErrorOnlyShowsTheToastAndWithNothingOpenNothingIsSent) {
    statuses({2, 3, 3, 1});
    gifts->getAllGift();
    reply(answer(64002, 2));
    EXPECT_EQ(gifts->statusArr, (std::vector<std::int32_t>{2, 3, 3, 1}));
    EXPECT_TRUE(popups().empty());
    EXPECT_EQ(toasts().size(), 1u);
    EXPECT_TRUE(badges->isLit("btn_gift_login"));

    statuses({2, 2, 1});
    gifts->getAllGift();
    EXPECT_EQ(sentOf("event", 64002), 1);
    EXPECT_FALSE(badges->isLit("btn_gift_login"));
}

// The position counts from 0, so day 2 sends 1. The card keeps status 3 until the ok arrives, and
// then the card and the status list change together.
TEST_F(WelcomeGiftsTest, ADayCardsClaimSendsItsPositionAndIsMarkedOnTheOk) {
    statuses({2, 3, 1});
    giftPrf* day2 = gifts->cards()[1];
    day2->onclick();
    EXPECT_NE(requests("event").back().find("position: 1"), std::string::npos);
    EXPECT_EQ(day2->status, 3);
    reply(answer(64001));
    EXPECT_EQ(day2->status, 2);
    EXPECT_EQ(gifts->statusArr, (std::vector<std::int32_t>{2, 2, 1}));
    ASSERT_EQ(popups().size(), 1u);
    EXPECT_FALSE(badges->isLit("btn_gift_login"));
}

// The eighth status has no card. It is left out with a log line, and the seventh card still gets
// its own.
TEST_F(WelcomeGiftsTest, AStatusListLongerThanTheCardsShowsTheCardsThatExist) {
    statuses({2, 2, 2, 2, 2, 2, 2, 3});
    EXPECT_TRUE(gifts->cards()[6]->receivedIcon.get()->activeSelf());
    EXPECT_TRUE(log.contains("8 statuses for 7 days"));
}

// 86400 + 3600 + 1 seconds are one day, one hour and one second, and the day alone is shown. The
// unit stays plural even for 1.
TEST_F(WelcomeGiftsTest, TheClockShowsTheLargestUnitFollowedByABang) {
    gifts->setTxtTime(86400 + 3600 + 1);
    EXPECT_EQ(gifts->EventTime.get()->text(), "Ends in 1 days !");
    gifts->setTxtTime(59);
    EXPECT_EQ(gifts->EventTime.get()->text(), "Ends in 59 seconds !");
}

}  // namespace
