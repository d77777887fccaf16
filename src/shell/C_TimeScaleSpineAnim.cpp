#include "shell/C_TimeScaleSpineAnim.h"

#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"

void C_TimeScaleSpineAnim::Awake() {
    anim = gameObject()->getComponent<engine::SkeletonAnimation>();
}

void C_TimeScaleSpineAnim::Change() {
    const float* speed = battleSpeed();
    if (engine::SkeletonAnimation* skeleton = anim.get(); skeleton && speed)
        skeleton->setTimeScale(*speed);
}

void C_TimeScaleSpineAnim::Update() {
    if (isStop) {
        if (engine::SkeletonAnimation* skeleton = anim.get()) skeleton->setTimeScale(0.0f);
        return;
    }
    BattleSpeedFollower::Update();
}
