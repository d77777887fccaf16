#pragma once
// Private to the core: the object world (every object, the behaviour list the passes walk,
// the start queue, the destroy queue, open builds) and the rules that move behaviours through
// their lifecycle. Passes walk vectors in creation order by index; a removal leaves a null
// tombstone that is compacted once no pass is running, and an addition lands past the end
// the running pass took, so it first runs next pass.

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace engine {

struct World {
    World() = default;
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    /// At process exit without Engine::reset(): frees what is left without running hooks.
    ~World();

    std::vector<std::unique_ptr<GameObject>> objects;  // creation order; null when freed
    bool objectsHaveHoles = false;
    std::vector<Transform*> roots;       // root transforms, sibling order
    std::vector<Behaviour*> behaviours;  // creation order; null when freed
    bool behavioursHaveHoles = false;
    int passDepth = 0;
    std::vector<ObjectId> pendingStart;
    std::vector<ObjectId> startWork;
    std::vector<ObjectId> flagged;
    std::vector<ObjectId> flushWork;
    int buildDepth = 0;
    std::vector<ObjectId> built;  // objects made during the open build
    FramePhase phase = FramePhase::None;
    Engine::TraceSink trace;
};

class Lifecycle {
public:
    static World& world();

    static GameObject* adopt(std::unique_ptr<GameObject> object);
    static void onComponentAdded(GameObject& object, Component& component);
    static void onBehaviourFreed(Behaviour& behaviour);

    /// Brings every behaviour of the subtree in line with "enabled and active in hierarchy",
    /// parents first: a first Awake, then OnEnable or OnDisable where the state changes.
    static void refreshSubtree(GameObject& root);
    static void refreshBehaviour(Behaviour& behaviour);

    static void flag(Object& object);
    static void destroyNow(GameObject& object);
    static void destroyComponentNow(Component& component);
    /// Frees at once, or flags when a hook of the object (or of its subtree) is running.
    static void destroyImmediate(Object& object);
    /// Frame step 10: frees what was flagged before the flush began.
    static void flush();

    static void runStartPass();
    static void runPass(Hook hook);

    /// Template and scene builds: objects made inside are awoken when the outermost ends.
    /// beginBuild returns a mark for abandonBuild.
    static std::size_t beginBuild();
    static void endBuild();
    /// Ends a build by freeing, without hooks, what it made since the mark (a failed build).
    static void abandonBuild(std::size_t mark);

    static void setScene(GameObject& root, int sceneHandle);
    static void compact();
    /// Frees every object, running the teardown hooks, and clears the queues.
    static void destroyAll();
    static void releaseWithoutHooks(World& world);

    static void emitPhase(FramePhase phase);

private:
    static void call(Behaviour& behaviour, Hook hook);
    static void flagTree(GameObject& object);
    static void teardown(GameObject& object);
    static void free(GameObject& object);
    static void stopRoutines(Component& component);
    static bool subtreeRunsHooks(const GameObject& root);
};

/// RAII guard for a build: the tree is complete before any of it wakes.
class BuildScope {
public:
    BuildScope() : mark_(Lifecycle::beginBuild()) {}
    ~BuildScope() {
        if (!abandoned_) Lifecycle::endBuild();
    }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
    void abandon() {
        abandoned_ = true;
        Lifecycle::abandonBuild(mark_);
    }

private:
    std::size_t mark_;
    bool abandoned_ = false;
};

}  // namespace engine
