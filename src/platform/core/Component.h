#pragma once
// A component belongs to exactly one GameObject for its whole life. The owner is set before
// any hook runs, but not yet in the constructor: reach the object from Awake on.

#include <string>
#include <string_view>

#include "platform/core/Object.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    /// The owner's name (components have no name of their own).
    const std::string& name() const;
    bool compareTag(std::string_view tag) const;

    /// Shortcuts to the owner's lookups; defined in GameObject.h.
    template <class T>
    T* getComponent() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Lifecycle;
    GameObject* gameObject_ = nullptr;  // the owner outlives its components
};

}  // namespace engine
