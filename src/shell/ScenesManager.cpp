#include "shell/ScenesManager.h"

#include <utility>
#include <vector>

#include "connection/AssetManager.h"
#include "connection/LoadingManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Tasks.h"
#include "platform/ui/GraphicRaycaster.h"
#include "shell/C_Enum.h"
#include "shell/GameManager.h"

ScenesManager* ScenesManager::instance = nullptr;

namespace {

using Action = ScenesManager::Action;

constexpr int kManagedChangeDelayMs = 100;

void showLoadingIcon() {
    if (GameManager::instance) GameManager::instance->showLoading(TypeLoading::LoadingIcon);
}

void hideLoading() {
    if (GameManager::instance) GameManager::instance->hideLoading();
}

void loadAlone(const std::string& name, bool isHide, Action action) {
    engine::AsyncOperation load = engine::SceneManager::loadSceneAsync(name);
    load.setAllowSceneActivation(true);
    load.onCompleted([isHide, action = std::move(action)] {
        if (isHide) hideLoading();
        if (action) action();
    });
}

// The completion step of the scene asset hook, shared by both kinds of change.
void afterAssetHook(const std::string& next, Action action, bool isHide) {
    const std::string current = engine::SceneManager::activeSceneName();
    if (next == current) {
        engine::log::info("Trung scenes");
        // Nothing loads, so nothing else would take the icon down before its 20 s timeout.
        hideLoading();
        return;
    }
    if (GameManager* manager = GameManager::instance) {
        manager->scenesDic[next] = current;
    } else {
        engine::log::warn("no game manager: where ", next, " was opened from is not kept");
    }
    engine::log::info(next, " / ", current);
    loadAlone(next, isHide, std::move(action));
}

// Parameters by value: a coroutine outlives its caller's arguments.
engine::Task changeSceneManaged(std::string next, Action action) {
    GameManager* manager = GameManager::instance;
    if (!manager) {
        engine::log::error("scene change to ", next, " dropped: no game manager");
        co_return;
    }
    manager->showLoading(TypeLoading::LoadingIcon);
    co_await engine::delay(kManagedChangeDelayMs);
    AssetManager::LoadSceneAssetBundle(
        next, [&next, &action] { afterAssetHook(next, std::move(action), false); });
}

bool isInLoadedScene(const engine::GameObject& object) {
    const engine::Scene scene = object.scene();
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i)
        if (engine::SceneManager::sceneAt(i) == scene) return true;
    return false;
}

}  // namespace

void ScenesManager::Awake() {
    if (!instance || instance->isDestroyFlagged()) instance = this;
}

void ScenesManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void ScenesManager::ChangeScene(const std::string& next, Action action) {
    showLoadingIcon();
    AssetManager::LoadSceneAssetBundle(
        next, [&next, &action] { afterAssetHook(next, std::move(action), true); });
}

void ScenesManager::ChangeSceneManaged(std::string next, Action action) {
    // Belongs to no object: the change goes on if this scene goes first, as a load would.
    engine::tasks().run(changeSceneManaged(std::move(next), std::move(action)), {});
}

void ScenesManager::LoadSceneAsync(const std::string& nameScene, bool isHide, Action action) {
    loadAlone(nameScene, isHide, std::move(action));
}

void ScenesManager::LoadPreviousScene() {
    const std::string current = engine::SceneManager::activeSceneName();
    engine::log::info("Back: ", current);
    showLoadingIcon();
    const std::string* recorded = nullptr;
    if (GameManager* manager = GameManager::instance) {
        if (const auto entry = manager->scenesDic.find(current); entry != manager->scenesDic.end())
            recorded = &entry->second;
    }
    std::string previous;
    if (recorded) {
        previous = *recorded;
    } else {
        engine::log::info(current, ": Parent - NULL");
        previous = C_Enum::nameOf(C_Enum::ScenceName::HomeGame);
    }
    loadAlone(previous, true, {});
}

void ScenesManager::LoadSceneAdditively(const std::string& name) {
    engine::SceneManager::loadSceneAsync(name, engine::LoadSceneMode::Additive).onCompleted([name] {
        SetSceneActive(engine::SceneManager::getSceneByName(name));
    });
}

void ScenesManager::UnloadCurrentScene() {
    engine::SceneManager::unloadSceneAsync(engine::SceneManager::activeSceneName()).onCompleted([] {
        SetSceneActive(engine::SceneManager::activeScene());
    });
}

void ScenesManager::SetSceneActive(engine::Scene scene) {
    std::vector<engine::GraphicRaycaster*> raycasters;
    engine::findObjectsOfType(raycasters, true);
    for (engine::GraphicRaycaster* raycaster : raycasters) {
        const engine::GameObject& object = *raycaster->gameObject();
        if (!isInLoadedScene(object)) continue;
        engine::log::info("raycaster ", object.name(),
                          " active: ", raycaster->isActiveAndEnabled());
        raycaster->setEnabled(object.scene() == scene);
    }
}

void ScenesManager::changeSceneOrLoad(const std::string& next, Action action) {
    if (instance) {
        instance->ChangeScene(next, std::move(action));
        return;
    }
    engine::log::warn("no scene changer in scene ", engine::SceneManager::activeSceneName(),
                      ": loading ", next, " directly");
    engine::SceneManager::loadScene(next).onCompleted([action = std::move(action)] {
        if (action) action();
    });
}
