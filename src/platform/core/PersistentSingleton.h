#pragma once
// The persistent singleton pattern: the first copy becomes the instance and survives scene
// loads; a later copy (the same object built again by the next scene) destroys its whole
// object and leaves the first in place. Call from Awake and return when it answers false:
//   void Awake() override { if (!engine::claimPersistentInstance(instance, *this)) return; ... }
// The owner clears `instance` in OnDestroy when it is the instance.

#include "platform/core/GameObject.h"

namespace engine {

template <class T>
bool claimPersistentInstance(T*& instance, T& self) {
    if (instance && instance != &self && !instance->isDestroyFlagged()) {
        Destroy(self.gameObject());
        return false;
    }
    instance = &self;
    DontDestroyOnLoad(self.gameObject());
    return true;
}

}  // namespace engine
