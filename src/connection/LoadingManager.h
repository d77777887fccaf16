#pragma once
// The persistent loading overlays: the spinner a screen shows while it waits for the server,
// the background and black-screen overlays, and apart from them the no-network overlay of the
// connection policy. One loading overlay at a time: a second Show while one is up is refused
// and the first one's automatic hide stands. A shown overlay hides itself 20 s (game time)
// later. The no-network overlay is never hidden by Hide and never times out; without one from
// the scene it is a NoNetworkOverlay, which offers a reconnect and retries by itself. The overlay
// canvas takes the scene's main camera whenever it has none, so it draws after scene changes.
// Main thread only.

#include <cstdint>
#include <optional>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Routine.h"

namespace engine {
class Canvas;
}

enum class TypeLoading : std::int32_t {
    NONE = 0,
    BackGround = 1,
    BlackScreen = 2,
    LoadingIcon = 3,
    WithoutInternet = 4,
};

class LoadingManager : public engine::Behaviour {
public:
    static constexpr float kAutoHideSeconds = 20.0f;

    static LoadingManager* Instance;

    /// The canvas of this object, when it has one.
    engine::ObjRef<engine::Canvas> MainCanvas;

    /// The overlay objects, shown by activating them. Made inactive under this object when
    /// the scene gives none.
    engine::ObjRef<engine::GameObject> LoadingBG;
    engine::ObjRef<engine::GameObject> BlackScreen;
    engine::ObjRef<engine::GameObject> LoadingIcon;
    engine::ObjRef<engine::GameObject> WithoutInternet;

    void Show(TypeLoading kind);
    void Hide();
    void ShowWithoutInternet();
    void HideWithoutInternet();
    /// The no-network overlay is up (it then reconnects by itself, see NoNetworkOverlay).
    bool isWithoutInternetShown() const;

    /// Real time (µs) when the current overlay was shown / last hidden; none when idle.
    std::optional<std::int64_t> StartTimeLoading() const { return startTime_; }
    std::optional<std::int64_t> EndTimeLoading() const { return endTime_; }
    bool isLoading() const { return isLoading_; }
    TypeLoading typeLoaded() const { return typeLoaded_; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::ObjRef<engine::GameObject> overlayFor(TypeLoading kind) const;
    void hideLoadingOverlays();
    static engine::Routine TimeoutLoading(engine::ObjRef<LoadingManager> manager);

    std::optional<std::int64_t> startTime_;
    std::optional<std::int64_t> endTime_;
    bool isLoading_ = false;
    TypeLoading typeLoaded_ = TypeLoading::NONE;
    engine::RoutineHandle handleTimeout;
};
