#pragma once
// A pool of template instances carrying a component T: rows and effects are hidden and
// handed out again instead of being destroyed and rebuilt. Both lists keep insertion order.
// The free list is guarded by a lock (Get and Release may be called from pool users that
// hold it across several calls); objects themselves are main-thread objects.
// Objects destroyed behind the pool's back (a scene change) are dropped when met.

#include <algorithm>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/core/Assert.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"

template <class T>
class Pooling {
public:
    /// The template (by resource path) to build from; the parent only changes when one is
    /// given.
    void Set(std::string_view templatePath, engine::Transform* newParent = nullptr) {
        prefab = templatePath;
        if (newParent) parent = newParent;
    }
    bool IsValid() const { return !prefab.empty(); }
    /// Objects in use.
    int Count() const { return static_cast<int>(_inUse.size()); }

    /// A free object (shown again), or a new one from the template under the parent (a scene
    /// root without one). Null, logged, without a template or when building fails.
    T* Get() {
        if (prefab.empty()) {
            engine::log::error("pool of ", typeid(T).name(), " has no template");
            return nullptr;
        }
        {
            const std::lock_guard lock(freeLock_);
            while (!_unUse.empty()) {
                const engine::ObjRef<T> reused = _unUse.front();
                _unUse.erase(_unUse.begin());
                if (T* object = reused.get()) {
                    _inUse.push_back(reused);
                    object->gameObject()->setActive(true);
                    return object;
                }
            }
        }
        engine::GameObject* made = engine::Instantiate(prefab, parent.get());
        T* object = made ? made->getComponent<T>() : nullptr;
        if (!object) {
            engine::log::error("pool template ", prefab, " made no ", typeid(T).name());
            if (made) engine::Destroy(made);
            return nullptr;
        }
        const std::lock_guard lock(freeLock_);
        _inUse.push_back(object);
        return object;
    }

    /// Row idx of a list of `from` rows: an in-use row is handed back as it is, a missing one
    /// is made. With from = -1 only in-use rows are given; a missing one is logged and null.
    T* Get(int idx, int from) {
        if ((from == -1 || idx < from) && idx >= 0 && idx < Count()) {
            if (T* row = _inUse[static_cast<std::size_t>(idx)].get()) return row;
        }
        if (from != -1) return Get();
        engine::log::error("pool has no row ", idx, " in use (", Count(), " in use)");
        return nullptr;
    }

    /// Hides the object and moves it to the end of the free list.
    void Release(T* object) {
        const std::lock_guard lock(freeLock_);
        const auto found = std::find(_inUse.begin(), _inUse.end(), engine::ObjRef<T>(object));
        ENGINE_ASSERT(object && found != _inUse.end(), "released an object this pool does not use");
        if (!object || found == _inUse.end()) return;
        _inUse.erase(found);
        object->gameObject()->setActive(false);
        _unUse.push_back(object);
    }

    /// Hides every in-use object from index `from` on; they go to the front of the free list,
    /// the last released first. A start past the end releases nothing.
    void Release(int from) {
        const std::size_t start = static_cast<std::size_t>(std::max(from, 0));
        if (start >= _inUse.size()) return;
        {
            const std::lock_guard lock(freeLock_);
            for (std::size_t i = start; i < _inUse.size(); ++i) {
                if (T* object = _inUse[i].get()) object->gameObject()->setActive(false);
                _unUse.insert(_unUse.begin(), _inUse[i]);
            }
        }
        _inUse.erase(_inUse.begin() + static_cast<std::ptrdiff_t>(start), _inUse.end());
    }

    /// Destroys every free and in-use object.
    void Clear() {
        const std::lock_guard lock(freeLock_);
        for (const auto& list : {&_unUse, &_inUse}) {
            for (const engine::ObjRef<T>& held : *list) {
                if (T* object = held.get()) engine::Destroy(object->gameObject());
            }
            list->clear();
        }
    }

    /// The lists, for inspection (valid until the next pool call).
    const std::vector<engine::ObjRef<T>>& inUse() const { return _inUse; }
    const std::vector<engine::ObjRef<T>>& unUse() const { return _unUse; }

private:
    std::vector<engine::ObjRef<T>> _unUse;
    std::vector<engine::ObjRef<T>> _inUse;
    std::string prefab;  // template path; "" until Set
    engine::ObjRef<engine::Transform> parent;
    std::mutex freeLock_;
};
