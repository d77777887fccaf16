/*
 * Moves behaviours through Awake, OnEnable, Start, the frame hooks, OnDisable and OnDestroy, and
 * frees game objects and components. The state lives in one World: adopt and onComponentAdded fill
 * its lists, refreshBehaviour compares a behaviour's flags with what they should be and runs the
 * hooks that are due, and runStartPass and runPass walk the result. Destruction goes through
 * flagTree, teardown and free in that order, either at once or from the queue that flush drains.
 * Hooks may free or move objects, so ids are carried across them and looked up again, and a state
 * flag changes before its hook is called.
 */
#include "platform/core/Lifecycle.h"

#include <algorithm>
#include <exception>

#include "platform/core/Assert.h"
#include "platform/core/ComponentCast.h"
#include "platform/core/Log.h"
#include "platform/core/Redraw.h"
#include "platform/core/SceneRuntime.h"

namespace engine {
namespace {

// The cast is unchecked, so the id must come from an object of type T. An id whose object is gone
// gives null.
template <class T>
T* lookupAs(ObjectId id) {
    return static_cast<T*>(Object::lookup(id));
}

// A parent comes before its children: A with children B and D, and C under B, gives A, B, C, D.
// Ids are stored instead of pointers because callers run hooks or stop routines while they walk
// the list.
void collectPreOrder(GameObject& root, std::vector<ObjectId>& out) {
    out.push_back(root.id());
    for (Transform* child : root.transform()->children())
        collectPreOrder(*child->gameObject(), out);
}

void collectBehaviours(const GameObject& object, std::vector<ObjectId>& out) {
    for (const auto& component : object.components()) {
        if (componentCast<Behaviour>(component.get())) out.push_back(component->id());
    }
}

template <class T>
void compactList(std::vector<T>& list, bool& hasHoles) {
    if (!hasHoles) return;
    // Survivors keep their order but may move to lower indices, so the caller has to renumber
    // them.
    std::erase(list, nullptr);
    hasHoles = false;
}

}  // namespace

World::~World() {
    // This runs before the members are destroyed, while the objects and their transforms are still
    // whole.
    Lifecycle::releaseWithoutHooks(*this);
}

World& Lifecycle::world() {
    static World instance;
    return instance;
}

GameObject* Lifecycle::adopt(std::unique_ptr<GameObject> object) {
    World& w = world();
    GameObject* raw = object.get();
    raw->sceneHandle_ = scenes::handleForNewRoots();
    // Read before the push, so it is the slot the object is about to take. free uses it to empty
    // that slot without a search.
    raw->worldIndex_ = w.objects.size();
    w.objects.push_back(std::move(object));
    w.roots.push_back(raw->transform());
    if (w.buildDepth > 0) {
        // While this mark is set refreshBehaviour returns early, so behaviours added during the
        // build stay asleep until endBuild clears it.
        raw->building_ = true;
        w.built.push_back(raw->id());
    }
    return raw;
}

void Lifecycle::onComponentAdded(GameObject& object, Component& component) {
    // A component added to a doomed object shares its flag, so the refresh below returns before
    // waking it.
    if (object.isDestroyFlagged()) component.destroyFlagged_ = true;
    auto* behaviour = componentCast<Behaviour>(&component);
    if (!behaviour) return;
    // Only types with a frame hook of their own are walked by the frame passes.
    if (behaviour->hasUpdate_ || behaviour->hasLateUpdate_) {
        World& w = world();
        // The index lets onBehaviourFreed find the entry directly. compact rewrites it whenever
        // entries move.
        behaviour->passIndex_ = static_cast<std::uint32_t>(w.behaviours.size());
        w.behaviours.push_back(behaviour);
    }
    refreshBehaviour(*behaviour);
}

void Lifecycle::onBehaviourFreed(Behaviour& behaviour) {
    // This must stay the exact opposite of the test in onComponentAdded, since passIndex_ means
    // something only for a listed behaviour.
    if (!behaviour.hasUpdate_ && !behaviour.hasLateUpdate_) return;  // never listed
    World& w = world();
    ENGINE_ASSERT(w.behaviours[behaviour.passIndex_] == &behaviour, "behaviour list out of step");
    // Erasing here would shift later entries under a running pass, which would then skip one, and
    // would leave their passIndex_ values stale.
    w.behaviours[behaviour.passIndex_] = nullptr;
    w.behavioursHaveHoles = true;
}

void Lifecycle::refreshSubtree(GameObject& root) {
    std::vector<ObjectId> objects;
    // The tree is listed before the first hook runs, so an object that a hook attaches is not
    // visited by this walk, and one that a hook moves away still is.
    collectPreOrder(root, objects);
    std::vector<ObjectId> behaviours;
    for (ObjectId objectId : objects) {
        const GameObject* object = lookupAs<GameObject>(objectId);
        if (!object) continue;
        behaviours.clear();
        collectBehaviours(*object, behaviours);
        for (ObjectId behaviourId : behaviours) {
            // Re-read each time: an earlier hook may have freed it or changed the tree.
            if (Behaviour* behaviour = lookupAs<Behaviour>(behaviourId))
                refreshBehaviour(*behaviour);
        }
    }
}

// Safe to repeat: when flags and state already agree, no hook runs. A disabled behaviour on an
// active object gets Awake but no OnEnable, because wanted is then false and enableCalled_ is
// false too.
void Lifecycle::refreshBehaviour(Behaviour& behaviour) {
    GameObject& object = *behaviour.gameObject();
    if (behaviour.isDestroyFlagged() || object.building_ || object.tornDown_) return;
    // Copied now because the behaviour may no longer exist when a hook returns.
    const ObjectId id = behaviour.id();
    if (!behaviour.awoken_ && object.activeInHierarchy()) {
        // Set before the call, so a refresh triggered from inside Awake cannot run Awake a second
        // time.
        behaviour.awoken_ = true;
        call(behaviour, Hook::Awake);
        // The lookup has to come first: the flag may be read only if the behaviour still exists.
        if (!Object::lookup(id) || behaviour.isDestroyFlagged()) return;
    }
    // Worked out after Awake, so a behaviour that disables itself or its object there gets no
    // OnEnable.
    const bool wanted = behaviour.awoken_ && behaviour.enabled_ && object.activeInHierarchy();
    if (wanted && !behaviour.enableCalled_) {
        behaviour.enableCalled_ = true;
        call(behaviour, Hook::OnEnable);
        if (!Object::lookup(id)) return;
        // The queue flag keeps one entry per behaviour: enabled, disabled and enabled again before
        // the start pass, it is still queued once.
        if (!behaviour.started_ && !behaviour.inStartQueue_) {
            behaviour.inStartQueue_ = true;
            world().pendingStart.push_back(id);
        }
    } else if (!wanted && behaviour.enableCalled_) {
        behaviour.enableCalled_ = false;
        // Routines stop before OnDisable runs, so the hook finds none of the earlier ones still
        // going.
        behaviour.routines_.stopAll();
        call(behaviour, Hook::OnDisable);
    }
}

// Runs one hook and contains what it throws, so the pass or teardown around it carries on. Callers
// have already changed their flags, which are not rolled back: an Awake that throws still counts
// as done.
void Lifecycle::call(Behaviour& behaviour, Hook hook) {
    GameObject& object = *behaviour.gameObject();
    World& w = world();
    if (w.trace) w.trace(TraceEvent{w.phase, hook, object.id()});
    // A counter, not a bool, because one hook can trigger another on the same object.
    // destroyImmediate reads it to decide whether freeing must wait.
    ++object.hookDepth_;
    try {
        switch (hook) {
            case Hook::Awake:
                behaviour.Awake();
                break;
            case Hook::OnEnable:
                redraw::mark();
                behaviour.OnEnable();
                break;
            case Hook::Start:
                behaviour.Start();
                break;
            case Hook::Update:
                behaviour.Update();
                break;
            case Hook::LateUpdate:
                behaviour.LateUpdate();
                break;
            case Hook::OnDisable:
                redraw::mark();
                behaviour.OnDisable();
                break;
            case Hook::OnDestroy:
                behaviour.OnDestroy();
                break;
            case Hook::None:
                break;
        }
    } catch (const std::exception& e) {
        log::error("exception in ", hookName(hook), " of '", object.name(), "': ", e.what());
    } catch (...) {
        log::error("unknown exception in ", hookName(hook), " of '", object.name(), "'");
    }
    // The object outlives the call: DestroyImmediate defers while its hooks run.
    --object.hookDepth_;
}

void Lifecycle::stopRoutines(Component& component) {
    if (auto* behaviour = componentCast<Behaviour>(&component)) behaviour->routines_.stopAll();
}

void Lifecycle::flagTree(GameObject& root) {
    // Flags first, then stops routines: a stopped routine's locals may touch the tree.
    std::vector<ObjectId> tree;
    collectPreOrder(root, tree);
    for (ObjectId id : tree) {
        // Not checked for null: only flags are set between listing the tree and this lookup, so
        // nothing can have been freed.
        GameObject& object = *lookupAs<GameObject>(id);
        object.destroyFlagged_ = true;
        for (const auto& component : object.components()) component->destroyFlagged_ = true;
    }
    std::vector<ObjectId> behaviours;
    for (ObjectId id : tree) {
        if (const GameObject* object = lookupAs<GameObject>(id))
            collectBehaviours(*object, behaviours);
    }
    // Looked up one by one, since destroying one routine's locals may free a later behaviour.
    for (ObjectId id : behaviours) {
        if (Behaviour* behaviour = lookupAs<Behaviour>(id)) behaviour->routines_.stopAll();
    }
}

void Lifecycle::flag(Object& object) {
    // Keeps an object from being queued twice. It also covers a child of a flagged tree: flagTree
    // has marked it, and it goes with its root without an entry of its own.
    if (object.isDestroyFlagged()) return;
    redraw::mark();  // flagged objects are no longer drawn
    if (auto* gameObject = dynamic_cast<GameObject*>(&object)) {
        flagTree(*gameObject);
    } else {
        auto& component = static_cast<Component&>(object);
        if (componentCast<Transform>(&component)) {
            ENGINE_ASSERT(false, "a transform is destroyed with its object, not on its own");
            return;
        }
        component.destroyFlagged_ = true;
        stopRoutines(component);
    }
    world().flagged.push_back(object.id());
}

// Looks only downwards. A hook of a parent may therefore free its child at once, while a hook of
// the child defers freeing the parent.
bool Lifecycle::subtreeRunsHooks(const GameObject& root) {
    if (root.hookDepth_ > 0) return true;
    for (const Transform* child : root.transform()->children()) {
        if (subtreeRunsHooks(*child->gameObject())) return true;
    }
    return false;
}

void Lifecycle::destroyImmediate(Object& object) {
    if (auto* gameObject = dynamic_cast<GameObject*>(&object)) {
        if (subtreeRunsHooks(*gameObject)) {
            log::warn("DestroyImmediate of '", gameObject->name(),
                      "' while its hooks run: freed at frame end");
            flag(*gameObject);
            return;
        }
        destroyNow(*gameObject);
        return;
    }
    auto& component = static_cast<Component&>(object);
    // The depth is kept per object, so a running hook of a neighbouring component defers this one
    // as well.
    const bool hooksRunning = component.gameObject()->hookDepth_ > 0;
    if (hooksRunning) {
        log::warn("DestroyImmediate of a component of '", component.name(),
                  "' while its hooks run: freed at frame end");
    }
    if (hooksRunning || componentCast<Transform>(&component)) {
        flag(component);  // a transform asserts there: it goes with its object
        return;
    }
    destroyComponentNow(component);
}

// Runs the closing hooks, children before parents, and frees nothing itself. For behaviours a and
// b, both enabled, on one object the order is a.OnDisable, b.OnDisable, a.OnDestroy, b.OnDestroy,
// so no OnDestroy meets a neighbour that is still enabled.
void Lifecycle::teardown(GameObject& object) {
    if (object.tornDown_) return;
    // Set first: it stops a nested teardown from repeating the hooks, and refreshBehaviour from
    // waking anything on this object again.
    object.tornDown_ = true;
    std::vector<ObjectId> ids;
    for (const Transform* child : object.transform()->children())
        ids.push_back(child->gameObject()->id());
    for (ObjectId childId : ids) {
        if (GameObject* child = lookupAs<GameObject>(childId)) teardown(*child);
    }
    ids.clear();
    collectBehaviours(object, ids);
    for (ObjectId behaviourId : ids) {
        Behaviour* behaviour = lookupAs<Behaviour>(behaviourId);
        // A behaviour that is already disabled has had its OnDisable and gets no second one.
        if (!behaviour || !behaviour->enableCalled_) continue;
        behaviour->enableCalled_ = false;
        behaviour->routines_.stopAll();
        call(*behaviour, Hook::OnDisable);
    }
    for (ObjectId behaviourId : ids) {
        Behaviour* behaviour = lookupAs<Behaviour>(behaviourId);
        // One that never woke has nothing to undo, so it gets no OnDestroy.
        if (!behaviour || !behaviour->awoken_) continue;
        behaviour->awoken_ = false;
        call(*behaviour, Hook::OnDestroy);
    }
}

// Releases the object and what is still below it, deepest first. Children that teardown has
// already handled return from it at once because of tornDown_, so no hook runs twice.
void Lifecycle::free(GameObject& object) {
    Transform& transform = *object.transform();
    // A child attached by a teardown hook is torn down here, so it still gets its hooks.
    while (!transform.children_.empty()) {
        GameObject& child = *transform.children_.back()->gameObject();
        flagTree(child);
        teardown(child);
        free(child);
    }
    transform.detachFromParent();
    // teardown stops routines before it calls the hooks, so this catches what a hook may have
    // started since.
    for (const auto& component : object.components()) {
        if (auto* behaviour = componentCast<Behaviour>(component.get()))
            behaviour->routines_.stopAll();
    }
    World& w = world();
    w.objectsHaveHoles = true;
    // Destroys the object and leaves its slot null, so the worldIndex_ of the others stays valid
    // until compact. The reference must not be used after this.
    w.objects[object.worldIndex_].reset();
}

// Flags go first, so the hooks run by teardown see the whole tree as destroyed and a refresh
// cannot wake parts of it.
void Lifecycle::destroyNow(GameObject& object) {
    flagTree(object);
    teardown(object);
    if (Object::lookup(object.id())) free(object);  // a teardown hook may have freed it already
}

// The single-component form of teardown and free. A component that is not a behaviour has no hooks
// and goes straight to the erase.
void Lifecycle::destroyComponentNow(Component& component) {
    GameObject& object = *component.gameObject();
    if (auto* behaviour = componentCast<Behaviour>(&component)) {
        const ObjectId id = behaviour->id();
        behaviour->destroyFlagged_ = true;
        if (behaviour->enableCalled_) {
            behaviour->enableCalled_ = false;
            behaviour->routines_.stopAll();
            call(*behaviour, Hook::OnDisable);
        }
        if (Object::lookup(id) && behaviour->awoken_) {
            behaviour->awoken_ = false;
            call(*behaviour, Hook::OnDestroy);
        }
        // A hook may have freed the component, perhaps with its object, so the component list must
        // not be touched then.
        if (!Object::lookup(id)) return;
    }
    auto& components = object.components_;
    const auto it = std::find_if(components.begin(), components.end(),
                                 [&](const auto& owned) { return owned.get() == &component; });
    if (it != components.end()) components.erase(it);
}

void Lifecycle::flush() {
    World& w = world();
    // The swap gives the loop a fixed list. What a hook flags meanwhile lands in the emptied queue
    // and waits for the next flush.
    w.flushWork.swap(w.flagged);
    for (ObjectId id : w.flushWork) {
        Object* object = Object::lookup(id);
        // The entry may have gone already, for example a queued component whose object was
        // destroyed immediately.
        if (!object) continue;
        if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
            destroyNow(*gameObject);
        } else {
            destroyComponentNow(static_cast<Component&>(*object));
        }
    }
    w.flushWork.clear();
    compact();
}

