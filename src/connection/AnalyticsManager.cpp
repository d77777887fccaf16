#include "connection/AnalyticsManager.h"

#include "connection/ServersManager.h"
#include "data/CacheManager.h"
#include "platform/config/BuildConfig.h"
#include "platform/core/Log.h"
#include "platform/core/ObjRef.h"
#include "platform/core/PersistentSingleton.h"
#include "platform/sdk/Sdk.h"
#include "shell/C_Enum.h"

AnalyticsManager* AnalyticsManager::Instance = nullptr;

namespace {

constexpr const char* kSettings = "sdk";
using Analytics = engine::sdk::AnalyticsService;

void logSignIn(const Analytics::SignInResult& result, const char* what) {
    switch (result.outcome) {
        case Analytics::SignInOutcome::Cancelled:
            engine::log::error(what, " was cancelled");
            return;
        case Analytics::SignInOutcome::Failed:
            engine::log::error(what, " failed: ", result.error);
            return;
        case Analytics::SignInOutcome::Success:
            engine::log::info(what, " succeeded: ", result.displayName, " (", result.userId, ")");
            return;
    }
}

/// The attribution callbacks only report what arrived; they hold no component, so a copy
/// destroyed right after registering them leaves nothing dangling.
engine::sdk::Attribution::Receiver attributionReceiver() {
    const auto logData = [](const char* what, const engine::sdk::Attribution::Data& data) {
        engine::log::info("attribution ", what, ": ", data.size(), " values");
    };
    return {
        .onConversionData = [logData](const auto& data) { logData("conversion data", data); },
        .onConversionDataFail =
            [](const std::string& error) {
                engine::log::warn("attribution conversion data failed: ", error);
            },
        .onAppOpenAttribution = [logData](const auto& data) { logData("app open", data); },
        .onAppOpenAttributionFailure =
            [](const std::string& error) {
                engine::log::warn("attribution app open failed: ", error);
            },
    };
}

}  // namespace

void AnalyticsManager::Awake() {
    if (engine::claimPersistentInstance(Instance, *this)) InitOmvelSDK();
    CheckVersionGooglePlay();
    InitFAppFlyers();
}

void AnalyticsManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void AnalyticsManager::InitOmvelSDK() {
    engine::sdk::services().publisher.configure(
        engine::config::text(kSettings, "publisher_package_id"),
        engine::config::text(kSettings, "publisher_access_token"));
    OnUserAcceptedTermsAndConditions();
}

void AnalyticsManager::OnUserAcceptedTermsAndConditions() {
    engine::sdk::services().publisher.acceptTermsAndStart();
}

void AnalyticsManager::CheckVersionGooglePlay() {
    engine::ObjRef<AnalyticsManager> self(this);
    engine::sdk::services().analytics.checkDependencies([self](Analytics::DependencyStatus status) {
        if (status != Analytics::DependencyStatus::Available) {
            engine::log::error("analytics dependencies unavailable: status ",
                               static_cast<int>(status));
            return;
        }
        AnalyticsManager* manager = self.get();
        if (!manager) return;
        manager->fireBaseApp = &engine::sdk::services().analytics;
        manager->fireBaseAuth = &engine::sdk::services().analytics;
    });
}

void AnalyticsManager::InitFAppFlyers() {
    engine::sdk::Attribution& attribution = engine::sdk::services().attribution;
    attribution.setDebugLog(ServersManager::isTest);
    attribution.init(engine::config::text(kSettings, "attribution_dev_key"),
                     engine::config::text(kSettings, "attribution_app_id"), attributionReceiver());
    attribution.start();
}

void AnalyticsManager::OnUserIdAssgined(const std::string& userId) {
    engine::log::info("++++++++ OnUserIdAssgined: ", userId);
    engine::sdk::services().publisher.setUserId(userId);
}

void AnalyticsManager::RecordingPurchases(const std::string& productId,
                                          const std::string& transactionId,
                                          const std::string& purchaseData,
                                          const std::string& signature) {
    engine::sdk::services().publisher.recordPurchase(productId, transactionId, purchaseData,
                                                     signature);
}

void AnalyticsManager::RequestIncentivizedAd() {
    engine::sdk::services().publisher.rewardedAd(engine::sdk::Publisher::AdStage::Requested,
                                                 kRewardedPartner);
}

void AnalyticsManager::BeginIncentivizedAd() {
    engine::sdk::services().publisher.rewardedAd(engine::sdk::Publisher::AdStage::Began,
                                                 kRewardedPartner);
}

void AnalyticsManager::FinishIncentivizedAd() {
    engine::sdk::services().publisher.rewardedAd(engine::sdk::Publisher::AdStage::Finished,
                                                 kRewardedPartner);
}

void AnalyticsManager::SignInOnFirebase(const std::string& token, LoginType type) {
    engine::log::info("analytics sign-in, type ", static_cast<int>(type));
    Analytics::Credential credential;
    switch (type) {
        case LoginType::Anonymous:
            credential = {Analytics::Provider::Anonymous, {}};
            break;
        case LoginType::Google:
            credential = {Analytics::Provider::PhoneAccount, token};
            break;
        case LoginType::Facebook:
            credential = {Analytics::Provider::Social, token};
            break;
        default:
            return;
    }
    if (!fireBaseAuth) {
        engine::log::warn("analytics sign-in skipped: the service is not available");
        return;
    }
    fireBaseAuth->signIn(credential, [](const Analytics::SignInResult& result) {
        logSignIn(result, "analytics sign-in");
    });
}

void AnalyticsManager::LinkAccountOnFirebase(const Analytics::Credential& credential) {
    if (!fireBaseAuth) {
        engine::log::warn("analytics link skipped: the service is not available");
        return;
    }
    fireBaseAuth->linkCredential(credential, [](const Analytics::SignInResult& result) {
        logSignIn(result, "analytics account link");
    });
}

void AnalyticsManager::LogEvents(const std::string& eventName) {
    engine::sdk::services().analytics.logEvent(eventName);
}

void AnalyticsManager::LogEventsValue(const std::string& eventName, const std::string& parameter,
                                      std::int64_t value) {
    engine::sdk::services().analytics.logEvent(eventName, parameter, value);
}

void AnalyticsManager::LogScreen() {
    engine::sdk::services().analytics.logEvent(
        Analytics::kScreenViewEvent, Analytics::kLevelNameParam,
        std::string(C_Enum::nameOf(CacheManager::getCurrentScene())));
}

void AnalyticsManager::LogTutComplete() {
    engine::sdk::services().analytics.logEvent(Analytics::kTutorialCompleteEvent);
}
