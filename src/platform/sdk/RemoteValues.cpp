#include "platform/sdk/RemoteValues.h"

#include "platform/core/Log.h"
#include "platform/net/ParamObject.h"
#include "platform/sdk/Delivery.h"
#include "platform/storage/Files.h"

namespace engine::sdk {

void RemoteValues::setServerValues(std::map<std::string, std::string> values) {
    serverValues_ = std::move(values);
}

bool RemoteValues::loadServerValues(const std::string& jsonPath) {
    const auto text = files::readText(jsonPath);
    DATA_FAIL_IF(!text, false, "remote values: ", text.error);
    std::string error;
    const auto root = ParamObject::fromJson(*text.value, &error);
    DATA_FAIL_IF(!root, false, "remote values: ", jsonPath, ": ", error);
    std::map<std::string, std::string> values;
    for (const std::string_view key : root->keys()) {
        // A value written as a JSON object is served as its text, as the service would.
        if (const ParamObject* object = root->tryGetObject(key)) {
            values[std::string(key)] = object->toJson();
        } else if (const auto textValue = root->tryGetText(key)) {
            values[std::string(key)] = std::string(*textValue);
        } else {
            log::error("remote values: ", jsonPath, ": key ", key, " is neither text nor object");
        }
    }
    serverValues_ = std::move(values);
    return true;
}

void RemoteValues::checkDependencies(std::function<void(DependencyStatus)> done) {
    const DependencyStatus status = dependency_;
    deliverLater([done = std::move(done), status] { done(status); });
}

void RemoteValues::setDefaults(std::map<std::string, std::string> defaults) {
    defaults_ = std::move(defaults);
}

void RemoteValues::fetch(int /*cacheExpirySeconds*/, std::function<void(FetchStatus)> done) {
    ++fetchCount_;
    FetchStatus outcome = FetchStatus::Success;
    if (!scripted_.empty()) {
        outcome = scripted_.front();
        scripted_.erase(scripted_.begin());
    }
    lastStatus_ = outcome;
    if (outcome == FetchStatus::Success) {
        fetched_ = serverValues_;
        fetchedPending_ = true;
    }
    if (done) deliverLater([done = std::move(done), outcome] { done(outcome); });
}

bool RemoteValues::activate() {
    if (!fetchedPending_) return false;
    fetchedPending_ = false;
    const bool changed = active_ != fetched_;
    active_ = fetched_;
    return changed;
}

std::string RemoteValues::getString(const std::string& key) const {
    if (const auto it = active_.find(key); it != active_.end()) return it->second;
    if (const auto it = defaults_.find(key); it != defaults_.end()) return it->second;
    return {};
}

void RemoteValues::reset() {
    *this = RemoteValues{};
}

}  // namespace engine::sdk
