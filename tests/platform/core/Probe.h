#pragma once
// A behaviour whose hooks run optional actions, for lifecycle tests. The engine's trace
// records the hook calls themselves (see TraceRecorder).

#include <functional>
#include <stdexcept>

#include "platform/core/Behaviour.h"

namespace probe {

class Probe : public engine::Behaviour {
public:
    using Action = std::function<void(Probe&)>;
    Action onAwake, onEnable, onStart, onUpdate, onLateUpdate, onDisable, onDestroy;
    int updates = 0;

protected:
    void Awake() override { run(onAwake); }
    void OnEnable() override { run(onEnable); }
    void Start() override { run(onStart); }
    void Update() override {
        ++updates;
        run(onUpdate);
    }
    void LateUpdate() override { run(onLateUpdate); }
    void OnDisable() override { run(onDisable); }
    void OnDestroy() override { run(onDestroy); }

private:
    void run(const Action& action) {
        if (action) action(*this);
    }
};

/// A new active root object carrying one probe.
inline Probe* makeProbe(const char* name) {
    return engine::GameObject::create(name)->addComponent<Probe>();
}

}  // namespace probe
