/*
 * Wraps the rewarded-video network: loads a video, plays it and passes the network's events on to
 * callbacks. The single instance is made on first use and subscribes once it has an app id.
 * ShowRewardVideo() loads and ShowAds() plays, so a load must have finished before a video can be
 * shown. Events are moved to the main thread, where they hide the spinner, update the remembered
 * error text and then run the callback or report to analytics.
 */
#include "shop/GoogleAdsMob.h"

#include "connection/AnalyticsManager.h"
#include "connection/LoadingManager.h"
#include "connection/ServersManager.h"
#include "modes/CampaignUI.h"
#include "platform/config/BuildConfig.h"
#include "platform/core/Log.h"
#include "platform/sdk/Sdk.h"
#include "shell/GameManager.h"
#include "shell/playerGUIPrf.h"
#include "shop/AdsManager.h"
#include "shop/IAPManager.h"

namespace {

constexpr const char* kSettings = "sdk";

void hideSpinner() {
    if (LoadingManager::Instance) LoadingManager::Instance->Hide();
}

// Takes a pointer to an analytics method and calls it on the current instance, or does nothing
// without one.
template <class Step>
void report(Step step) {
    if (AnalyticsManager* analytics = AnalyticsManager::Instance) (analytics->*step)();
}

/// Live builds use the system's app id; test builds and iPhone the network's test app id.
std::string appIdFor(std::string_view platform) {
    if (platform == "Android" && !ServersManager::isTest)
        return engine::config::text(kSettings, "ads_app_id");
    if (platform == "Android" || platform == "IPhonePlayer")
        return engine::config::text(kSettings, "ads_test_app_id");
    // Other platforms get an empty id, which the rest of the class reads as "no ads here".
    return {};
}

}  // namespace

std::unique_ptr<GoogleAdsMob>& GoogleAdsMob::slot() {
    // The holder outlives its content: reset() empties it, and the next Instance() builds and
    // subscribes a new wrapper.
    static std::unique_ptr<GoogleAdsMob> instance;
    return instance;
}

GoogleAdsMob& GoogleAdsMob::Instance() {
    auto& instance = slot();
    if (!instance) instance = std::make_unique<GoogleAdsMob>(IAPManager::kPlatformName);
    return *instance;
}

void GoogleAdsMob::reset() {
    slot().reset();
}

GoogleAdsMob::GoogleAdsMob(std::string_view platform)
    : RewardedVideo_ID(engine::config::text(kSettings, "ads_unit_id")),
      RewardedVideo_Test_ID(engine::config::text(kSettings, "ads_test_unit_id")) {
    APP_ID = appIdFor(platform);
    if (APP_ID.empty()) {
        engine::log::error("rewarded video: no app id for the platform ", platform);
        // Leaves the network neither initialised nor subscribed. The object stays usable: loads
        // then fail at once and ShowAds() shows its notice.
        return;
    }
    engine::sdk::RewardedAdNetwork& network = engine::sdk::services().rewardedAds;
    network.initialize(APP_ID);
    network.initialize(APP_ID, [] { engine::log::info("rewarded video: network initialised"); });
    subscribe();
}

void GoogleAdsMob::subscribe() {
    // The events reach this wrapper as long as it lives; a reset instance drops them.
    const auto on = [](void (GoogleAdsMob::*event)()) {
        return [event] {
            AdsManager::runOnMainThread([event] {
                if (auto& self = slot()) ((*self).*event)();
            });
        };
    };
    engine::sdk::RewardedAdNetwork::Events events;
    events.onFailedToLoad = [](const std::string& message) {
        // The message is copied into the task, because the reference may be gone by the time the
        // task runs.
        AdsManager::runOnMainThread([message] {
            if (auto& self = slot()) self->onFailedToLoad(message);
        });
    };
    events.onLoaded = on(&GoogleAdsMob::onLoaded);
    events.onOpening = on(&GoogleAdsMob::onOpening);
    events.onStarted = on(&GoogleAdsMob::onStarted);
    events.onCompleted = on(&GoogleAdsMob::onCompleted);
    events.onClosed = on(&GoogleAdsMob::onClosed);
    engine::sdk::services().rewardedAds.setEvents(std::move(events));
}

// Despite its name, this only starts loading the unit; ShowAds() plays it.
void GoogleAdsMob::ShowRewardVideo(const std::string& unitId) {
    engine::log::info("rewarded video: loading the unit ", unitId);
    engine::sdk::RewardedAdNetwork& network = engine::sdk::services().rewardedAds;
    if (APP_ID.empty() || unitId.empty()) {
        engine::log::error("rewarded video: the load of ", unitId, " failed");
        // Runs within this very call, so the failure callback must be set before a load is asked
        // for.
        if (EventOnFailed) EventOnFailed();
        return;
    }
    network.load(unitId);
}

void GoogleAdsMob::ShowAds() {
    // Shown before the check: when a video plays, the event handlers below hide the spinner;
    // otherwise it is hidden right here.
    if (LoadingManager::Instance) LoadingManager::Instance->Show(TypeLoading::LoadingIcon);
    engine::sdk::RewardedAdNetwork& network = engine::sdk::services().rewardedAds;
    if (!APP_ID.empty() && network.isLoaded()) {
        network.show();
        return;
    }
    hideSpinner();
    // An empty error text means that no load failure is on record, so the default wording is used.
    if (GameManager::instance)
        GameManager::instance->showNoti(mess_error.empty() ? kNotReadyDefault : mess_error, true);
    // The fast-reward popup's use button was disabled for the video.
    if (CampaignUI* campaign = CampaignUI::instance;
        campaign && campaign->gameObject()->activeInHierarchy())
        campaign->ResetButtonUse();
    if (playerGUIPrf* header = playerGUIPrf::instance;
        header && header->gameObject()->activeInHierarchy())
        header->ResetButtonUse();
}

void GoogleAdsMob::onFailedToLoad(const std::string& message) {
    hideSpinner();
    engine::log::error("rewarded video: failed to load: ", message);
    // Kept until a later event clears it, so that a tap on a video that failed to load gets the
    // failure wording.
    mess_error = kNotReadyAfterFailure;
    if (EventOnFailed) EventOnFailed();
}

void GoogleAdsMob::onLoaded() {
    hideSpinner();
    mess_error.clear();
    report(&AnalyticsManager::RequestIncentivizedAd);
}

// Signals that a video has opened; a callback set here can prepare the next one while this one
// plays.
void GoogleAdsMob::onOpening() {
    hideSpinner();
    mess_error.clear();
    if (EventOnAdOpening) EventOnAdOpening();
}

void GoogleAdsMob::onStarted() {
    hideSpinner();
    mess_error.clear();
    if (EventOnAdStarted) EventOnAdStarted();
    report(&AnalyticsManager::BeginIncentivizedAd);
}

void GoogleAdsMob::onCompleted() {
    hideSpinner();
    mess_error.clear();
    // Finishing without a callback is only logged, and the analytics report is sent either way.
    if (EventOnFinished) {
        EventOnFinished();
    } else {
        engine::log::warn("rewarded video: finished with no reward callback set");
    }
    report(&AnalyticsManager::FinishIncentivizedAd);
}

void GoogleAdsMob::onClosed() {
    hideSpinner();
    mess_error.clear();
    // Runs on every close event without asking whether the video was completed, so the callback
    // must not undo a reward already claimed.
    if (EventOnSkipped) EventOnSkipped();
}
