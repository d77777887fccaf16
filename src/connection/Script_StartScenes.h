#pragma once
// The controller of the first scene, "StartScenes": the loading screen, the offline watch and
// the start-up sequence Init: version gate, server choice, one content path, hand-off to the
// login. Live builds run Init each time the remote values arrive (polled every frame), test
// builds once, 1000 ms after the scene starts. A step that fails shows the connection dialog
// whose OK reloads this scene, and a second Init while one runs is refused. While files
// download, a one-second tick shows the speed and the time left from the bytes the content
// mirror reports. The offline notice offers retry and quit; the store's in-app update is
// started and installed when it announces one. Not persistent: every load of the scene makes
// a fresh controller. Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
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
    engine::ObjRef<engine::Text> txtWaitTime;   // optional
    engine::ObjRef<engine::Text> txtFileSize;   // optional
    engine::ObjRef<engine::Text> txtTotalSize;  // optional
    engine::ObjRef<engine::Text> txtPercentage;
    engine::ObjRef<engine::Text> txtSpeedNetwork;  // optional
    engine::ObjRef<engine::Text> txtVersion;
    engine::ObjRef<engine::Image> LoadingBar;
    /// Bytes the current download phase fetches and has received.
    double TotalSize = 0;
    double TotalSizeDown = 0;
    /// Bytes a second at the last tick.
    double SpeedNetwork = 0;
    /// Byte counts received since the last tick.
    std::vector<double> lstSizeDown;
    double timeNotConnect = 0;
    /// Seconds left, estimated at each tick.
    double WaitTime = 0;
    bool isDisconect = false;
    bool WaitRetryConnect = true;
    float timeDown = 0;
    static constexpr std::array<const char*, 9> SizeSuffixes = {"bytes", "KB", "MB", "GB", "TB",
                                                                "PB",    "EB", "ZB", "YB"};
    /// Content from asset packs (true) or the HTTP mirror (false).
    bool isTestPAD = true;

    void Init();
    void OnRetryConnect();
    void onQuitClick();
    void ShowSplashUI();
    void OnUpdateApp();
    /// The in-app update's notifications: start the update, then install it.
    void OnUpdateAvailable();
    void OnUpdateDownloaded();
    void updateUI(double progress, double value, const std::string& description);
    /// One file's download: status, file and total sizes, and the file's share as the
    /// percentage. -1 (any negative) is a value not given.
    void updateUI(const std::string& description, double fileDown, double fileSize,
                  double totalSize, double totalSizeDown);
    /// Clears the percentage and the size, time and speed texts.
    void ResetUI();
    /// A byte count in its unit of 1024s with exactly decimalPlaces decimals in the device's
    /// number culture: (1536, 2) -> "1.50 KB", (1023, 1) -> "1.0 KB", (0, 2) -> "0.00 bytes".
    /// A negative value is "-" and its size with one decimal. Asserts (and gives "") on
    /// negative decimalPlaces.
    static std::string SizeSuffix(std::int64_t value, int decimalPlaces = 1);
    bool sequenceRunning() const { return sequence_.isRunning(); }

    /// A dotted version of two to four non-negative integers; nullopt otherwise.
    static std::optional<std::vector<std::int64_t>> parseVersion(std::string_view text);
    /// Part by part from the left; a missing part is lower than any present one.
    static bool olderThan(const std::vector<std::int64_t>& app,
                          const std::vector<std::int64_t>& newest);

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine startRoutine();
    engine::Routine sequence();
    engine::Routine fakeLoading();
    /// False (with the update dialog or the failure dialog shown) when the start must stop.
    bool passVersionGate();
    void watchReachability();
    void showOfflineNotice();
    /// Once a second while bytes arrive: the speed and the time left.
    void tickDownloadSpeed();
    void setDescription(const std::string& text);
    void showPercent(const std::string& text, float fraction);
    engine::RoutineHandle sequence_;
    engine::Event<>::ListenerId updateAvailableListener_ = 0;
    engine::Event<>::ListenerId updateDownloadedListener_ = 0;
};
