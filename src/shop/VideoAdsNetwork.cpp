/*
 * Wraps the SDK's rewarded-video service in a single lazily built object. Construction picks the
 * game id for the platform, installs a listener and starts the network. A finished video comes
 * back through that listener, is moved to the main thread, and ends in one of three callbacks the
 * caller has set beforehand.
 */
#include "shop/VideoAdsNetwork.h"

#include "connection/LoadingManager.h"
#include "connection/ServersManager.h"
#include "platform/config/BuildConfig.h"
#include "platform/core/Log.h"
#include "platform/sdk/Sdk.h"
#include "shell/GameManager.h"
#include "shop/AdsManager.h"
#include "shop/IAPManager.h"

namespace {

constexpr const char* kSettings = "sdk";

// An empty result means the platform has no game id; the constructor then stops before touching
// the SDK.
std::string gameIdFor(std::string_view platform) {
    if (platform == "Android") return engine::config::text(kSettings, "video_ads_game_id_android");
    if (platform == "IPhonePlayer")
        return engine::config::text(kSettings, "video_ads_game_id_iphone");
    return {};
}

// Hides the loading screen before the callback runs, so a loading screen opened by the callback
// stays up. An unset callback is skipped.
void finish(const VideoAdsNetwork::Callback& callback) {
    if (LoadingManager::Instance) LoadingManager::Instance->Hide();
    if (callback) callback();
}

}  // namespace

std::unique_ptr<VideoAdsNetwork>& VideoAdsNetwork::slot() {
    static std::unique_ptr<VideoAdsNetwork> instance;
    return instance;
}

VideoAdsNetwork& VideoAdsNetwork::Instance() {
    auto& instance = slot();
    if (!instance) instance = std::make_unique<VideoAdsNetwork>(IAPManager::kPlatformName);
    return *instance;
}

// Empties the holder only; the next Instance() call constructs a new wrapper and initializes the
// network again.
void VideoAdsNetwork::reset() {
    slot().reset();
}

VideoAdsNetwork::VideoAdsNetwork(std::string_view platform) {
    const std::string gameId = gameIdFor(platform);
    if (gameId.empty()) {
        if (GameManager::instance) GameManager::instance->showNoti("Platform not support", false);
        return;
    }
    engine::sdk::VideoAdNetwork::Listener listener;
    listener.onReady = [](const std::string& placement) {
        engine::log::info("video ads: ready ", placement);
    };
    listener.onError = [](const std::string& message) {
        engine::log::error("video ads: ", message);
    };
    listener.onStarted = [](const std::string& placement) {
        engine::log::info("video ads: started ", placement);
    };
    listener.onFinished = [](const std::string&, engine::sdk::VideoOutcome outcome) {
        // Captures just the outcome and looks the wrapper up when the task runs. Going through
        // slot() rather than Instance() means a result arriving after reset() is dropped instead
        // of creating a new wrapper.
        AdsManager::runOnMainThread([outcome] {
            auto& self = slot();
            if (!self) return;
            switch (outcome) {
                case engine::sdk::VideoOutcome::FailedToShow:
                    finish(self->EventOnFailed);
                    return;
                case engine::sdk::VideoOutcome::Skipped:
                    finish(self->EventOnSkipped);
                    return;
                case engine::sdk::VideoOutcome::Completed:
                    finish(self->EventOnFinished);
                    return;
            }
        });
    };
    engine::sdk::VideoAdNetwork& network = engine::sdk::services().videoAds;
    // The listener goes in before initialize, so events raised during start-up already reach it.
    network.setListener(std::move(listener));
    // The network's test mode is for test builds only.
    network.initialize(
        gameId, ServersManager::isTest && engine::config::flag(kSettings, "video_ads_test_mode"));
}

void VideoAdsNetwork::ShowRewardedVideo() {
    engine::log::info("video ads: showing ", myPlacementId);
    engine::sdk::services().videoAds.show(myPlacementId);
}
