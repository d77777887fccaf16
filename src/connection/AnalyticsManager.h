#pragma once
// The one door to the analytics service, the attribution SDK and the publisher's SDK. A
// persistent component of the first scene: the first copy becomes Instance and configures
// and starts the publisher's SDK once per process; every copy runs the analytics dependency
// check and starts the attribution SDK (a later copy then destroys its own object). Ids and
// tokens are build settings (config/sdk.json), never logged. Main thread only.

#include <cstdint>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/sdk/Analytics.h"

class AnalyticsManager : public engine::Behaviour {
public:
    enum class LoginType : std::int32_t { Anonymous = 0, Google = 1, Facebook = 2, Apple = 3 };

    static AnalyticsManager* Instance;
    /// The partner the publisher's SDK is told for every rewarded ad.
    static constexpr const char* kRewardedPartner = "rewarded_video";

    /// The analytics service once its dependency check answered "available"; null until
    /// then, and for good after any other answer.
    engine::sdk::AnalyticsService* fireBaseApp = nullptr;
    engine::sdk::AnalyticsService* fireBaseAuth = nullptr;

    void InitOmvelSDK();
    void OnUserAcceptedTermsAndConditions();
    void CheckVersionGooglePlay();
    void InitFAppFlyers();

    /// A fresh login's account id becomes the publisher's user id.
    void OnUserIdAssgined(const std::string& userId);
    /// The signature is passed on, never logged.
    void RecordingPurchases(const std::string& productId, const std::string& transactionId,
                            const std::string& purchaseData, const std::string& signature);
    void RequestIncentivizedAd();
    void BeginIncentivizedAd();
    void FinishIncentivizedAd();

    /// Signs in to the analytics service; `Apple` does nothing, and so does any type before
    /// the dependency check has made the service available (logged). The token is never
    /// logged.
    void SignInOnFirebase(const std::string& token, LoginType type);
    void LinkAccountOnFirebase(const engine::sdk::AnalyticsService::Credential& credential);

    void LogEvents(const std::string& eventName);
    void LogEventsValue(const std::string& eventName, const std::string& parameter,
                        std::int64_t value);
    /// The standard screen view, level name = the current screen's name.
    void LogScreen();
    void LogTutComplete();

protected:
    void Awake() override;
    void OnDestroy() override;
};
