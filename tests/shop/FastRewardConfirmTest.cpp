// The fast-reward popup: the offer by kind, the reset countdown and the price check.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "data/CacheManager.h"
#include "platform/config/BuildConfig.h"
#include "platform/core/GameObject.h"
#include "platform/l10n/Localization.h"
#include "platform/media/MediaContent.h"
#include "platform/net/ParamObject.h"
#include "platform/sdk/Sdk.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "shell/TempNoti.h"
#include "shop/AdsManager.h"
#include "shop/FastRewardConfirm.h"
#include "shop/M_MoneyCache.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"
#include "support/ScopedTempFolder.h"

namespace {

// Feeds offers to the fast-reward popup and checks what it shows, refuses and claims. offer()
// builds the packet of kind, seconds to reset and count that setData takes. pressUse then either
// raises a toast for a short balance or sends a claim, which locks the button until
// handleFastReward stands in for the answer. The balance sits in the static CacheManager::Moneys
// under MON1001, and toasts are read as children of the game manager. A second fixture adds
// scripted reward videos and counts claims through the captured log.
engine::ParamObject offer(std::int32_t kind, std::int32_t seconds, std::int32_t count) {
    engine::ParamObject packet;
    packet.putInt("id", kind);
    packet.putInt("time", seconds);
    packet.putInt("count", count);
    return packet;
}

// The data and content folders, the terms and the money cache are all set before the popup is
// made, so it is built against the shipped content and a fresh data folder. These settings are
// shared by the whole process, so TearDown has to put them back.
class FastRewardConfirmTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        engine::storage::setDataFolder(dataFolder.path());
        previousContent = engine::media::contentFolder();
        engine::media::setContentFolder(std::filesystem::path(QUORLITH_SOURCE_DIR) / "content");
        manager = engine::GameObject::create("GameManager")->addComponent<GameManager>();
        GameManager::setLocalization(&terms);
        CacheManager::Moneys.Init();
        popup = made("FastRewardPopUp");
    }
    void TearDown() override {
        CacheManager::Moneys.Clear();
        GameManager::setLocalization(nullptr);
        engine::media::setContentFolder(previousContent);
        // The store is closed before the data folder setting is cleared, so it does not stay open
        // on a temporary folder.
        engine::PlayerPrefs::closeStore();
        engine::storage::setDataFolder({});
    }
    /// A host's popup, made as the header and the campaign map make theirs.
    static FastRewardConfirm* made(const char* name) {
        return FastRewardConfirm::build(*engine::GameObject::create<engine::RectTransform>(name));
    }
    /// The player presses the popup's use button.
    void pressUse() const { popup->Use->onClick().invoke(); }
    // Adds a new entry under the same id instead of changing the old one. The short-balance test
    // calls it with 49 and then 50 and relies on the later entry taking over.
    static void setGold(std::int32_t amount) {
        auto money = std::make_shared<M_MoneyCache>();
        money->id = "MON1001";
        money->amount = amount;
        CacheManager::Moneys.Add(money);
    }
    // Later children overwrite earlier ones, so the result is the last toast in sibling order, or
    // an empty text when there is none.
    std::string lastToast() const {
        std::string text;
        for (engine::Transform* child : manager->transform()->children())
            if (auto* toast = child->gameObject()->getComponent<TempNoti>())
                text = toast->tempNotiText;
        return text;
    }
    int toasts() const {
        int count = 0;
        for (engine::Transform* child : manager->transform()->children())
            count += child->gameObject()->getComponent<TempNoti>() != nullptr;
        return count;
    }

    testing_support::ScopedTempFolder dataFolder;
    engine::Localization terms{std::filesystem::path(QUORLITH_SOURCE_DIR) / "content" /
                               "Localization"};
    std::filesystem::path previousContent;
    GameManager* manager = nullptr;
    FastRewardConfirm* popup = nullptr;
};

