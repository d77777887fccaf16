// Package lists: one card per package on a few recycled cards, the refresh countdown (minute
// steps from an hour up, second steps below, a day or nothing left only written), the request
// at zero, the largest refresh of several, the VIP information rows, and a long answer's end.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/UiBuild.h"
#include "shop/IAP_ContentPacket.h"
#include "shop/IAP_InforVip.h"
#include "shop/IAP_PacketPrefabs.h"
#include "shop/IAP_Scenes.h"
#include "shop/StoreFixture.h"

namespace {

// The packages differ in their refresh time alone, so a changed countdown text can come from
// nothing else.
std::vector<M_IAPPackage> packagesWithRefresh(std::vector<int> refreshes) {
    std::vector<M_IAPPackage> packages;
    for (int refresh : refreshes) {
        M_IAPPackage made;
        made.id = "sky_daily_1";
        made.maxBuy = 1;
        made.refresh = refresh;
        packages.push_back(made);
    }
    return packages;
}

class IAP_ContentPacketTest : public shop_test::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        // A sub-tab's list as the store's template builds it, shown.
        store = engine::Instantiate("Other/Scenes/IAP", screens->transform())
                    ->getComponent<IAP_Scenes>();
        engine.step();
        store->onClickSkyMarket();
        list = store->panelOf(37)->getComponent<IAP_ContentPacket>();
        // The list has to be active, because a hidden one does not count down.
        list->gameObject()->setActive(true);
    }
    /// The package ids of the cards shown, in card order.
    std::vector<std::string> shownCards() const {
        std::vector<std::string> ids;
        for (engine::Transform* child : list->Content.get()->transform()->children())
            if (child->gameObject()->activeSelf())
                if (auto* card = child->gameObject()->getComponent<IAP_PacketPrefabs>())
                    ids.push_back(card->package.id);
        return ids;
    }
    // Counts inactive children too, unlike shownCards, and so tells cards that are kept for reuse
    // from cards that are shown.
    int cardsMade() const { return list->Content.get()->transform()->childCount(); }
    std::string refreshText() const { return list->RefreshText.get()->text(); }
    // Expected texts come from the list's own formatter, so the tests hold in whatever language is
    // loaded. The literal form is pinned once, for zero seconds.
    static std::string written(int seconds) {
        return IAP_ContentPacket::countdownText(IAP_ContentPacket::refreshLabel(),
                                                TimeSpan::fromSeconds(seconds));
    }
    /// Frames of a minute and a second of game time each: one countdown step a frame.
    static void frames(int count) {
        // The longest frame is a third of a second, and 183 times that is 61 seconds, just more
        // than a minute step. A step of one second also takes one frame, so a frame count equals a
        // step count in both phases. The scale is global and is set back afterwards.
        engine::Time::setTimeScale(183.0f);
        for (int i = 0; i < count; ++i) engine::Engine::frame(engine::Time::kMaximumDeltaMicros);
        engine::Time::setTimeScale(1.0f);
    }
    IAP_Scenes* store = nullptr;
    IAP_ContentPacket* list = nullptr;
};

TEST_F(IAP_ContentPacketTest, EachAnswerShowsOneCardPerPackageOnTheSameCards) {
    // Three packages and then two: the third card is hidden but not destroyed, so two are shown
    // while three exist.
    list->UpdateUI("tab37", packagesWithRefresh({0, 0, 0}));
    list->UpdateUI("tab37", packagesWithRefresh({0, 0}));
    engine.step();
    EXPECT_EQ(shownCards(), (std::vector<std::string>{"sky_daily_1", "sky_daily_1"}));
    EXPECT_EQ(cardsMade(), 3) << "the cards are kept for the next answer";
    EXPECT_EQ(list->id, "tab37");
}

TEST_F(IAP_ContentPacketTest, ALongAnswerKeepsAFewCardsAndItsEndShowsTheLastPackages) {
    std::vector<M_IAPPackage> packages;
    for (int i = 0; i < 200; ++i) {
        M_IAPPackage made;
        made.id = "p" + std::to_string(i);
        // The count repeats the number in the id, so a recycled card that kept an old count is
        // caught: p199 must show 199.
        made.maxBuy = i;
        packages.push_back(made);
    }
    list->UpdateUI("tab37", packages);
    engine.step();
    EXPECT_LE(cardsMade(), 8) << "only the cards in view are made";
    EXPECT_EQ(shownCards().front(), "p0");

    // Position 0 is the bottom end of the list. The next frame moves the few existing cards to the
    // last packages, so p0 disappears and the number of cards stays within the same limit.
    list->scroll.get()->setVerticalNormalizedPosition(0.0f);
    engine.step();
    EXPECT_LE(cardsMade(), 8);
    const std::vector<std::string> shown = shownCards();
    EXPECT_NE(std::find(shown.begin(), shown.end(), "p199"), shown.end());
    EXPECT_EQ(std::find(shown.begin(), shown.end(), "p0"), shown.end());
    for (engine::Transform* child : list->Content.get()->transform()->children()) {
        const auto* card = child->gameObject()->getComponent<IAP_PacketPrefabs>();
        // Cards waiting for reuse are skipped, since they may still hold an earlier package.
        if (!card || !child->gameObject()->activeSelf()) continue;
        EXPECT_EQ(card->txtPurchaseCount.get()->text(), card->package.id.substr(1))
            << "each card shows its own package's count";
    }
}

