// The event banners: their texts, places and slide-ins, the event list answer and the taps.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EventFixture.h"
#include "modes/events/GameEvent.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/net/ParamArray.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/UiBuild.h"
#include "shop/EventBannerPrf.h"
#include "shop/EventTimeText.h"

namespace {

// Sends event lists to the banner strip and reads back the banners it makes. Building the strip in
// SetUp sends the list request, which the fixture records; list() then plays the server's answer,
// and banners() returns what now stands under the strip's content. Slide-ins and countdowns move
// with engine time, so the tests advance it with runFor between checks.
class EventBannerTest : public shop_test::EventFixture {
protected:
    void SetUp() override {
        EventFixture::SetUp();
        // Built after the fixture's SetUp, so the recording door already sees the request this
        // sends and the banner template is registered before a list arrives.
        strip = GameEvent::build(*ui_build::child(header->transform(), "GameEvent"));
    }
    void list(const std::vector<std::pair<std::string, int>>& events) {
        engine::ParamObject made = answer(36000);
        engine::ParamArray entries;
        for (const auto& [id, seconds] : events) {
            engine::ParamObject entry;
            entry.putText("id", id);
            entry.putInt("time", seconds);
            entries.addObject(entry);
        }
        made.putArray("list", entries);
        reply(made);
    }
    std::vector<EventBannerPrf*> banners() const {
        std::vector<EventBannerPrf*> found;
        // Children come in sibling order, so an index in the result is the banner's place in the
        // strip.
        for (engine::Transform* t : strip->content.get()->children())
            if (auto* banner = t->gameObject()->getComponent<EventBannerPrf>())
                found.push_back(banner);
        return found;
    }
    static bool sliding(const EventBannerPrf& banner) {
        return banner.gameObject()->getComponent<engine::ClipPlayer>()->isPlaying(
            EventBannerPrf::kSlideIn);
    }
    GameEvent* strip = nullptr;
};

TEST_F(EventBannerTest, TheBannerTextNamesDaysAndTheLargestUnitOfTheRest) {
    const struct {
        int seconds;
        // 90001 s is one day and 3601 s; the rest is named by its largest unit alone, so the last
        // second is dropped. A rest of zero, as in 86400, adds nothing after the days.
        const char* text;
    } cases[] = {{86400 + 3600 + 1, "Ends in 1 days, 1 hours"},
                 {86400, "Ends in 1 days"},
                 {86400 + 61, "Ends in 1 days, 1 minutes"},
                 {7200, "Ends in 2 hours"},
                 {59, "Ends in 59 seconds"}};
    for (const auto& c : cases) EXPECT_EQ(event_time_text::banner(c.seconds), c.text) << c.seconds;
}

TEST_F(EventBannerTest, TwoEventsPutEvent2FirstAndSlideEvent1InLater) {
    EXPECT_EQ(sentOf("event", 36000), 1);
    list({{"event1", 100}, {"event2", 59}});
    auto shown = banners();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0]->eventId, "event2");
    EXPECT_EQ(shown[1]->eventId, "event1");
    EXPECT_TRUE(sliding(*shown[0]));
    EXPECT_FALSE(sliding(*shown[1]));
    EXPECT_EQ(shown[0]->EventTime.get()->text(), "Ends in 59 seconds");
    // The second banner waits for its turn: it is still at rest when the list arrives and is
    // playing 0.25 s later.
    engine.runFor(0.25);
    EXPECT_TRUE(sliding(*shown[1]));
}

TEST_F(EventBannerTest, ThreeEventsTakeTheirOwnPlacesAndTheListReplacesTheOldBanners) {
    list({{"christmas", 5}});
    EXPECT_TRUE(badges->isLit("events#christmas"));
    // The list order differs from the places expected below, so the places follow the ids and not
    // the answer's order. The old christmas banner and its badge must both go.
    list({{"event1", 30}, {"event2", 30}, {"event0", 30}});
    auto shown = banners();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0]->eventId, "event0");
    EXPECT_EQ(shown[1]->eventId, "event2");
    EXPECT_EQ(shown[2]->eventId, "event1");
    EXPECT_TRUE(sliding(*shown[0]));
    EXPECT_FALSE(sliding(*shown[1]));
    EXPECT_FALSE(badges->isLit("events#christmas"));
    // The slide-ins are staggered by place: the second has begun after 0.25 s and the third after
    // 0.5 s.
    engine.runFor(0.25);
    EXPECT_TRUE(sliding(*shown[1]));
    EXPECT_FALSE(sliding(*shown[2]));
    engine.runFor(0.25);
    EXPECT_TRUE(sliding(*shown[2]));
}

TEST_F(EventBannerTest, TheClockCountsDownAndStopsAtZeroAndAnUnsafeIdHasNoPicture) {
    list({{"../../x", 2}});
    EventBannerPrf* banner = banners().front();
    EXPECT_EQ(banner->EventTime.get()->text(), "Ends in 2 seconds");
    // Less than a second of the two is left, which already reads as 0.
    engine.runFor(1.1);
    EXPECT_EQ(banner->EventTime.get()->text(), "Ends in 0 seconds");
    // Running well past the end must not take the text below zero.
    engine.runFor(2);
    EXPECT_EQ(banner->EventTime.get()->text(), "Ends in 0 seconds");
    EXPECT_FALSE(banner->BannerImg.get()->hasSprite());
}

}  // namespace