void Lifecycle::runStartPass() {
    World& w = world();
    // Behaviours enabled by a Start hook go into the emptied queue, so their Start comes in the
    // next pass.
    w.startWork.swap(w.pendingStart);
    for (ObjectId id : w.startWork) {
        Behaviour* behaviour = lookupAs<Behaviour>(id);
        if (!behaviour) continue;
        // Cleared before the checks, so a behaviour skipped here can be queued again.
        behaviour->inStartQueue_ = false;
        // Disabled again before its turn: it is queued anew when next enabled.
        if (behaviour->started_ || !behaviour->enableCalled_ || behaviour->isDestroyFlagged())
            continue;
        behaviour->started_ = true;
        call(*behaviour, Hook::Start);
    }
    w.startWork.clear();
}

void Lifecycle::runPass(Hook hook) {
    World& w = world();
    // Holds compact off while indices are in use, also when a hook starts a nested pass.
    ++w.passDepth;
    const std::size_t end = w.behaviours.size();
    for (std::size_t i = 0; i < end; ++i) {
        Behaviour* behaviour = w.behaviours[i];
        // Requiring started_ ensures that a behaviour enabled after the start pass gets no Update
        // before its Start.
        if (!behaviour || !behaviour->started_ || !behaviour->enableCalled_ ||
            behaviour->isDestroyFlagged()) {
            continue;
        }
        // Calling the empty hook of a type without its own would only cost the call (types
        // with neither hook are not listed at all).
        if (hook == Hook::Update ? !behaviour->hasUpdate_
                                 : hook == Hook::LateUpdate && !behaviour->hasLateUpdate_) {
            continue;
        }
        call(*behaviour, hook);
    }
    --w.passDepth;
    compact();
}

