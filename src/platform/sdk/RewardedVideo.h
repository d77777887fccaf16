#pragma once
// The two rewarded-video networks, as local stand-ins whose outcomes are scripted.
// Events arrive on the main thread, in the order a real network sends them.

#include <functional>
#include <string>
#include <vector>

namespace engine::sdk {

/// How a scripted video ends when it is shown.
enum class VideoOutcome { Completed, Skipped, FailedToShow };

/// First network: initialise with an app id, load a video for a unit id, test whether it is
/// loaded, show it. Events: failed to load (message), loaded, opening, started, completed,
/// closed.
class RewardedAdNetwork {
public:
    struct Events {
        std::function<void(const std::string& message)> onFailedToLoad;
        std::function<void()> onLoaded;
        std::function<void()> onOpening;
        std::function<void()> onStarted;
        std::function<void()> onCompleted;
        std::function<void()> onClosed;
    };

    void initialize(const std::string& appId, std::function<void()> done = {});
    void setEvents(Events events) { events_ = std::move(events); }
    void load(const std::string& unitId);
    bool isLoaded() const { return loaded_; }
    void show();

    // Test control.
    void scriptLoads(std::vector<bool> succeed) { loads_ = std::move(succeed); }
    void scriptShows(std::vector<VideoOutcome> outcomes) { shows_ = std::move(outcomes); }
    const std::string& appId() const { return appId_; }
    const std::string& lastUnitId() const { return unitId_; }
    void reset();

private:
    Events events_;
    std::string appId_;
    std::string unitId_;
    std::vector<bool> loads_;
    std::vector<VideoOutcome> shows_;
    bool initialised_ = false;
    bool loaded_ = false;
};

/// Second network: a listener, initialisation with a game id and a test-mode flag, and show
/// for a placement. Events: ready (placement), error (message), started (placement),
/// finished (placement, outcome).
class VideoAdNetwork {
public:
    struct Listener {
        std::function<void(const std::string& placement)> onReady;
        std::function<void(const std::string& message)> onError;
        std::function<void(const std::string& placement)> onStarted;
        std::function<void(const std::string& placement, VideoOutcome outcome)> onFinished;
    };

    void setListener(Listener listener) { listener_ = std::move(listener); }
    void initialize(const std::string& gameId, bool testMode);
    void show(const std::string& placement);

    // Test control.
    void scriptShows(std::vector<VideoOutcome> outcomes) { shows_ = std::move(outcomes); }
    /// The network reports a placement as ready to show.
    void markReady(const std::string& placement);
    bool testMode() const { return testMode_; }
    void reset();

private:
    Listener listener_;
    std::vector<VideoOutcome> shows_;
    bool initialised_ = false;
    bool testMode_ = false;
};

}  // namespace engine::sdk
