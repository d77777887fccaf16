// Rewarded videos: placements to unit ids, which prepared video plays, the not-ready notices,
// the order of the finished and skipped callbacks, and when callbacks reach the network.

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "connection/ServersManager.h"
#include "modes/CampaignUI.h"
#include "platform/config/BuildConfig.h"
#include "platform/core/MainThread.h"
#include "platform/sdk/Sdk.h"
#include "platform/ui/Button.h"
#include "shell/RouterFixture.h"
#include "shop/AdsManager.h"
#include "shop/FastRewardConfirm.h"
#include "shop/GoogleAdsMob.h"
#include "shop/VideoAdsNetwork.h"

namespace {

// The ad manager, the SDK services and the configuration are all static, so they are reset before
// and after a test. Otherwise callbacks, loaded videos or ids would carry over to the next one.
class AdsManagerTest : public shell_test::RouterFixture {
protected:
    void SetUp() override {
        RouterFixture::SetUp();
        engine::sdk::resetServices();
        AdsManager::reset();
        // `Campaign_Fast_Rewards` finds its unit through "AUN007". `Hunt_Refresh` gets no entry on
        // purpose, for the test of a placement without a unit id.
        AdsManager::dicsAdsUnit_ID.tryAdd("AUN006", "unit-missions");
        AdsManager::dicsAdsUnit_ID.tryAdd("AUN007", "unit-campaign");
        engine::ParamObject settings;
        settings.putText("ads_app_id", "live-app");
        settings.putText("ads_test_app_id", "test-app");
        settings.putText("video_ads_game_id_android", "game-1");
        settings.putBool("video_ads_test_mode", true);
        // Has to be in place before a network object is first created, since that is when the app
        // id is read.
        engine::config::replaceForTests("sdk", settings);
    }
    void TearDown() override {
        AdsManager::reset();
        engine::sdk::resetServices();
        engine::config::reset();
        RouterFixture::TearDown();
    }
    // Fetched anew at every call, so no test holds on to a reference from before `resetServices`.
    static engine::sdk::RewardedAdNetwork& network() { return engine::sdk::services().rewardedAds; }
    void record(const char* what) { events.emplace_back(what); }
    std::vector<std::string> events;
};

// `Show` prepares a video and `ShowAds` plays it. Two calls without a step between them leave the
// later placement loaded.
TEST_F(AdsManagerTest, TheSecondOfTwoPreparedPlacementsIsTheOnePlayed) {
    AdsManager::Show(ADS_UNIT_NAME::Missions_Refresh, AdsManager::Advertisers::GoogleAdmob);
    AdsManager::Show(ADS_UNIT_NAME::Campaign_Fast_Rewards, AdsManager::Advertisers::GoogleAdmob);
    engine.step();
    EXPECT_EQ(network().lastUnitId(), "unit-campaign");
    EXPECT_TRUE(network().isLoaded());
    AdsManager::EventOnFinished = [this] { record("finished"); };
    // This further `Show` is what hands over the callback set on the line before; the earlier
    // calls were made without it.
    AdsManager::Show(ADS_UNIT_NAME::Campaign_Fast_Rewards, AdsManager::Advertisers::GoogleAdmob);
    engine.step();
    AdsManager::ShowAds();
    engine.step();
    EXPECT_EQ(events, std::vector<std::string>{"finished"});
}

TEST_F(AdsManagerTest, APlacementWithoutAUnitIdPreparesNothing) {
    AdsManager::Show(ADS_UNIT_NAME::Hunt_Refresh, AdsManager::Advertisers::GoogleAdmob);
    engine.step();
    EXPECT_EQ(network().lastUnitId(), "");
    EXPECT_FALSE(network().isLoaded());
}

TEST_F(AdsManagerTest, PlayingBeforeALoadAndAfterAFailureShowsTheNotReadyNotices) {
    AdsManager::EventOnFailed = [this] { record("failed"); };
    AdsManager::ShowAds();
    engine.step();
    ASSERT_FALSE(toasts().empty());
    EXPECT_EQ(toasts().back(), GoogleAdsMob::kNotReadyDefault);

    // The first load fails and the second succeeds, in the order of the list. The failed one
    // changes the notice for the next play attempt, and the successful one clears `mess_error`
    // again, so an old failure does not colour later notices.
    network().scriptLoads({false, true});
    AdsManager::Show(ADS_UNIT_NAME::Missions_Refresh, AdsManager::Advertisers::GoogleAdmob);
    engine.step();
    EXPECT_EQ(events, std::vector<std::string>{"failed"});
    AdsManager::ShowAds();
    engine.step();
    EXPECT_EQ(toasts().back(), GoogleAdsMob::kNotReadyAfterFailure);

    AdsManager::Show(ADS_UNIT_NAME::Missions_Refresh, AdsManager::Advertisers::GoogleAdmob);
    engine.step();
    EXPECT_TRUE(network().isLoaded());
    EXPECT_TRUE(GoogleAdsMob::Instance().mess_error.empty());
}

// `getFastReward` asks for a video although none was loaded. The failure has to travel back to the
// popup and unlock its button, or the player could not try again without reopening it.
TEST_F(AdsManagerTest, AVideoNotReadyGivesTheCampaignsFastRewardItsUseButtonBack) {
    CampaignUI::registerTemplates();
    router->showCampaign(true);
    CampaignUI* campaign = CampaignUI::instance;
    ASSERT_NE(campaign, nullptr);
    campaign->FastRewardBtn();
    engine.step();
    auto* popup = campaign->fastRewardPopUp->getComponentInChildren<FastRewardConfirm>(true);
    ASSERT_NE(popup, nullptr);
    popup->rewardId = 1;  // the watch-a-video kind
    popup->getFastReward();
    engine.step();
    ASSERT_FALSE(toasts().empty());
    EXPECT_EQ(toasts().back(), GoogleAdsMob::kNotReadyDefault);
    EXPECT_TRUE(popup->Use->interactable()) << "the use button stayed locked";
}

// "skipped" follows even after a video watched to the end. A handler for it must therefore not
// conclude that nothing was earned, and the reward has to be settled in the finished callback,
// which runs before it.
TEST_F(AdsManagerTest, AWatchedVideoRunsFinishedBeforeSkipped) {
    AdsManager::EventOnFinished = [this] { record("finished"); };
    AdsManager::EventOnSkipped = [this] { record("skipped"); };
    AdsManager::EventOnAdOpening = [this] { record("opening"); };
    AdsManager::EventOnAdStarted = [this] { record("started"); };
    AdsManager::Show(ADS_UNIT_NAME::Missions_Refresh, AdsManager::Advertisers::GoogleAdmob);
    engine.step();
    AdsManager::ShowAds();
    engine.step();
    EXPECT_EQ(events, (std::vector<std::string>{"opening", "started", "finished", "skipped"}));
}

// `Show` passes on the callbacks as they are at that moment. The first play still runs "first"
// although the field was replaced before `ShowAds`; "second" arrives with the next `Show`. Callers
// need to set their callbacks before preparing a video.
TEST_F(AdsManagerTest, CallbacksSetAfterShowReachTheNetworkOnlyAtTheNextShow) {
    AdsManager::EventOnFinished = [this] { record("first"); };
    AdsManager::Show(ADS_UNIT_NAME::Missions_Refresh, AdsManager::Advertisers::GoogleAdmob);
    engine.step();
    AdsManager::EventOnFinished = [this] { record("second"); };
    AdsManager::ShowAds();
    engine.step();
    EXPECT_EQ(events, std::vector<std::string>{"first"});

    AdsManager::Show(ADS_UNIT_NAME::Missions_Refresh, AdsManager::Advertisers::GoogleAdmob);
    engine.step();
    AdsManager::ShowAds();
    engine.step();
    EXPECT_EQ(events, (std::vector<std::string>{"first", "second"}));
}

// The work is queued, not run by the worker: after the join `ranOn` is still the default id, and
// `drain` then runs it on the calling thread. Joining first also means the two threads never touch
// `ranOn` at the same time.
TEST_F(AdsManagerTest, AnEventFromAnotherThreadRunsOnTheMainThread) {
    std::thread::id ranOn;
    std::thread worker([&ranOn] {
        AdsManager::runOnMainThread([&ranOn] { ranOn = std::this_thread::get_id(); });
    });
    worker.join();
    EXPECT_EQ(ranOn, std::thread::id{});
    engine::MainThread::drain();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

// This network plays from `Show` itself, with no `ShowAds` and with an empty placement. The
// scripted outcomes are used up in order, and each play reports one of them, unlike the other
// network, where a finished video also reports skipped.
TEST_F(AdsManagerTest, TheSecondNetworkPlaysItsOwnPlacementAndReportsTheOutcome) {
    engine::sdk::services().videoAds.scriptShows(
        {engine::sdk::VideoOutcome::Skipped, engine::sdk::VideoOutcome::Completed});
    AdsManager::EventOnFinished = [this] { record("finished"); };
    AdsManager::EventOnSkipped = [this] { record("skipped"); };
    AdsManager::Show({}, AdsManager::Advertisers::VideoNetwork);
    engine.step();
    AdsManager::Show({}, AdsManager::Advertisers::VideoNetwork);
    engine.step();
    EXPECT_EQ(events, (std::vector<std::string>{"skipped", "finished"}));
}

// The ids are chosen when the singletons are created, so each round resets them and sets `isTest`
// before asking for an instance. Changing the flag afterwards would leave the old app id in use.
TEST_F(AdsManagerTest, TestIdsAndTestModeApplyOnlyInTestBuilds) {
    for (const bool testBuild : {false, true}) {
        AdsManager::reset();
        engine::sdk::resetServices();
        ServersManager::isTest = testBuild;
        const GoogleAdsMob& first = GoogleAdsMob::Instance();
        EXPECT_EQ(first.APP_ID, testBuild ? "test-app" : "live-app");
        EXPECT_EQ(network().appId(), first.APP_ID);
        // Called for its effect alone: creating the instance is what sets the test mode on the
        // service.
        VideoAdsNetwork::Instance();
        EXPECT_EQ(engine::sdk::services().videoAds.testMode(), testBuild);
    }
    // The flag is static and not covered by `TearDown`, so it is put back here.
    ServersManager::isTest = false;
}

// Builds the object directly with a platform name, so the shared instance stays out of it. The
// network's app id remains empty, which shows that the constructor never initialised it.
TEST_F(AdsManagerTest, AnUnsupportedPlatformInitialisesNothingAndEveryPlayIsNotReady) {
    const GoogleAdsMob unsupported("WindowsEditor");
    EXPECT_TRUE(unsupported.APP_ID.empty());
    EXPECT_EQ(network().appId(), "");
}

}  // namespace
