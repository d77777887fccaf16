#pragma once
// An object in the scene: a name, a tag, an active flag, a Transform (or a type derived from
// it) and components. Objects are owned by the engine; callers hold ObjRef handles across
// frames. Creation order is kept everywhere (passes, finds), so ties are deterministic.
//
// Inside a template or scene build the whole tree is made first and Awake/OnEnable run after
// it, parents before children; otherwise an added behaviour on an active object is awoken at
// once.

#include <concepts>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentCast.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace engine {

class Behaviour;
/// Records which per-frame hooks the behaviour's type declares (defined in Behaviour.h).
template <class T>
void noteFrameHooks(T& behaviour);

class GameObject final : public Object {
public:
    ~GameObject() override;

    /// A new active root object in the scene being built, else in the active scene.
    template <class TransformType = Transform>
    requires std::derived_from<TransformType, Transform>
    static GameObject* create(std::string name = "GameObject") {
        return createWith(std::move(name),
                          [] { return std::unique_ptr<Transform>(new TransformType()); });
    }

    const std::string& name() const { return name_; }
    void setName(std::string name);
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    /// Runs OnEnable or OnDisable (and a first Awake) on the subtree's behaviours whose state
    /// changes; setting the current value changes nothing.
    void setActive(bool active);

    Transform* transform() const;
    Scene scene() const { return Scene{sceneHandle_}; }

    template <class T, class... Args>
    requires std::derived_from<T, Component> &&
        (!std::derived_from<T, Transform>)T* addComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        if constexpr (std::derived_from<T, Behaviour>) noteFrameHooks(*raw);
        attach(std::move(component));
        return raw;
    }

    /// The first component of type T that is not flagged for destroy, else null.
    template <class T>
    T* getComponent() const {
        for (const auto& component : components_) {
            if (component->isDestroyFlagged()) continue;
            if (auto* typed = componentCast<T>(component.get())) return typed;
        }
        return nullptr;
    }
    template <class T>
    void getComponents(std::vector<T*>& out) const {
        for (const auto& component : components_) {
            if (component->isDestroyFlagged()) continue;
            if (auto* typed = componentCast<T>(component.get())) out.push_back(typed);
        }
    }
    /// Searches this object, then its descendants depth first in sibling order.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    /// Searches this object, then its ancestors.
    template <class T>
    T* getComponentInParent() const;

    std::span<const std::unique_ptr<Component>> components() const { return components_; }

    /// The first active object with this name / tag, in creation order; null when none.
    static GameObject* find(std::string_view name);
    static GameObject* findWithTag(std::string_view tag);
    static void findGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out);

private:
    friend class Lifecycle;
    friend class Transform;
    friend class CallbackScope;
    using TransformFactory = std::unique_ptr<Transform> (*)();
    explicit GameObject(std::string name);
    static GameObject* createWith(std::string name, TransformFactory makeTransform);
    void attach(std::unique_ptr<Component> component);

    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool building_ = false;  // made inside a template or scene build that has not ended
    bool tornDown_ = false;  // teardown hooks have run; only freeing is left
    int hookDepth_ = 0;      // hooks of this object's behaviours running right now
    int sceneHandle_ = 0;
    std::size_t worldIndex_ = 0;                          // position in the engine's object list
    std::vector<std::unique_ptr<Component>> components_;  // [0] is the transform
};

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* own = getComponent<T>()) return own;
    for (Transform* child : transform()->children()) {
        if (T* found = child->gameObject()->getComponentInChildren<T>(includeInactive))
            return found;
    }
    return nullptr;
}

template <class T>
T* GameObject::getComponentInParent() const {
    for (const Transform* at = transform(); at; at = at->parent()) {
        if (T* found = at->gameObject()->getComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* Component::getComponent() const {
    return gameObject_->getComponent<T>();
}

template <class T>
T* Component::getComponentInChildren(bool includeInactive) const {
    return gameObject_->getComponentInChildren<T>(includeInactive);
}

/// Every object in creation order; freed entries are null until the list is compacted.
/// Valid until objects are created or freed.
std::span<const std::unique_ptr<GameObject>> allGameObjects();

/// The first component of type T on an object active in the hierarchy (or on any object with
/// includeInactive), in creation order; skips flagged ones.
template <class T>
T* findObjectOfType(bool includeInactive = false) {
    for (const auto& object : allGameObjects()) {
        if (!object || object->isDestroyFlagged()) continue;
        if (!includeInactive && !object->activeInHierarchy()) continue;
        if (T* found = object->getComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
void findObjectsOfType(std::vector<T*>& out, bool includeInactive = false) {
    for (const auto& object : allGameObjects()) {
        if (!object || object->isDestroyFlagged()) continue;
        if (!includeInactive && !object->activeInHierarchy()) continue;
        object->getComponents<T>(out);
    }
}

/// Flags the object (its whole subtree) or component at once and frees it at the end of the
/// frame (step 10): OnDisable then OnDestroy, children first. Null or already flagged: nothing.
/// A destroy requested during that flush is flagged at once and freed at the next flush.
void Destroy(Object* object);
/// Tears down and frees at once. Called on an object whose hooks are running (itself or an
/// ancestor) it falls back to Destroy, since the running hook still uses the object.
void DestroyImmediate(Object* object);
/// Marks an object as running one of its callbacks (an animation event, an audio or video
/// report, any platform callback into game code) for the scope's life, exactly as its own hooks
/// do: DestroyImmediate of it or of an ancestor then waits for the end of the frame instead of
/// freeing what the caller still uses.
class CallbackScope {
public:
    explicit CallbackScope(GameObject* object);
    /// A null id or one of a freed object guards nothing.
    explicit CallbackScope(ObjectId object);
    ~CallbackScope();
    CallbackScope(const CallbackScope&) = delete;
    CallbackScope& operator=(const CallbackScope&) = delete;

private:
    ObjectId object_;
};

/// Moves a root object (with its subtree) into the persistent scene, so single scene loads
/// keep it. A child object is refused with a logged error.
void DontDestroyOnLoad(GameObject* object);

}  // namespace engine
