#include "platform/sdk/RewardedVideo.h"

#include "platform/core/Log.h"
#include "platform/sdk/Delivery.h"

namespace engine::sdk {
namespace {

template <class T>
T takeNext(std::vector<T>& script, T fallback) {
    if (script.empty()) return fallback;
    T next = script.front();
    script.erase(script.begin());
    return next;
}

void post(const std::function<void()>& event) {
    if (event) deliverLater(event);
}

}  // namespace

void RewardedAdNetwork::initialize(const std::string& appId, std::function<void()> done) {
    appId_ = appId;
    initialised_ = !appId.empty();
    if (!initialised_) log::error("rewarded ads: initialised without an app id");
    if (done) deliverLater(std::move(done));
}

void RewardedAdNetwork::load(const std::string& unitId) {
    unitId_ = unitId;
    loaded_ = false;
    const bool succeeds = initialised_ && !unitId.empty() && takeNext(loads_, true);
    if (!succeeds) {
        if (events_.onFailedToLoad) {
            const std::string message = initialised_ ? "no fill" : "not initialised";
            deliverLater([callback = events_.onFailedToLoad, message] { callback(message); });
        }
        return;
    }
    loaded_ = true;
    post(events_.onLoaded);
}

void RewardedAdNetwork::show() {
    if (!loaded_) {
        log::warn("rewarded ads: show without a loaded video");
        return;
    }
    loaded_ = false;  // a video plays once
    const VideoOutcome outcome = takeNext(shows_, VideoOutcome::Completed);
    if (outcome == VideoOutcome::FailedToShow) {
        if (events_.onFailedToLoad) {
            deliverLater([callback = events_.onFailedToLoad] { callback("failed to show"); });
        }
        return;
    }
    post(events_.onOpening);
    post(events_.onStarted);
    if (outcome == VideoOutcome::Completed) post(events_.onCompleted);
    post(events_.onClosed);
}

void RewardedAdNetwork::reset() {
    *this = RewardedAdNetwork{};
}

void VideoAdNetwork::initialize(const std::string& gameId, bool testMode) {
    initialised_ = !gameId.empty();
    testMode_ = testMode;
    if (!initialised_) log::error("video ads: initialised without a game id");
}

void VideoAdNetwork::show(const std::string& placement) {
    if (!initialised_) {
        if (listener_.onError) {
            deliverLater([callback = listener_.onError] { callback("not initialised"); });
        }
        return;
    }
    const VideoOutcome outcome = takeNext(shows_, VideoOutcome::Completed);
    if (listener_.onStarted) {
        deliverLater([callback = listener_.onStarted, placement] { callback(placement); });
    }
    if (listener_.onFinished) {
        deliverLater([callback = listener_.onFinished, placement, outcome] {
            callback(placement, outcome);
        });
    }
}

void VideoAdNetwork::markReady(const std::string& placement) {
    if (initialised_ && listener_.onReady) {
        deliverLater([callback = listener_.onReady, placement] { callback(placement); });
    }
}

void VideoAdNetwork::reset() {
    *this = VideoAdNetwork{};
}

}  // namespace engine::sdk
