#pragma once
// Keeps a particle effect at the battle speed: its simulation speed becomes the authored
// speed (read when created) times GameManager::myTimeScale. See BattleSpeedFollower for when.

#include "platform/core/ObjRef.h"
#include "shell/BattleSpeedFollower.h"

namespace engine {
class ParticleSystem;
}

class C_TimeScalePS : public BattleSpeedFollower {
public:
    engine::ObjRef<engine::ParticleSystem> ps;
    /// The authored simulation speed.
    float speed = 1.0f;

    void Change() override;

protected:
    void Awake() override;
};
