#pragma once
// The controller of the first scene, "StartScenes": the loading screen, the offline watch and
// the start-up sequence Init: version gate, server choice, one content path, hand-off to the
// login. Live builds run Init each time the remote values arrive (polled every frame), test
// builds once, 1000 ms after the scene starts. A step that fails shows the connection dialog
// whose OK reloads this scene, and a second Init while one runs is refused. Not persistent:
// every load of the scene makes a fresh controller. Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Routine.h"

namespace engine {
class Text;
class Image;
}  // namespace engine

class Script_StartScenes : public engine::Behaviour {
public:
    static constexpr float kOfflineNoticeSeconds = 10.0f;
    static Script_StartScenes* instance;
    /// The HTTP content mirror's sequence; it ends by loading the tables and starting the
    /// login itself. Empty while that path is not part of the build.
    static std::function<engine::Routine(Script_StartScenes&)> contentMirror;

    /// Base address of the content host; replaced by the chosen server's in live builds.
    std::string HOST;
    engine::ObjRef<engine::GameObject> splash_default;
    engine::ObjRef<engine::GameObject> splash_xmas;
    engine::ObjRef<engine::GameObject> NoticeDisconect;
    engine::ObjRef<engine::Text> txtDescription;
    engine::ObjRef<engine::Text> txtPercentage;
    engine::ObjRef<engine::Text> txtVersion;
    engine::ObjRef<engine::Image> LoadingBar;
    double timeNotConnect = 0;
    bool isDisconect = false;
    bool WaitRetryConnect = true;
    /// Content from asset packs (true) or the HTTP mirror (false).
    bool isTestPAD = true;

    void Init();
    void OnRetryConnect();
    void ShowSplashUI();
    void OnUpdateApp();
    void updateUI(double progress, double value, const std::string& description);
    void ResetUI();
    bool sequenceRunning() const { return sequence_.isRunning(); }

    /// A dotted version of two to four non-negative integers; nullopt otherwise.
    static std::optional<std::vector<std::int64_t>> parseVersion(std::string_view text);
    /// Part by part from the left; a missing part is lower than any present one.
    static bool olderThan(const std::vector<std::int64_t>& app,
                          const std::vector<std::int64_t>& newest);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine startRoutine();
    engine::Routine sequence();
    engine::Routine fakeLoading();
    /// False (with the update dialog or the failure dialog shown) when the start must stop.
    bool passVersionGate();
    void watchReachability();
    void setDescription(const std::string& text);
    void showPercent(const std::string& text, float fraction);
    engine::RoutineHandle sequence_;
};
