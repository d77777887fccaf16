#pragma once
// Keeps a skeletal animation at the battle speed: its time scale becomes
// GameManager::myTimeScale (see BattleSpeedFollower for when). With `isStop` set it is held
// at 0 every frame instead, before any other test.

#include "platform/core/ObjRef.h"
#include "shell/BattleSpeedFollower.h"

namespace engine {
class SkeletonAnimation;
}

class C_TimeScaleSpineAnim : public BattleSpeedFollower {
public:
    bool isStop = false;
    engine::ObjRef<engine::SkeletonAnimation> anim;

    void Change() override;

protected:
    void Awake() override;
    void Update() override;
};
