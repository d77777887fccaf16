#pragma once
// Analytics service stand-in: dependency check, events and screen views (into the event
// log), and sign-in with local identities. Sign-in outcomes can be scripted; the tokens a
// sign-in carries are never logged.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine::sdk {

class AnalyticsService {
public:
    enum class DependencyStatus { Available, UnavailableOther };
    enum class Provider { Anonymous, PhoneAccount, Social };
    enum class SignInOutcome { Success, Cancelled, Failed };

    struct Credential {
        Provider provider = Provider::Anonymous;
        std::string token;  // identity or access token; never logged
    };
    struct SignInResult {
        SignInOutcome outcome = SignInOutcome::Failed;
        std::string userId;
        std::string displayName;
        std::string error;
    };

    // The service's standard names.
    static constexpr const char* kScreenViewEvent = "screen_view";
    static constexpr const char* kLevelNameParam = "level_name";
    static constexpr const char* kTutorialBeginEvent = "tutorial_begin";
    static constexpr const char* kTutorialCompleteEvent = "tutorial_complete";

    void checkDependencies(std::function<void(DependencyStatus)> done);
    bool ready() const { return ready_; }

    void logEvent(const std::string& name);
    void logEvent(const std::string& name, const std::string& parameter, std::int64_t value);
    void logEvent(const std::string& name, const std::string& parameter, const std::string& value);

    void signIn(const Credential& credential, std::function<void(SignInResult)> done);
    void linkCredential(const Credential& credential, std::function<void(SignInResult)> done);
    const std::string& signedInUserId() const { return userId_; }

    // Test control.
    void scriptDependencies(DependencyStatus status) { dependency_ = status; }
    void scriptNextSignIn(SignInOutcome outcome) { scripted_.push_back(outcome); }
    void reset();

private:
    SignInOutcome nextOutcome();

    DependencyStatus dependency_ = DependencyStatus::Available;
    bool ready_ = false;
    std::vector<SignInOutcome> scripted_;
    std::string userId_;
};

}  // namespace engine::sdk
