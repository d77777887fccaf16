#pragma once
// A component belongs to exactly one GameObject for its whole life. The owner is set before
// any hook runs, but not yet in the constructor: reach the object from Awake on.

#include <cstdint>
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

    /// A small number naming the component's most-derived type, the same for every component
    /// of that type; given on the first call (componentCast's key).
    std::uint32_t typeId() const {
        if (typeId_ == kNoTypeId) [[unlikely]]
            typeId_ = assignTypeId();
        return typeId_;
    }

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Lifecycle;
    static constexpr std::uint32_t kNoTypeId = 0xFFFFFFFF;
    std::uint32_t assignTypeId() const;

    GameObject* gameObject_ = nullptr;  // the owner outlives its components
    mutable std::uint32_t typeId_ = kNoTypeId;
};

}  // namespace engine
