#pragma once
// Keeps the clip animation and the state machine of its object at the battle speed: every
// clip's speed and the state machine's speed become GameManager::myTimeScale (each when
// present). See BattleSpeedFollower for when.

#include "platform/core/ObjRef.h"
#include "shell/BattleSpeedFollower.h"

namespace engine {
class Animator;
class ClipPlayer;
}  // namespace engine

class C_TimeScaleAnim : public BattleSpeedFollower {
public:
    engine::ObjRef<engine::ClipPlayer> anim;
    engine::ObjRef<engine::Animator> animator;

    void Change() override;

protected:
    void Awake() override;
};
