#include "platform/sdk/Analytics.h"

#include "platform/crypto/Crypto.h"
#include "platform/net/ParamObject.h"
#include "platform/sdk/Delivery.h"
#include "platform/sdk/EventLog.h"

namespace engine::sdk {
namespace {

const char* providerName(AnalyticsService::Provider provider) {
    switch (provider) {
        case AnalyticsService::Provider::Anonymous:
            return "anonymous";
        case AnalyticsService::Provider::PhoneAccount:
            return "phone_account";
        case AnalyticsService::Provider::Social:
            return "social";
    }
    return "unknown";
}

// A stable local identity per credential, so the same token signs in as the same user.
std::string localUserId(const AnalyticsService::Credential& credential) {
    if (credential.provider == AnalyticsService::Provider::Anonymous) return crypto::randomUuid();
    return crypto::md5Hex(std::string(providerName(credential.provider)) + ":" + credential.token);
}

}  // namespace

void AnalyticsService::checkDependencies(std::function<void(DependencyStatus)> done) {
    const DependencyStatus status = dependency_;
    ready_ = status == DependencyStatus::Available;
    deliverLater([done = std::move(done), status] { done(status); });
}

void AnalyticsService::logEvent(const std::string& name) {
    eventLog().record("analytics", name);
}

void AnalyticsService::logEvent(const std::string& name, const std::string& parameter,
                                std::int64_t value) {
    ParamObject params;
    params.putLong(parameter, value);
    eventLog().record("analytics", name, std::move(params));
}

void AnalyticsService::logEvent(const std::string& name, const std::string& parameter,
                                const std::string& value) {
    ParamObject params;
    params.putText(parameter, value);
    eventLog().record("analytics", name, std::move(params));
}

AnalyticsService::SignInOutcome AnalyticsService::nextOutcome() {
    if (scripted_.empty()) return SignInOutcome::Success;
    const SignInOutcome outcome = scripted_.front();
    scripted_.erase(scripted_.begin());
    return outcome;
}

void AnalyticsService::signIn(const Credential& credential,
                              std::function<void(SignInResult)> done) {
    SignInResult result;
    result.outcome = ready_ ? nextOutcome() : SignInOutcome::Failed;
    if (!ready_) result.error = "the service is not ready";
    if (result.outcome == SignInOutcome::Success) {
        userId_ = localUserId(credential);
        result.userId = userId_;
        result.displayName = std::string("local ") + providerName(credential.provider) + " player";
    } else if (result.outcome == SignInOutcome::Failed && result.error.empty()) {
        result.error = "sign-in refused";
    }
    ParamObject params;
    params.putText("provider", providerName(credential.provider));
    eventLog().record("analytics", "sign_in", std::move(params));
    if (done) deliverLater([done = std::move(done), result] { done(result); });
}

void AnalyticsService::linkCredential(const Credential& credential,
                                      std::function<void(SignInResult)> done) {
    SignInResult result;
    result.outcome = userId_.empty() ? SignInOutcome::Failed : nextOutcome();
    result.userId = userId_;
    if (userId_.empty()) result.error = "no signed-in user";
    ParamObject params;
    params.putText("provider", providerName(credential.provider));
    eventLog().record("analytics", "link", std::move(params));
    if (done) deliverLater([done = std::move(done), result] { done(result); });
}

void AnalyticsService::reset() {
    *this = AnalyticsService{};
}

}  // namespace engine::sdk
