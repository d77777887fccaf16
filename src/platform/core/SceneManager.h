#pragma once
// Scenes registered by name with a builder that makes their objects. Loads and unloads are
// requests applied at frame step 11, in the order made:
//   - a single load frees every object of the loaded scenes except the persistent ones, then
//     builds the new scene, which becomes the only loaded and the active scene;
//   - an additive load builds the scene beside the loaded ones; the active scene stays;
//   - a single request cancels every request made before it that has not been applied yet,
//     so of two single loads in one frame the later wins;
//   - an asynchronous load reaches progress 0.9 at the first step 11 and waits there while
//     its activation is not allowed, holding back the requests made after it; once allowed,
//     the next step 11 builds the scene (progress 1, done) and runs its completion callbacks.
// A builder's objects are all made before any of them wakes (Awake, OnEnable), as for
// templates; their Start runs in the next frame.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Scene.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

/// The caller's view of a load or unload request.
class AsyncOperation {
public:
    struct State;
    AsyncOperation() = default;
    explicit AsyncOperation(std::shared_ptr<State> state) : state_(std::move(state)) {}

    /// 0 when requested, 0.9 when waiting for activation, 1 when done.
    float progress() const;
    /// Applied (succeeded), or ended by cancellation or failure.
    bool isDone() const;
    bool succeeded() const;
    /// Superseded by a later single load before it was applied.
    bool cancelled() const;
    bool allowSceneActivation() const;
    void setAllowSceneActivation(bool allow);
    /// Called once on success, after the scene's objects woke; at once if already succeeded.
    /// Never called for a cancelled or failed request.
    void onCompleted(std::function<void()> callback);

private:
    std::shared_ptr<State> state_;  // shared with the pending request list
};

class SceneManager {
public:
    using Builder = std::function<void()>;

    /// Registers (or replaces) the builder for a scene name.
    static void registerScene(std::string name, Builder builder);
    static bool hasScene(std::string_view name);

    /// Requests a load with activation allowed. An unknown name logs an error and returns a
    /// failed (done) operation.
    static AsyncOperation loadScene(std::string_view name,
                                    LoadSceneMode mode = LoadSceneMode::Single);
    /// Requests a load; the caller may hold activation back with setAllowSceneActivation.
    static AsyncOperation loadSceneAsync(std::string_view name,
                                         LoadSceneMode mode = LoadSceneMode::Single);
    /// Requests the unload of the first loaded scene with this name. Unloading the last
    /// loaded scene is refused (logged, failed operation).
    static AsyncOperation unloadSceneAsync(std::string_view name);

    static Scene activeScene();
    static std::string activeSceneName();
    /// Refuses (returns false) a scene that is not loaded.
    static bool setActiveScene(Scene scene);
    static int sceneCount();
    /// The loaded scenes in load order; an invalid scene out of range.
    static Scene sceneAt(int index);
    /// The first loaded scene with this name, else an invalid scene.
    static Scene getSceneByName(std::string_view name);
};

}  // namespace engine
