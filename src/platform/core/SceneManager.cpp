#include "platform/core/SceneManager.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "platform/core/Lifecycle.h"
#include "platform/core/Log.h"
#include "platform/core/Redraw.h"
#include "platform/core/SceneRuntime.h"

namespace engine {

struct AsyncOperation::State {
    enum class Kind { Load, Unload };
    Kind kind = Kind::Load;
    std::string name;
    LoadSceneMode mode = LoadSceneMode::Single;
    float progress = 0.0f;
    bool done = false;
    bool ok = false;
    bool cancelled = false;
    bool allow = true;
    std::vector<std::function<void()>> callbacks;
};

namespace {

using State = AsyncOperation::State;

struct SceneRecord {
    std::string name;
    bool loaded = false;
};

struct SceneState {
    std::vector<std::pair<std::string, SceneManager::Builder>> registered;
    std::vector<SceneRecord>
        records;              // by handle - 1; handles are never reused, also across resets
    std::vector<int> loaded;  // load order; the persistent scene is not listed
    int active = 0;
    int persistent = 0;
    int building = 0;
    std::vector<std::shared_ptr<State>> pending;
    std::vector<std::shared_ptr<State>> work;
};

int newScene(SceneState& s, std::string name) {
    s.records.push_back({std::move(name), true});
    return static_cast<int>(s.records.size());
}

// One empty active scene and the persistent one, as at start-up.
void startFresh(SceneState& s) {
    s.persistent = newScene(s, "DontDestroyOnLoad");
    s.active = newScene(s, "Untitled");
    s.loaded.push_back(s.active);
}

SceneState& state() {
    static SceneState instance = [] {
        SceneState created;
        startFresh(created);
        return created;
    }();
    return instance;
}

void cancel(State& op) {
    op.cancelled = true;
    op.done = true;
    op.callbacks.clear();
}

const SceneRecord* record(int handle) {
    const SceneState& s = state();
    if (handle <= 0 || handle > static_cast<int>(s.records.size())) return nullptr;
    return &s.records[static_cast<std::size_t>(handle - 1)];
}

const SceneManager::Builder* builderFor(std::string_view name) {
    for (const auto& [registeredName, builder] : state().registered) {
        if (registeredName == name) return &builder;
    }
    return nullptr;
}

std::shared_ptr<State> failedOperation(State::Kind kind, std::string_view name) {
    auto op = std::make_shared<State>();
    op->kind = kind;
    op->name = name;
    op->done = true;
    return op;
}

void finish(State& op, bool ok) {
    op.done = true;
    op.ok = ok;
    if (!ok) {
        op.callbacks.clear();
        return;
    }
    op.progress = 1.0f;
    std::vector<std::function<void()>> callbacks;
    callbacks.swap(op.callbacks);
    for (auto& callback : callbacks) {
        try {
            callback();
        } catch (const std::exception& e) {
            log::error("exception in the completion of scene '", op.name, "': ", e.what());
        } catch (...) {
            log::error("unknown exception in the completion of scene '", op.name, "'");
        }
    }
}

void destroyScenes(const std::vector<int>& handles) {
    std::vector<ObjectId> roots;
    for (const Transform* root : Lifecycle::world().roots) {
        const int scene = root->gameObject()->scene().handle;
        if (std::find(handles.begin(), handles.end(), scene) != handles.end())
            roots.push_back(root->gameObject()->id());
    }
    for (ObjectId id : roots) {
        if (auto* object = static_cast<GameObject*>(Object::lookup(id)))
            Lifecycle::destroyNow(*object);
    }
    SceneState& s = state();
    for (int handle : handles) {
        s.records[static_cast<std::size_t>(handle - 1)].loaded = false;
        std::erase(s.loaded, handle);
    }
}

void applyLoad(State& op) {
    SceneState& s = state();
    const SceneManager::Builder* found = builderFor(op.name);
    if (!found) {
        log::error("scene '", op.name, "' is not registered");
        finish(op, false);
        return;
    }
    const SceneManager::Builder builder = *found;  // the builder may re-register scenes
    const std::vector<int> replaced =
        op.mode == LoadSceneMode::Single ? s.loaded : std::vector<int>{};
    const int handle = newScene(s, op.name);
    s.loaded.push_back(handle);
    redraw::mark();
    if (op.mode == LoadSceneMode::Single) s.active = handle;

    const int outerBuilding = s.building;
    s.building = handle;
    // The new scene exists first, so objects that teardown hooks create join it rather than
    // a scene that is going away.
    destroyScenes(replaced);
    bool built = true;
    {
        BuildScope scope;
        try {
            builder();
        } catch (const std::exception& e) {
            log::error("exception while building scene '", op.name, "': ", e.what());
            built = false;
        } catch (...) {
            log::error("unknown exception while building scene '", op.name, "'");
            built = false;
        }
        if (!built) scope.abandon();
    }
    s.building = outerBuilding;
    finish(op, built);
}

void applyUnload(State& op) {
    SceneState& s = state();
    const Scene scene = SceneManager::getSceneByName(op.name);
    if (!scene.isValid()) {
        log::error("cannot unload scene '", op.name, "': it is not loaded");
        finish(op, false);
        return;
    }
    if (s.loaded.size() == 1) {
        log::error("cannot unload scene '", op.name, "': it is the only loaded scene");
        finish(op, false);
        return;
    }
    if (s.active == scene.handle) {
        s.active = *std::find_if(s.loaded.begin(), s.loaded.end(),
                                 [&](int h) { return h != scene.handle; });
    }
    destroyScenes({scene.handle});  // after the switch, for the same reason as in applyLoad
    finish(op, true);
}

AsyncOperation request(State::Kind kind, std::string_view name, LoadSceneMode mode) {
    SceneState& s = state();
    auto op = std::make_shared<State>();
    op->kind = kind;
    op->name = name;
    op->mode = mode;
    if (kind == State::Kind::Load && mode == LoadSceneMode::Single) {
        // Also those held back in the step being applied, should a callback there ask.
        for (auto* list : {&s.work, &s.pending}) {
            for (const auto& earlier : *list) {
                if (earlier->done) continue;
                log::warn("scene request '", earlier->name, "' superseded by the load of '", name,
                          "'");
                cancel(*earlier);
            }
        }
        s.pending.clear();
    }
    s.pending.push_back(op);
    return AsyncOperation(op);
}

}  // namespace

float AsyncOperation::progress() const {
    return state_ ? state_->progress : 0.0f;
}
bool AsyncOperation::isDone() const {
    return !state_ || state_->done;
}
bool AsyncOperation::succeeded() const {
    return state_ && state_->ok;
}
bool AsyncOperation::cancelled() const {
    return state_ && state_->cancelled;
}
bool AsyncOperation::allowSceneActivation() const {
    return state_ && state_->allow;
}
void AsyncOperation::setAllowSceneActivation(bool allow) {
    if (state_) state_->allow = allow;
}

void AsyncOperation::onCompleted(std::function<void()> callback) {
    if (!state_ || !callback) return;
    if (state_->ok) {
        callback();
    } else if (!state_->done) {
        state_->callbacks.push_back(std::move(callback));
    }
}

void SceneManager::registerScene(std::string name, Builder builder) {
    auto& registered = state().registered;
    for (auto& [registeredName, existing] : registered) {
        if (registeredName == name) {
            existing = std::move(builder);
            return;
        }
    }
    registered.emplace_back(std::move(name), std::move(builder));
}

bool SceneManager::hasScene(std::string_view name) {
    return builderFor(name) != nullptr;
}

AsyncOperation SceneManager::loadScene(std::string_view name, LoadSceneMode mode) {
    return loadSceneAsync(name, mode);
}

AsyncOperation SceneManager::loadSceneAsync(std::string_view name, LoadSceneMode mode) {
    if (!hasScene(name)) {
        log::error("cannot load scene '", name, "': it is not registered");
        return AsyncOperation(failedOperation(State::Kind::Load, name));
    }
    return request(State::Kind::Load, name, mode);
}

AsyncOperation SceneManager::unloadSceneAsync(std::string_view name) {
    return request(State::Kind::Unload, name, LoadSceneMode::Additive);
}

Scene SceneManager::activeScene() {
    return Scene{state().active};
}

std::string SceneManager::activeSceneName() {
    return activeScene().name();
}

bool SceneManager::setActiveScene(Scene scene) {
    SceneState& s = state();
    if (std::find(s.loaded.begin(), s.loaded.end(), scene.handle) == s.loaded.end()) return false;
    s.active = scene.handle;
    return true;
}

int SceneManager::sceneCount() {
    return static_cast<int>(state().loaded.size());
}

Scene SceneManager::sceneAt(int index) {
    const auto& loaded = state().loaded;
    if (index < 0 || index >= static_cast<int>(loaded.size())) return {};
    return Scene{loaded[static_cast<std::size_t>(index)]};
}

Scene SceneManager::getSceneByName(std::string_view name) {
    for (int handle : state().loaded) {
        if (record(handle)->name == name) return Scene{handle};
    }
    return {};
}

bool Scene::isLoaded() const {
    const SceneRecord* found = record(handle);
    return found && found->loaded;
}

const std::string& Scene::name() const {
    static const std::string none;
    const SceneRecord* found = record(handle);
    return found ? found->name : none;
}

namespace scenes {

int handleForNewRoots() {
    const SceneState& s = state();
    return s.building != 0 ? s.building : s.active;
}

int persistentHandle() {
    return state().persistent;
}

void applyPendingRequests() {
    SceneState& s = state();
    if (s.pending.empty()) return;
    s.work.swap(s.pending);
    std::size_t next = 0;
    for (; next < s.work.size(); ++next) {
        State& op = *s.work[next];
        if (op.done) continue;  // cancelled by a single load requested in this step
        if (op.kind == State::Kind::Unload) {
            applyUnload(op);
            continue;
        }
        op.progress = std::max(op.progress, 0.9f);
        if (!op.allow) break;  // holds back the requests after it
        applyLoad(op);
    }
    // What waits goes before what was requested during this step.
    s.work.erase(s.work.begin(), s.work.begin() + static_cast<std::ptrdiff_t>(next));
    std::erase_if(s.work, [](const auto& op) { return op->done; });
    s.work.insert(s.work.end(), s.pending.begin(), s.pending.end());
    s.pending.clear();
    s.pending.swap(s.work);
    Lifecycle::compact();
}

void reset() {
    SceneState& s = state();
    for (const auto& op : s.pending) cancel(*op);
    s.pending.clear();
    s.work.clear();
    s.registered.clear();
    for (auto& scene : s.records) scene.loaded = false;
    s.loaded.clear();
    s.building = 0;
    startFresh(s);
}

}  // namespace scenes
}  // namespace engine