std::size_t Lifecycle::beginBuild() {
    World& w = world();
    ++w.buildDepth;
    // Nested builds share one list, and the mark is where this one begins. If the outer build made
    // 3 objects, the mark is 3 and abandonBuild keeps entries 0 to 2.
    return w.built.size();
}

void Lifecycle::endBuild() {
    World& w = world();
    ENGINE_ASSERT(w.buildDepth > 0, "endBuild without beginBuild");
    if (--w.buildDepth > 0) return;
    std::vector<ObjectId> built;
    // Emptied before anything wakes, so a build opened by an Awake starts with its own list.
    built.swap(w.built);
    // The build's roots are its objects whose parent is not part of it; find them before the
    // building marks go, then wake each tree parents first.
    std::vector<ObjectId> roots;
    for (ObjectId id : built) {
        const GameObject* object = lookupAs<GameObject>(id);
        if (!object) continue;
        const Transform* parent = object->transform()->parent();
        // For a tree built under an existing parent, that parent carries no mark, so the top
        // object is a root. Its children have a marked parent and are reached through it.
        if (!parent || !parent->gameObject()->building_) roots.push_back(id);
    }
    // All marks go before the first tree wakes, because refreshBehaviour ignores objects that
    // still carry one.
    for (ObjectId id : built) {
        if (GameObject* object = lookupAs<GameObject>(id)) object->building_ = false;
    }
    for (ObjectId id : roots) {
        if (GameObject* object = lookupAs<GameObject>(id)) refreshSubtree(*object);
    }
}

