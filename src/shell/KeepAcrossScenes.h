#pragma once
// The base of the keep-alive components: the first object of each derived class survives
// scene changes; a later one, while the first is alive, destroys its own object. Each derived
// class has its own Instance.

#include "platform/core/Behaviour.h"
#include "platform/core/PersistentSingleton.h"

template <class Derived>
class KeepAcrossScenes : public engine::Behaviour {
public:
    static inline Derived* Instance = nullptr;

protected:
    void Awake() override {
        engine::claimPersistentInstance(Instance, static_cast<Derived&>(*this));
    }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
};
