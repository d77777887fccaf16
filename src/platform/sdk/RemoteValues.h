#pragma once
// Remote configuration stand-in: values come from a settings map (config/remote.json in a
// real run); the outcome of each fetch can be scripted so tests can exercise pending,
// throttled and failed fetches. Completions arrive on the main thread.

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine::sdk {

class RemoteValues {
public:
    enum class FetchStatus { Pending, Failure, Throttled, Success };
    enum class DependencyStatus { Available, UnavailableOther };

    /// Replaces the values the service would hold (what a fetch brings).
    void setServerValues(std::map<std::string, std::string> values);
    void setServerValue(const std::string& key, std::string value) {
        serverValues_[key] = std::move(value);
    }
    /// Loads the server values from a JSON object of texts; false (and logged) when unreadable.
    bool loadServerValues(const std::string& jsonPath);

    void checkDependencies(std::function<void(DependencyStatus)> done);
    void setDefaults(std::map<std::string, std::string> defaults);
    /// One fetch; `cacheExpirySeconds` 0 always asks the service. Reports the scripted outcome.
    void fetch(int cacheExpirySeconds, std::function<void(FetchStatus)> done);
    /// Makes the last successful fetch visible to getString. Returns whether anything changed.
    bool activate();
    /// The activated value, else the default, else empty text.
    std::string getString(const std::string& key) const;
    FetchStatus lastFetchStatus() const { return lastStatus_; }

    // Test control.
    void scriptNextFetches(std::vector<FetchStatus> outcomes) { scripted_ = std::move(outcomes); }
    void scriptDependencies(DependencyStatus status) { dependency_ = status; }
    int fetchCount() const { return fetchCount_; }
    void reset();

private:
    std::map<std::string, std::string> serverValues_;
    std::map<std::string, std::string> fetched_;
    std::map<std::string, std::string> active_;
    std::map<std::string, std::string> defaults_;
    std::vector<FetchStatus> scripted_;
    DependencyStatus dependency_ = DependencyStatus::Available;
    FetchStatus lastStatus_ = FetchStatus::Pending;
    bool fetchedPending_ = false;
    int fetchCount_ = 0;
};

}  // namespace engine::sdk