void Lifecycle::abandonBuild(std::size_t mark) {
    World& w = world();
    ENGINE_ASSERT(w.buildDepth > 0, "abandonBuild without beginBuild");
    --w.buildDepth;
    // Newest first. With 5 entries and a mark of 3 it visits 4, then 3; testing i before
    // subtracting keeps the unsigned index from wrapping when the mark is 0.
    for (std::size_t i = w.built.size(); i > mark; --i) {
        GameObject* object = lookupAs<GameObject>(w.built[i - 1]);
        if (!object) continue;
        std::vector<ObjectId> tree;
        collectPreOrder(*object, tree);
        // With the mark on the whole tree, the teardown calls inside free return without running
        // hooks.
        for (ObjectId id : tree) lookupAs<GameObject>(id)->tornDown_ = true;  // never woke
        flagTree(*object);
        free(*object);
    }
    w.built.resize(mark);
}

void Lifecycle::setScene(GameObject& root, int sceneHandle) {
    root.sceneHandle_ = sceneHandle;
    for (Transform* child : root.transform()->children())
        setScene(*child->gameObject(), sceneHandle);
}

void Lifecycle::compact() {
    World& w = world();
    // The hole flags stay set, so the outermost pass compacts when it ends.
    if (w.passDepth > 0) return;
    if (w.behavioursHaveHoles) {
        compactList(w.behaviours, w.behavioursHaveHoles);
        for (std::size_t i = 0; i < w.behaviours.size(); ++i) {
            // With entries A, null, C the survivor C moves from 2 to 1, and its stored index has
            // to follow.
            w.behaviours[i]->passIndex_ = static_cast<std::uint32_t>(i);
        }
    }
    if (w.objectsHaveHoles) {
        compactList(w.objects, w.objectsHaveHoles);
        for (std::size_t i = 0; i < w.objects.size(); ++i) w.objects[i]->worldIndex_ = i;
    }
}

