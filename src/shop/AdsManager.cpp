/*
 * Routes a rewarded video request to one of two wrapper singletons. Show resolves the placement to
 * a unit id, copies the static callbacks into the chosen wrapper and then starts it. Callbacks
 * must therefore be set before Show; a later change reaches a wrapper through the next Show on it.
 * The unit id table is loaded while it is empty and then kept until reset.
 */
#include "shop/AdsManager.h"

#include <thread>

#include "data/JSonConvert.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "shop/GoogleAdsMob.h"
#include "shop/VideoAdsNetwork.h"

namespace {

// Libraries load on the main thread, so this is its id.
const std::thread::id kMainThread = std::this_thread::get_id();

}  // namespace

void AdsManager::Show(const std::string& placementId, Advertisers network) {
    if (dicsAdsUnit_ID.empty()) dicsAdsUnit_ID = JSonConvert::getAdsUnit_ID();
    std::string unitId;
    // An empty placement skips the lookup and passes on an empty unit id; a named one without an
    // entry returns before a wrapper is touched.
    if (!placementId.empty()) {
        const std::string* found = dicsAdsUnit_ID.find(placementId);
        if (!found) {
            engine::log::warn("rewarded video: no unit id for the placement ", placementId);
            return;
        }
        unitId = *found;
    }
    switch (network) {
        // This wrapper is given neither the unit id nor the opening and started callbacks.
        case Advertisers::VideoNetwork: {
            VideoAdsNetwork& wrapper = VideoAdsNetwork::Instance();
            wrapper.EventOnFailed = EventOnFailed;
            wrapper.EventOnFinished = EventOnFinished;
            wrapper.EventOnSkipped = EventOnSkipped;
            wrapper.ShowRewardedVideo();
            return;
        }
        case Advertisers::GoogleAdmob: {
            GoogleAdsMob& wrapper = GoogleAdsMob::Instance();
            wrapper.EventOnFailed = EventOnFailed;
            wrapper.EventOnFinished = EventOnFinished;
            wrapper.EventOnSkipped = EventOnSkipped;
            wrapper.EventOnAdOpening = EventOnAdOpening;
            wrapper.EventOnAdStarted = EventOnAdStarted;
            wrapper.ShowRewardVideo(unitId);
            return;
        }
    }
}

void AdsManager::ShowAds() {
    GoogleAdsMob::Instance().ShowAds();
}

// On the main thread the callback has finished when this returns; from another thread it may still
// be pending. An empty callback is dropped first, since calling an empty std::function throws.
void AdsManager::runOnMainThread(Callback callback) {
    if (!callback) return;
    if (std::this_thread::get_id() == kMainThread) {
        callback();
        return;
    }
    engine::log::warn("rewarded video: an event arrived off the main thread; moved there");
    engine::MainThread::post(std::move(callback));
}

void AdsManager::reset() {
    EventOnFinished = {};
    EventOnSkipped = {};
    EventOnFailed = {};
    EventOnAdOpening = {};
    EventOnAdStarted = {};
    dicsAdsUnit_ID = {};
    GoogleAdsMob::reset();
    VideoAdsNetwork::reset();
}
