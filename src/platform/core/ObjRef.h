#pragma once
// ObjRef<T>: a weak handle to an engine object. It never keeps a raw pointer, so it is safe to
// hold across frames, callbacks and routine suspensions.
//   valid(): the object has not been freed yet (it may be flagged by Destroy).
//   alive(): valid and not flagged; get(), -> and the bool test follow alive(), so a
//            destroyed object compares as missing from the moment Destroy is called.

#include <concepts>

#include "platform/core/Object.h"

namespace engine {

template <class T>
class ObjRef {
public:
    ObjRef() = default;
    // Implicit by design, like a pointer. The id is read through Object: a component may
    // have a member of its own named id.
    ObjRef(T* object)
        : id_(object ? static_cast<const Object*>(object)->id() : ObjectId{}) {}  // NOLINT
    template <class U>
    requires std::derived_from<U, T> ObjRef(const ObjRef<U>& other)
        : id_(other.id()) {}  // NOLINT: upcast like a pointer

    ObjectId id() const { return id_; }
    bool valid() const { return Object::lookup(id_) != nullptr; }
    bool alive() const {
        const Object* object = Object::lookup(id_);
        return object && !object->isDestroyFlagged();
    }

    /// The object when alive, else null.
    T* get() const {
        Object* object = Object::lookup(id_);
        return object && !object->isDestroyFlagged() ? static_cast<T*>(object) : nullptr;
    }
    /// The object until it is freed, flagged or not (teardown code that must still reach it).
    T* getEvenIfFlagged() const { return static_cast<T*>(Object::lookup(id_)); }

    T* operator->() const { return get(); }
    explicit operator bool() const { return alive(); }
    void reset() { id_ = {}; }

    bool operator==(const ObjRef& other) const { return id_ == other.id_; }
    bool operator==(const T* object) const { return get() == object; }

private:
    ObjectId id_;
};

}  // namespace engine