void Lifecycle::destroyAll() {
    World& w = world();
    // Teardown hooks may create objects; repeat until the world stays empty.
    for (int round = 0; round < 8 && !w.roots.empty(); ++round) {
        // Destroying a root can change the root list, so ids are copied first.
        std::vector<ObjectId> roots;
        for (const Transform* root : w.roots) roots.push_back(root->gameObject()->id());
        for (ObjectId id : roots) {
            if (GameObject* object = lookupAs<GameObject>(id)) destroyNow(*object);
        }
    }
    ENGINE_ASSERT(w.roots.empty(), "teardown hooks kept creating objects during reset");
    // Ids left here belong to destroyed objects, and an open build must not carry over into the
    // next world.
    w.pendingStart.clear();
    w.startWork.clear();
    w.flagged.clear();
    w.flushWork.clear();
    w.built.clear();
    w.buildDepth = 0;
    compact();
}

// Links are cut on all objects before any is freed, so no transform points to a freed relative
// while the list is cleared.
void Lifecycle::releaseWithoutHooks(World& w) {
    for (const auto& object : w.objects) {
        if (!object) continue;
        object->transform()->children_.clear();
        object->transform()->parent_ = nullptr;
    }
    w.roots.clear();
    w.objects.clear();
}

void Lifecycle::emitPhase(FramePhase phase) {
    World& w = world();
    // Stored so that hook events traced by call carry the phase they ran in.
    w.phase = phase;
    if (w.trace) w.trace(TraceEvent{phase, Hook::None, ObjectId{}});
}

}  // namespace engine
