#include "shell/C_TimeScalePS.h"

#include "platform/core/GameObject.h"
#include "platform/world/ParticleSystem.h"

void C_TimeScalePS::Awake() {
    auto* system = gameObject()->getComponent<engine::ParticleSystem>();
    ps = system;
    if (system) speed = system->simulationSpeed();
}

void C_TimeScalePS::Change() {
    const float* factor = battleSpeed();
    if (engine::ParticleSystem* system = ps.get(); system && factor)
        system->setSimulationSpeed(speed * *factor);
}
