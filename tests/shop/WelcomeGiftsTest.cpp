// The welcome-gift popup: its cards, the statuses, the claims (applied on the server's ok)
// and its clock text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EventFixture.h"
#include "data/TableFixture.h"
#include "platform/ui/Text.h"
#include "shell/UiBuild.h"
#include "shop/WelcomeGifts.h"
#include "shop/giftPrf.h"

namespace {

class WelcomeGiftsTest : public shop_test::EventFixture {
protected:
    void SetUp() override {
        EventFixture::SetUp();
        tables.write("event/grand_opening_check_in", R"({"listGift":[
            {"id":"MON1001","amount":100,"fx":false},{"id":"MON1000","amount":20,"fx":true},
            {"id":"MON1002","amount":30,"fx":false},{"id":"MON1001","amount":400,"fx":false},
            {"id":"MON1000","amount":50,"fx":false},{"id":"MON1002","amount":60,"fx":false},
            {"id":"MON1001","amount":1,"fx":true}]})");
        panel = ui_build::child(header->transform(), "WelcomeGift");
        panel->setActive(false);
        gifts = WelcomeGifts::build(*panel);
        panel->setActive(true);
    }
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
    EXPECT_EQ(cards[1]->dayText.get()->text(), "Day 2");
    EXPECT_TRUE(cards[1]->fx.get()->activeSelf());
    EXPECT_EQ(cards[6]->amountText.get()->text(), "");  // an amount of 1 is not shown
    EXPECT_EQ(sentOf("event", 64000), 1);
}

TEST_F(WelcomeGiftsTest, StatusesShowReceivedOpenTheNextOpeningAndLeaveTheRest) {
    statuses({2, 2, 3, 1, 1, 1, 1});
    const auto cards = gifts->cards();
    EXPECT_TRUE(cards[0]->receivedMark.get()->activeSelf());
    EXPECT_TRUE(cards[1]->receivedMark.get()->activeSelf());
    EXPECT_TRUE(cards[2]->highlight.get()->activeSelf());
    EXPECT_EQ(cards[3]->status, 1);
    EXPECT_EQ(cards[3]->timeText.get()->text().size(), 8u);  // HH:mm:ss
    for (int day = 4; day < 7; ++day) {
        EXPECT_EQ(cards[day]->status, 0);
        EXPECT_EQ(cards[day]->timeText.get()->text(), "");
    }
    EXPECT_TRUE(badges->isLit("btn_gift_login"));
}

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
    EXPECT_TRUE(gifts->cards()[2]->receivedMark.get()->activeSelf());
    EXPECT_FALSE(badges->isLit("btn_gift_login"));
}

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

TEST_F(WelcomeGiftsTest, AStatusListLongerThanTheCardsShowsTheCardsThatExist) {
    statuses({2, 2, 2, 2, 2, 2, 2, 3});
    EXPECT_TRUE(gifts->cards()[6]->receivedMark.get()->activeSelf());
    EXPECT_TRUE(log.contains("8 statuses for 7 days"));
}

TEST_F(WelcomeGiftsTest, TheClockShowsTheLargestUnitFollowedByABang) {
    gifts->setTxtTime(86400 + 3600 + 1);
    EXPECT_EQ(gifts->EventTime.get()->text(), "Ends in 1 days !");
    gifts->setTxtTime(59);
    EXPECT_EQ(gifts->EventTime.get()->text(), "Ends in 59 seconds !");
}

}  // namespace
