#pragma once
// The first rewarded-video network's wrapper: loads a video for a unit id and plays it when
// loaded, running its own copies of the facade's callbacks on the network's events. Created
// on first use of Instance for the running platform; lives until the app ends (reset in
// tests). Main thread only; events raised elsewhere are moved to the main thread.

#include <functional>
#include <memory>
#include <string>

class GoogleAdsMob {
public:
    using Callback = std::function<void()>;

    static constexpr const char* kNotReadyDefault =
        "Ad is not yet ready. Please try again in about 5 seconds";
    static constexpr const char* kNotReadyAfterFailure = "Ad not ready yet. Please try again later";

    static GoogleAdsMob& Instance();
    /// Drops the instance; the next Instance creates a new one (tests).
    static void reset();

    Callback EventOnFinished;
    Callback EventOnSkipped;
    Callback EventOnFailed;
    Callback EventOnAdOpening;
    Callback EventOnAdStarted;

    /// The app id in use; empty on a platform the network does not serve.
    std::string APP_ID;
    /// The system's fixed unit id and the network's test unit id (settings; not used by the flow).
    std::string RewardedVideo_ID;
    std::string RewardedVideo_Test_ID;
    /// The notice shown when no video is ready; empty means kNotReadyDefault.
    std::string mess_error;

    /// Loads a video for the unit id; a load call that fails at once runs the failed callback.
    void ShowRewardVideo(const std::string& unitId);
    /// Plays the loaded video, or hides the spinner and shows the not-ready notice.
    void ShowAds();

    explicit GoogleAdsMob(std::string_view platform);

private:
    void subscribe();
    void onFailedToLoad(const std::string& message);
    void onLoaded();
    void onOpening();
    void onStarted();
    void onCompleted();
    void onClosed();

    static std::unique_ptr<GoogleAdsMob>& slot();
};
