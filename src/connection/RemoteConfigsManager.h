#pragma once
// The remote values the start-up needs: the proxy list "server_config", the newest app
// version "new_version" and the splash choice "flag_splash". The first successful fetch
// holds for the process; the ready flag isFetchComplte tells the start controller, which
// polls it each frame and lowers it when it starts its sequence. A failed fetch is retried
// with a growing delay (1, 2, 4 ... up to kMaxRetrySeconds), so the start never waits on a
// fetch that nobody repeats. One persistent instance; main thread only.

#include <cstdint>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/sdk/RemoteValues.h"

class RemoteConfigsManager : public engine::Behaviour {
public:
    static constexpr float kFirstRetrySeconds = 1.0f;
    static constexpr float kMaxRetrySeconds = 30.0f;

    static RemoteConfigsManager* instance;

    engine::sdk::RemoteValues::DependencyStatus dependencyStatus =
        engine::sdk::RemoteValues::DependencyStatus::UnavailableOther;
    std::string new_version;
    std::string jsonServers;
    /// -1 until received; 0 default splash, 1 the Christmas one.
    std::int32_t flag_splash = -1;
    bool isFetchComplte = false;

    /// Fetches when nothing is cached yet; otherwise raises the ready flag at once.
    void FetchRemoteConfiguration();
    /// One fetch from the service (never its local cache), then FetchComplete.
    void FetchDataAsync();
    void FetchComplete(engine::sdk::RemoteValues::FetchStatus status);
    /// Copies the service's values into the fields that are still empty.
    void ShowData();

    /// The delay before the next retry after `failures` failed fetches in a row (1 or more).
    static float retryDelaySeconds(int failures);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine retryAfter(float seconds);
    int failedFetches_ = 0;
    engine::RoutineHandle retry_;
};
