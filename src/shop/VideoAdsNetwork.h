#pragma once
// The second rewarded-video network's wrapper: one fixed placement, played at once. Created
// on first use of Instance for the running platform; lives until the app ends (reset in
// tests). Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class VideoAdsNetwork {
public:
    using Callback = std::function<void()>;

    static VideoAdsNetwork& Instance();
    static void reset();

    std::string myPlacementId = "rewardedVideo";
    Callback EventOnFinished;
    Callback EventOnSkipped;
    Callback EventOnFailed;

    /// Plays the placement at once.
    void ShowRewardedVideo();

    explicit VideoAdsNetwork(std::string_view platform);

private:
    static std::unique_ptr<VideoAdsNetwork>& slot();
};
