/*
 * Fetches the remote values, repeats failed fetches after a delay and caches the results on the
 * one persistent instance. Awake claims the instance and starts the first fetch. FetchComplete
 * then either activates the values, raises isFetchComplte and copies them through ShowData, or
 * starts a waiting coroutine that leads back to FetchDataAsync. An empty jsonServers means
 * "nothing cached yet": it decides whether a request fetches and whether a finished wait still has
 * to.
 */
#include "connection/RemoteConfigsManager.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/ObjRef.h"
#include "platform/core/PersistentSingleton.h"
#include "platform/core/Routine.h"
#include "platform/sdk/Sdk.h"

RemoteConfigsManager* RemoteConfigsManager::instance = nullptr;

namespace {

using FetchStatus = engine::sdk::RemoteValues::FetchStatus;
using DependencyStatus = engine::sdk::RemoteValues::DependencyStatus;

engine::sdk::RemoteValues& service() {
    return engine::sdk::services().remoteValues;
}

}  // namespace

void RemoteConfigsManager::Awake() {
    if (!engine::claimPersistentInstance(instance, *this)) return;
    FetchRemoteConfiguration();
}

void RemoteConfigsManager::Start() {
    if (instance != this) return;
    service().checkDependencies(
        [self = engine::ObjRef<RemoteConfigsManager>(this)](DependencyStatus status) {
            // The object may be destroyed before the answer comes; the weak handle then gives
            // null.
            if (!self.get()) return;
            self->dependencyStatus = status;
            if (status == DependencyStatus::Available) {
                service().setDefaults({{"server_config", "nothing"}});
                engine::log::info("remote configuration ready");
            } else {
                engine::log::warn("remote configuration dependencies unavailable");
            }
        });
}

void RemoteConfigsManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void RemoteConfigsManager::FetchRemoteConfiguration() {
    if (!instance) return;
    if (instance->jsonServers.empty()) {
        instance->FetchDataAsync();
        return;
    }
    // The flag goes up before the fields are filled, but both happen in one call on the main
    // thread, so a controller polling between frames sees them together.
    instance->isFetchComplte = true;
    instance->ShowData();
}

void RemoteConfigsManager::FetchDataAsync() {
    if (retry_.isRunning()) return;  // a retry is already on its way
    service().fetch(0, [self = engine::ObjRef<RemoteConfigsManager>(this)](FetchStatus status) {
        if (self.get()) self->FetchComplete(status);
    });
}

void RemoteConfigsManager::FetchComplete(FetchStatus status) {
    switch (status) {
        case FetchStatus::Pending:
            return;
        case FetchStatus::Failure:
        case FetchStatus::Throttled: {
            ++failedFetches_;
            const float delay = retryDelaySeconds(failedFetches_);
            engine::log::warn("remote configuration fetch failed (",
                              status == FetchStatus::Throttled ? "throttled" : "error",
                              "); retrying in ", delay, " s");
            retry_ = StartCoroutine(retryAfter(delay));
            return;
        }
        case FetchStatus::Success:
            failedFetches_ = 0;
            // Activation comes before ShowData, which reads the values from the service.
            service().activate();
            isFetchComplte = true;
            engine::log::info("remote configuration fetched");
            ShowData();
            return;
    }
}

float RemoteConfigsManager::retryDelaySeconds(int failures) {
    // The first failure gives 0 doublings and 1 s, the fourth 3 doublings and 8 s; the sixth would
    // give 32 s and is cut to 30. The upper clamp keeps the power of two small however long the
    // failures go on.
    const int doublings = std::clamp(failures - 1, 0, 16);
    return std::min(kFirstRetrySeconds * std::ldexp(1.0f, doublings), kMaxRetrySeconds);
}

engine::Routine RemoteConfigsManager::retryAfter(float seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    // The handle is cleared first: while it counts as running, FetchDataAsync returns without
    // fetching, and the retry would end here.
    retry_ = {};
    if (instance && instance->jsonServers.empty()) instance->FetchDataAsync();
}

void RemoteConfigsManager::ShowData() {
    if (!instance) return;
    RemoteConfigsManager& cached = *instance;
    // A field that already holds text is kept, so later calls cannot replace the first values
    // received.
    if (cached.jsonServers.empty()) cached.jsonServers = service().getString("server_config");
    if (cached.new_version.empty()) cached.new_version = service().getString("new_version");
    // Only the exact texts "0" and "1" are accepted. Anything else leaves -1, and the next call
    // reads the value again.
    if (cached.flag_splash == -1) {
        const std::string splash = service().getString("flag_splash");
        if (splash == "0") cached.flag_splash = 0;
        if (splash == "1") cached.flag_splash = 1;
    }
}
