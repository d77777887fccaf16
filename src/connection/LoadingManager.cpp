#include "connection/LoadingManager.h"

#include "connection/NoNetworkOverlay.h"
#include "platform/core/Log.h"
#include "platform/core/PersistentSingleton.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/world/Camera.h"

LoadingManager* LoadingManager::Instance = nullptr;

namespace {

void setShown(const engine::ObjRef<engine::GameObject>& overlay, bool shown) {
    if (engine::GameObject* object = overlay.get()) object->setActive(shown);
}

engine::ObjRef<engine::GameObject> makeOverlay(engine::GameObject& parent, const char* name) {
    engine::GameObject* overlay = engine::GameObject::create(name);
    overlay->transform()->setParent(parent.transform());
    overlay->setActive(false);
    return overlay;
}

void ensureOverlay(engine::ObjRef<engine::GameObject>& overlay, engine::GameObject& parent,
                   const char* name) {
    if (!overlay.valid()) overlay = makeOverlay(parent, name);
}

}  // namespace

void LoadingManager::Awake() {
    MainCanvas = getComponent<engine::Canvas>();
    if (!engine::claimPersistentInstance(Instance, *this)) return;
    ensureOverlay(LoadingBG, *gameObject(), "LoadingBG");
    ensureOverlay(BlackScreen, *gameObject(), "BlackScreen");
    ensureOverlay(LoadingIcon, *gameObject(), "LoadingIcon");
    if (!WithoutInternet.valid())
        WithoutInternet = NoNetworkOverlay::create(gameObject()->transform())->gameObject();
}

void LoadingManager::Update() {
    engine::Canvas* canvas = MainCanvas.get();
    if (canvas && !canvas->worldCamera()) canvas->setWorldCamera(engine::Camera::main());
}

void LoadingManager::OnDestroy() {
    if (Instance != this) return;
    handleTimeout.kill();
    Instance = nullptr;
}

engine::ObjRef<engine::GameObject> LoadingManager::overlayFor(TypeLoading kind) const {
    switch (kind) {
        case TypeLoading::BackGround:
            return LoadingBG;
        case TypeLoading::BlackScreen:
            return BlackScreen;
        case TypeLoading::LoadingIcon:
            return LoadingIcon;
        default:
            return {};
    }
}

void LoadingManager::hideLoadingOverlays() {
    setShown(LoadingBG, false);
    setShown(BlackScreen, false);
    setShown(LoadingIcon, false);
}

void LoadingManager::Show(TypeLoading kind) {
    startTime_ = engine::Time::realtimeMicros();
    if (isLoading_) {
        engine::log::warn("loading overlay already shown; ", static_cast<int>(kind), " refused");
        return;
    }
    isLoading_ = true;
    switch (kind) {
        case TypeLoading::NONE:
            typeLoaded_ = TypeLoading::NONE;
            break;
        case TypeLoading::BackGround:
        case TypeLoading::BlackScreen:
        case TypeLoading::LoadingIcon:
            typeLoaded_ = kind;
            setShown(overlayFor(kind), true);
            break;
        default:
            typeLoaded_ = TypeLoading::NONE;
            isLoading_ = false;
            setShown(LoadingBG, false);
            setShown(BlackScreen, false);
            startTime_.reset();
            endTime_.reset();
            engine::log::warn("loading overlay of kind ", static_cast<int>(kind), " is not shown");
            // Left idle, it must not leave a timer behind that would hide the next overlay
            // before that overlay's own 20 s are up.
            return;
    }
    handleTimeout = engine::scheduler().start(TimeoutLoading(this));
}

void LoadingManager::Hide() {
    endTime_ = engine::Time::realtimeMicros();
    switch (typeLoaded_) {
        case TypeLoading::NONE:
            break;
        case TypeLoading::BackGround:
        case TypeLoading::BlackScreen:
        case TypeLoading::LoadingIcon:
            setShown(overlayFor(typeLoaded_), false);
            break;
        default:
            hideLoadingOverlays();
            engine::log::warn("hiding every loading overlay after the no-network overlay");
            break;
    }
    if (startTime_)
        ENGINE_LOG_DEV("loading overlay was up ", (*endTime_ - *startTime_) / 1000, " ms");
    typeLoaded_ = TypeLoading::NONE;
    startTime_.reset();
    endTime_.reset();
    isLoading_ = false;
    handleTimeout.kill();
}

void LoadingManager::ShowWithoutInternet() {
    typeLoaded_ = TypeLoading::WithoutInternet;
    setShown(WithoutInternet, true);
}

bool LoadingManager::isWithoutInternetShown() const {
    const engine::GameObject* overlay = WithoutInternet.get();
    return overlay && overlay->activeSelf();
}

void LoadingManager::HideWithoutInternet() {
    typeLoaded_ = TypeLoading::WithoutInternet;
    setShown(WithoutInternet, false);
}

engine::Routine LoadingManager::TimeoutLoading(engine::ObjRef<LoadingManager> manager) {
    co_await engine::WaitForSeconds(kAutoHideSeconds);
    if (LoadingManager* self = manager.get()) self->Hide();
}
