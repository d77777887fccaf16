#pragma once
// Makes an effect remove itself: each time it is shown, after t / GameManager::myTimeScale
// seconds of the game's scheduler (so a skill video holds it), the object is destroyed or
// hidden. t is the particle system's duration plus start delay, or `time` when larger, and
// keeps the largest value across showings. Showing it again starts a fresh countdown in place
// of the old one. Without a game manager no countdown starts. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Routine.h"

namespace engine {
class ParticleSystem;
}

class C_ParticleSystemAutoDestroy : public engine::Behaviour {
public:
    enum class finish { Destroy = 0, Hide = 1 };

    /// Seconds set by authors; 0 keeps the system's own lifetime.
    float time = 0.0f;
    finish action = finish::Destroy;
    engine::ObjRef<engine::ParticleSystem> ps;
    /// The lifetime in seconds before the battle speed divides it.
    float t = 0.0f;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    static engine::Routine countdown(engine::ObjRef<C_ParticleSystemAutoDestroy> self,
                                     float seconds);
    engine::RoutineHandle countdown_;
};
