#include "platform/sdk/RewardedVideo.h"

#include "SdkTestSupport.h"

using namespace engine::sdk;

namespace {

class RewardedVideoTest : public sdk_test::SdkTest {
protected:
    std::vector<std::string> events;
    RewardedAdNetwork::Events recorder() {
        return {.onFailedToLoad =
                    [this](const std::string& m) { events.push_back("failedToLoad:" + m); },
                .onLoaded = [this] { events.push_back("loaded"); },
                .onOpening = [this] { events.push_back("opening"); },
                .onStarted = [this] { events.push_back("started"); },
                .onCompleted = [this] { events.push_back("completed"); },
                .onClosed = [this] { events.push_back("closed"); }};
    }
};

TEST_F(RewardedVideoTest, FirstNetworkEventOrderPerOutcome) {
    auto& ads = sdk().rewardedAds;
    ads.setEvents(recorder());
    ads.load("unit");  // not initialised
    ads.initialize("app-id");
    ads.scriptShows({VideoOutcome::Completed, VideoOutcome::Skipped, VideoOutcome::FailedToShow});
    ads.load("unit");
    ads.show();
    ads.show();  // played already: nothing
    ads.load("unit");
    ads.show();
    ads.load("unit");
    ads.show();
    drain();
    EXPECT_EQ(events, (std::vector<std::string>{"failedToLoad:not initialised", "loaded", "opening",
                                                "started", "completed", "closed", "loaded",
                                                "opening", "started", "closed", "loaded",
                                                "failedToLoad:failed to show"}));
}

TEST_F(RewardedVideoTest, FirstNetworkScriptedNoFill) {
    auto& ads = sdk().rewardedAds;
    ads.setEvents(recorder());
    ads.initialize("app-id");
    ads.scriptLoads({false});
    ads.load("unit");
    drain();
    EXPECT_FALSE(ads.isLoaded());
    EXPECT_EQ(events, std::vector<std::string>{"failedToLoad:no fill"});
}

TEST_F(RewardedVideoTest, SecondNetworkReportsStartAndOutcome) {
    auto& video = sdk().videoAds;
    video.setListener(
        {.onReady = [this](const std::string& p) { events.push_back("ready:" + p); },
         .onError = [this](const std::string& m) { events.push_back("error:" + m); },
         .onStarted = [this](const std::string& p) { events.push_back("started:" + p); },
         .onFinished =
             [this](const std::string& p, VideoOutcome o) {
                 events.push_back("finished:" + p + ":" + std::to_string(static_cast<int>(o)));
             }});
    video.show("rewardedVideo");
    video.initialize("game-id", true);
    video.markReady("rewardedVideo");
    video.scriptShows({VideoOutcome::Skipped});
    video.show("rewardedVideo");
    drain();
    EXPECT_TRUE(video.testMode());
    EXPECT_EQ(events,
              (std::vector<std::string>{"error:not initialised", "ready:rewardedVideo",
                                        "started:rewardedVideo", "finished:rewardedVideo:1"}));
}

}  // namespace