TEST_F(IAP_ContentPacketTest, ARefreshUnderADayCountsByMinutesThenBySecondsAndAsksAtZero) {
    // This is one second below a day, the largest value that still counts down. The first step
    // takes a minute: 86399 becomes 86339.
    list->UpdateUI("tab37", packagesWithRefresh({86399}));
    EXPECT_EQ(refreshText(), written(86399));
    frames(1);
    EXPECT_EQ(refreshText(), written(86339));
    // With the frame before, this makes 1380 minute steps, or 82800 seconds. 86399 less 82800 is
    // 3599, the first value below an hour, and from there the steps are seconds.
    frames(1379);
    EXPECT_EQ(refreshText(), written(3599));
    EXPECT_EQ(sent(30000, "tab37"), 0);
    // 3598 steps of one second take 3599 down to 1, still without a request.
    frames(3598);
    EXPECT_EQ(refreshText(), written(1));
    // One step uses up the last second; the other frame leaves room for the request and the end of
    // the countdown.
    frames(2);
    EXPECT_EQ(refreshText(), written(0));
    EXPECT_EQ(sent(30000, "tab37"), 1);
    EXPECT_FALSE(list->mecHandle.isRunning());
}

TEST_F(IAP_ContentPacketTest, ADayOrNothingLeftIsOnlyWritten) {
    // Both ends of the counting range: exactly a day is already too long to count, and zero has
    // nothing to count.
    for (const int refresh : {86400, 0}) {
        SCOPED_TRACE(refresh);
        list->UpdateUI("tab38", packagesWithRefresh({refresh}));
        EXPECT_EQ(refreshText(), written(refresh));
        EXPECT_FALSE(list->mecHandle.isRunning());
        frames(3);
        // A zero in the answer must not ask for the tab again, or an answer that keeps saying zero
        // would start an endless round of requests.
        EXPECT_EQ(sent(30000, "tab38"), 0);
    }
    EXPECT_EQ(written(0),
              "<align=right><#FEFEFE>" + IAP_ContentPacket::refreshLabel() + " <#C9FE46>0Seconds");
}

TEST_F(IAP_ContentPacketTest, TheLargestRefreshOfSeveralIsCounted) {
    // The largest value stands in the middle, so taking the first or the last package's refresh
    // would fail here.
    list->UpdateUI("tab36", packagesWithRefresh({120, 7200, 30}));
    EXPECT_EQ(refreshText(), written(7200));
}

TEST_F(IAP_ContentPacketTest, AnEmptyAnswerLeavesNoCardsAndNoCountdown) {
    list->UpdateUI("tab36", packagesWithRefresh({120}));
    // The marker shows that an empty answer writes no text at all, although it does stop the
    // countdown that the 120 seconds had started.
    list->RefreshText.get()->setText("kept");
    list->UpdateUI("tab36", {});
    engine.step();
    EXPECT_TRUE(shownCards().empty());
    EXPECT_FALSE(list->mecHandle.isRunning());
    EXPECT_EQ(refreshText(), "kept");
}

TEST_F(IAP_ContentPacketTest, AHiddenListStopsCountingAndKeepsItsText) {
    list->UpdateUI("tab39", packagesWithRefresh({120}));
    frames(1);
    const std::string left = refreshText();
    list->gameObject()->setActive(false);
    // Had the countdown gone on, 200 frames would have been enough to use up the two minutes and
    // send the request.
    frames(200);
    EXPECT_EQ(refreshText(), left);
    EXPECT_EQ(sent(30000, "tab39"), 0);
}

TEST_F(IAP_ContentPacketTest, AVipRowShowsItsNumberDescriptionAndBothValuesWithTheSuffix) {
    engine::GameObject* made = engine::Instantiate(iap_templates::kVipRow, screens->transform());
    auto* row = made->getComponent<IAP_InforVip>();
    // The four texts are the description's key, the two values and the suffix's key. The last is
    // translated and put behind both values, despite the "prefix" in its name.
    row->UpdateUI(2, {"vip_desc_1", "5", "10", "vip_prefix_1"});
    const std::string suffix = GameManager::Translate("vip_prefix_1");
    EXPECT_EQ(row->txtSTT.get()->text(), "2");
    EXPECT_EQ(row->txtDesc.get()->text(), GameManager::Translate("vip_desc_1"));
    EXPECT_EQ(row->txtVip1.get()->text(), "5" + suffix);
    EXPECT_EQ(row->txtVip2.get()->text(), "10" + suffix);
}

}  // namespace
