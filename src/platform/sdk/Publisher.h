#pragma once
// The publisher's analytics and marketing SDK stand-in: configuration, terms acceptance,
// start, user id, purchases and rewarded-ad events, all reported to the event log. The access
// token and purchase signatures are checked for presence but never written.

#include <string>

namespace engine::sdk {

class Publisher {
public:
    void configure(const std::string& packageId, const std::string& accessToken);
    /// Reports the terms as accepted and starts the SDK (once per process).
    void acceptTermsAndStart();
    void setUserId(const std::string& userId);
    void recordPurchase(const std::string& productId, const std::string& transactionId,
                        const std::string& purchaseData, const std::string& signature);
    enum class AdStage { Requested, Began, Finished };
    void rewardedAd(AdStage stage, const std::string& partner);

    bool started() const { return started_; }
    int startCount() const { return startCount_; }
    const std::string& userId() const { return userId_; }
    void reset();

private:
    bool configured_ = false;
    bool started_ = false;
    int startCount_ = 0;
    std::string userId_;
};

}  // namespace engine::sdk
