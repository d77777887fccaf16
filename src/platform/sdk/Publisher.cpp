#include "platform/sdk/Publisher.h"

#include "platform/core/Log.h"
#include "platform/net/ParamObject.h"
#include "platform/sdk/EventLog.h"

namespace engine::sdk {

void Publisher::configure(const std::string& packageId, const std::string& accessToken) {
    configured_ = !packageId.empty() && !accessToken.empty();
    if (!configured_) log::error("publisher sdk: configured without a package id or access token");
    ParamObject params;
    params.putText("packageId", packageId);
    eventLog().record("publisher", "configure", std::move(params));
}

void Publisher::acceptTermsAndStart() {
    if (!configured_) {
        log::error("publisher sdk: start before configure");
        return;
    }
    ++startCount_;
    if (started_) return;
    started_ = true;
    eventLog().record("publisher", "terms_accepted");
    eventLog().record("publisher", "start");
}

void Publisher::setUserId(const std::string& userId) {
    userId_ = userId;
    ParamObject params;
    params.putText("userId", userId);
    eventLog().record("publisher", "user_id", std::move(params));
}

void Publisher::recordPurchase(const std::string& productId, const std::string& transactionId,
                               const std::string& purchaseData, const std::string& signature) {
    DATA_FAIL_IF_VOID(productId.empty() || purchaseData.empty() || signature.empty(),
                      "publisher sdk: purchase of '", productId, "' without data or signature");
    ParamObject params;
    params.putText("productId", productId);
    params.putText("transactionId", transactionId);
    eventLog().record("publisher", "purchase", std::move(params));
}

void Publisher::rewardedAd(AdStage stage, const std::string& partner) {
    static constexpr const char* kNames[] = {"ad_requested", "ad_began", "ad_finished"};
    ParamObject params;
    params.putText("partner", partner);
    eventLog().record("publisher", kNames[static_cast<int>(stage)], std::move(params));
}

void Publisher::reset() {
    *this = Publisher{};
}

}  // namespace engine::sdk
