#pragma once
// Changes engine scenes for the start-up, login and home flows: shows the loading icon, lets
// the scene asset hook run, refuses a change to the scene already active, records in
// GameManager::scenesDic the scene each one was opened from, and loads the new scene
// asynchronously as the only scene. The completion steps capture only the caller's values, so
// they stay valid after the load has destroyed this component with its scene.
// The first scene and the reloads after a lost connection use the engine's loader directly.
// Main thread only.

#include <functional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Scene.h"

class ScenesManager : public engine::Behaviour {
public:
    using Action = std::function<void()>;

    /// The first changer created; a later one does not replace it while it lives.
    static ScenesManager* instance;

    /// Icon up (when the game manager exists), then the load of `next`; the icon is hidden
    /// when it has loaded, then `action` runs once. A change to the active scene is refused:
    /// logged, no callback, back map untouched, icon hidden again.
    void ChangeScene(const std::string& next, Action action = {});
    /// As ChangeScene, as a main-thread task that waits 100 ms first, and the loaded scene
    /// keeps the icon up: the callback or the new scene hides it.
    void ChangeSceneManaged(std::string next, Action action = {});
    /// Loads `nameScene` alone; on completion hides the loading overlay when `isHide`, then
    /// runs `action` once when set.
    void LoadSceneAsync(const std::string& nameScene, bool isHide, Action action);
    /// Loads the scene the active one was opened from ("HomeGame" when none is recorded),
    /// with the icon up until it has loaded. The back map is not changed.
    void LoadPreviousScene();

    /// Loads `name` beside the loaded scenes; then only its UI takes touches.
    static void LoadSceneAdditively(const std::string& name);
    /// Unloads the active scene; then only the UI of the scene active after it takes touches.
    static void UnloadCurrentScene();
    /// Enables the UI raycasters of `scene` and disables those of every other loaded scene.
    /// Persistent objects are in no loaded scene and keep theirs.
    static void SetSceneActive(engine::Scene scene);

    /// ChangeScene on `instance`; without one (a scene built without a changer) logs a
    /// warning and loads `next` directly, running `action` when it has loaded.
    static void changeSceneOrLoad(const std::string& next, Action action = {});

protected:
    void Awake() override;
    void OnDestroy() override;
};