TEST_F(FastRewardConfirmTest, TheOfferShowsItsKindWithItsPrice) {
    ASSERT_NE(popup->fastRewardConfig.find(2), nullptr);  // the shipped table prices kind 2
    const struct {
        std::int32_t kind;
        const char* prize;
        const char* cost;
        bool money;
        // Kinds 0 and 1 show the packet's count of 3 as the cost, while kind 2 ignores it and
        // shows the table's price of 50.
        bool ad;
    } cases[] = {{0, "FREE", "3", false, false},
                 {1, "Watch", "3", false, true},
                 {2, "USE", "50", true, false}};
    for (const auto& c : cases) {
        popup->setData(offer(c.kind, 100, 3));
        EXPECT_EQ(popup->prize->text(), c.prize) << c.kind;
        EXPECT_EQ(popup->cost->text(), c.cost) << c.kind;
        EXPECT_EQ(popup->moneyIcon->gameObject()->activeSelf(), c.money) << c.kind;
        EXPECT_EQ(popup->adIcon->activeSelf(), c.ad) << c.kind;
    }
}

TEST_F(FastRewardConfirmTest, AClaimUnlocksThePopupInUseThoughTheOtherHostMadeOneLater) {
    // Making a second popup moves the static instance to it, which would send the claim's answer
    // to the wrong popup unless opening the first one again takes the instance back.
    FastRewardConfirm* later = made("CampaignFastReward");
    EXPECT_EQ(FastRewardConfirm::instance, later);
    later->gameObject()->setActive(false);
    // Turned off first so that the next line is a real change to active.
    popup->gameObject()->setActive(false);
    popup->gameObject()->setActive(true);  // the first host's popup opened again
    popup->setData(offer(0, 100, 1));
    pressUse();
    EXPECT_FALSE(popup->Use->interactable());
    // Goes through the instance on purpose: unlocking popup's button proves that the instance
    // points at it again.
    FastRewardConfirm::instance->handleFastReward();  // the claim's answer
    EXPECT_TRUE(popup->Use->interactable());
}

TEST_F(FastRewardConfirmTest, TheResetCountdownRunsDownToZeroAndStops) {
    popup->setData(offer(0, 3, 1));
    EXPECT_EQ(popup->resetTime->text(), "00:00:03");
    // About 1.95 s remain, and the fraction is dropped, so the text reads 1 and not 2.
    engine.runFor(1.05);
    EXPECT_EQ(popup->resetTime->text(), "00:00:01");
    // Runs far past the end: the remaining time must stop at exactly 0 and not go negative.
    engine.runFor(5.0);
    EXPECT_EQ(popup->ts, 0.0);
    EXPECT_EQ(popup->resetTime->text(), "00:00:00");
}

TEST_F(FastRewardConfirmTest, AnHourLongResetCountsDownInClockDigits) {
    // 3725 s is 3600 + 120 + 5, which fills all three fields of the clock.
    popup->setData(offer(1, 3725, 1));
    EXPECT_EQ(popup->resetTime->text(), "01:02:05");
    engine.runFor(1.0);
    EXPECT_EQ(popup->resetTime->text(), "01:02:04");
}

TEST_F(FastRewardConfirmTest, OneShortOfThePriceShowsNotEnoughMoney) {
    for (const std::int32_t kind : {2, 3}) {
        // The price is read from the table, so the balance stays exactly one short even if the
        // shipped prices change.
        const std::int64_t price = popup->fastRewardConfig.find(kind)->amount;
        CacheManager::Moneys.Clear();
        CacheManager::Moneys.Init();
        setGold(static_cast<std::int32_t>(price - 1));
        popup->setData(offer(kind, 100, 0));
        pressUse();
        // A toast from kind 2 may still be there when kind 3 is tried, so the count is a lower
        // bound and lastToast() checks the wording.
        EXPECT_GE(toasts(), 1) << kind;
        EXPECT_EQ(lastToast(), "Not enough money.") << kind;
        EXPECT_TRUE(popup->Use->interactable()) << kind;
    }
}

