#include "platform/sdk/Attribution.h"

#include "platform/core/Log.h"
#include "platform/net/ParamObject.h"
#include "platform/sdk/Delivery.h"
#include "platform/sdk/EventLog.h"

namespace engine::sdk {

void Attribution::init(const std::string& developerKey, const std::string& appId,
                       Receiver receiver) {
    receiver_ = std::move(receiver);
    initialised_ = !developerKey.empty();
    if (!initialised_) log::error("attribution: initialised without a developer key");
    ParamObject params;
    params.putText("appId", appId);
    params.putBool("debug", debug_);
    eventLog().record("attribution", "init", std::move(params));
}

void Attribution::start() {
    if (!initialised_) {
        log::error("attribution: start before a valid init");
        return;
    }
    started_ = true;
    ++startCount_;
    eventLog().record("attribution", "start");
}

namespace {

void deliverTo(bool started, const std::function<void(const Attribution::Data&)>& callback,
               Attribution::Data data) {
    if (!started || !callback) return;
    deliverLater([callback, data = std::move(data)] { callback(data); });
}

void deliverTo(bool started, const std::function<void(const std::string&)>& callback,
               std::string error) {
    if (!started || !callback) return;
    deliverLater([callback, error = std::move(error)] { callback(error); });
}

}  // namespace

void Attribution::deliverConversionData(Data data) {
    deliverTo(started_, receiver_.onConversionData, std::move(data));
}
void Attribution::deliverConversionFailure(std::string error) {
    deliverTo(started_, receiver_.onConversionDataFail, std::move(error));
}
void Attribution::deliverAppOpenAttribution(Data data) {
    deliverTo(started_, receiver_.onAppOpenAttribution, std::move(data));
}
void Attribution::deliverAppOpenFailure(std::string error) {
    deliverTo(started_, receiver_.onAppOpenAttributionFailure, std::move(error));
}

void Attribution::reset() {
    *this = Attribution{};
}

}  // namespace engine::sdk
