// The welcome-gift day card: its look per day state, the countdown to midnight UTC that asks
// for the day states again, and a claim that does not wait for the reply.
#include <gtest/gtest.h>

#include "battle/RewardConditions.h"
#include "heroes/HeroFixture.h"
#include "modes/events/giftPrf.h"
#include "platform/core/Templates.h"
#include "platform/core/WallClock.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/rewardPrf.h"

namespace {

using hero_fixture::HeroTest;

// Each test gets one card made from its template, and no reply is ever fed in, so what a card
// shows after a click comes from the click itself.
class GiftCardTest : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        engine::Templates::add(giftPrf::kTemplate, &giftPrf::build);
        engine::Templates::add("Prefabs/RewardPrf", &RewardConditions::build);
        engine::Templates::add("Prefabs/rewardPrf", &rewardPrf::build);
        card = engine::Instantiate(giftPrf::kTemplate)->getComponent<giftPrf>();
    }
    void TearDown() override {
        // The clock override and the updateStatus callback are static. The callback also refers to
        // a vector local to its test, so it must not outlive that test.
        engine::WallClock::clearOverride();
        giftPrf::updateStatus = nullptr;
        engine::DestroyImmediate(card->gameObject());
        HeroTest::TearDown();
    }
    static M_ItemRes present(std::int64_t amount) {
        M_ItemRes made;
        made.id = "MON1000";
        made.amount = amount;
        return made;
    }
    giftPrf* card = nullptr;
};

TEST_F(GiftCardTest, AnAmountShowsFromTwo) {
    // A single piece shows no number. The day is passed counting from 1 and shown unchanged.
    card->setGiftData(present(1), 3);
    EXPECT_FALSE(card->txtAmount->gameObject()->activeSelf());
    EXPECT_EQ(card->day->text(), "Day 3");
    card->setGiftData(present(2), 3);
    EXPECT_TRUE(card->txtAmount->gameObject()->activeSelf());
    EXPECT_EQ(card->txtAmount->text(), "2");
}

TEST_F(GiftCardTest, EachStateHasItsLook) {
    card->setStatusData(giftPrf::CAN_RECEIVE);
    EXPECT_TRUE(card->fx->activeSelf());
    EXPECT_FALSE(card->receivedIcon->activeSelf());
    EXPECT_EQ(card->BG->sprite(), card->highlight);
    card->setStatusData(giftPrf::RECEIVED);
    EXPECT_FALSE(card->fx->activeSelf());
    EXPECT_TRUE(card->hide->activeSelf());
    EXPECT_TRUE(card->receivedIcon->activeSelf());
    EXPECT_EQ(card->BG->sprite(), card->normal);
}

TEST_F(GiftCardTest, HalfAMinuteBeforeMidnightItCountsDownAndAsksOnceAtZero) {
    // A day in microseconds: 86,400 seconds times 1,000,000.
    constexpr std::int64_t kDay = 86'400'000'000;
    // Whole days since the epoch plus one day less 30 seconds. It is set before setTime, which
    // works out the time left from it.
    engine::WallClock::setOverride(20'000 * kDay + kDay - 30'000'000);  // 23:59:30 UTC
    card->setTime();
    EXPECT_EQ(card->time->text(), "00:00:30");
    engine.runFor(10.0);
    EXPECT_EQ(card->time->text(), "00:00:20");
    EXPECT_TRUE(sentWith(64000).empty());
    // Together with the first run this is 35 seconds, five past zero. A card that kept asking
    // after zero would send more than one request.
    engine.runFor(25.0);
    EXPECT_EQ(sentWith(64000).size(), 1u);
    EXPECT_FALSE(card->check);
}

TEST_F(GiftCardTest, AClaimIsShownAtOnceAndOnlyAClaimableDayClaims) {
    std::vector<int> marked;
    giftPrf::updateStatus = [&](std::int32_t day) { marked.push_back(day); };
    card->setGiftData(present(5), 3);
    // A day that can't be claimed yet ignores the click, so the single request found below belongs
    // to the second click.
    card->setStatusData(giftPrf::NOT_YET);
    card->onclick();
    EXPECT_TRUE(sentWith(64001).empty());
    card->setStatusData(giftPrf::CAN_RECEIVE);
    card->onclick();
    const auto sent = sentWith(64001);
    ASSERT_EQ(sent.size(), 1u);
    // The request counts days from 0 while the card and updateStatus count from 1: day 3 is sent
    // as position 2 and reported as 3.
    EXPECT_EQ(sent.front().getInt("position"), 2);
    EXPECT_EQ(card->status, giftPrf::RECEIVED);
    EXPECT_EQ(marked, std::vector<int>{3});
    std::vector<RewardConditions*> popups;
    engine::findObjectsOfType(popups);
    EXPECT_EQ(popups.size(), 1u);
}

}  // namespace