TEST_F(FastRewardConfirmTest, TheShippedTablePricesEveryKindTheServerSends) {
    for (const std::int32_t kind : {0, 1, 2, 3})
        EXPECT_NE(popup->fastRewardConfig.find(kind), nullptr);
}

class FastRewardVideoTest : public FastRewardConfirmTest {
protected:
    void SetUp() override {
        FastRewardConfirmTest::SetUp();
        engine::sdk::resetServices();
        AdsManager::reset();
        // Registers an ad unit after the reset, for the video load in the test below.
        AdsManager::dicsAdsUnit_ID.tryAdd("AUN007", "unit-campaign");
        engine::ParamObject settings;
        settings.putText("ads_app_id", "live-app");
        engine::config::replaceForTests("sdk", settings);
    }
    void TearDown() override {
        AdsManager::reset();
        engine::sdk::resetServices();
        engine::config::reset();
        FastRewardConfirmTest::TearDown();
    }
    // Matches the whole log message of the claim request. The log is not emptied between cases, so
    // callers compare with an earlier count.
    int claimsSent() const {
        int count = 0;
        for (const auto& line : log.lines()) count += line.message == "adventure request: 26002";
        return count;
    }
    testing_support::ScopedLogCapture log;
};

TEST_F(FastRewardVideoTest, AWatchedVideoClaimsTwiceAndASkippedOneOnce) {
    // The use sends one claim whatever becomes of the video, and a video watched to the end adds a
    // second.
    const struct {
        engine::sdk::VideoOutcome outcome;
        int claims;
    } cases[] = {{engine::sdk::VideoOutcome::Completed, 2},
                 {engine::sdk::VideoOutcome::Skipped, 1},
                 {engine::sdk::VideoOutcome::FailedToShow, 1}};
    int before = 0;
    for (const auto& c : cases) {
        // The outcome is scripted before the button is pressed, because the press is what shows
        // the video.
        engine::sdk::services().rewardedAds.scriptShows({c.outcome});
        popup->setData(offer(1, 100, 1));
        popup->LoadRewardVideo();
        // The load needs an engine step to complete; pressing without a loaded video would not
        // exercise the scripted outcome.
        engine.step();
        ASSERT_TRUE(engine::sdk::services().rewardedAds.isLoaded());
        pressUse();
        engine.runFor(1.0);
        EXPECT_EQ(claimsSent() - before, c.claims) << static_cast<int>(c.outcome);
        EXPECT_TRUE(popup->Use->interactable()) << static_cast<int>(c.outcome);
        // The running totals are 2, 3 and 4, so the differences per case are 2, 1 and 1.
        before = claimsSent();
    }
}

TEST_F(FastRewardConfirmTest, AShortBalanceIsRefusedAndTheButtonStaysUsable) {
    popup->setData(offer(2, 100, 0));
    // One below the price of 50: the press is refused with a toast and no claim is pending, so the
    // button stays usable.
    setGold(49);
    pressUse();
    EXPECT_EQ(toasts(), 1);
    EXPECT_TRUE(popup->Use->interactable());

    // A balance equal to the price is enough. The toast count stays at 1, which is the earlier
    // refusal and no new one.
    setGold(50);
    pressUse();
    EXPECT_EQ(toasts(), 1);
    EXPECT_FALSE(popup->Use->interactable());  // until the claim's answer
    popup->handleFastReward();
    EXPECT_TRUE(popup->Use->interactable());
}

TEST_F(FastRewardConfirmTest, AKindTheTableDoesNotPriceIsClaimedWithoutACheck) {
    // No gold entry has been added, yet a free offer raises no toast and locks the button as a
    // claim does, so kind 0 does not depend on the balance.
    popup->setData(offer(0, 100, 1));
    pressUse();
    EXPECT_EQ(toasts(), 0);
    EXPECT_FALSE(popup->Use->interactable());
}

}  // namespace
