#include "shell/C_TimeScaleAnim.h"

#include "platform/anim/Animator.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/core/GameObject.h"

void C_TimeScaleAnim::Awake() {
    anim = gameObject()->getComponent<engine::ClipPlayer>();
    animator = gameObject()->getComponent<engine::Animator>();
}

void C_TimeScaleAnim::Change() {
    const float* speed = battleSpeed();
    if (!speed) return;
    if (engine::ClipPlayer* clips = anim.get()) clips->setSpeedOfAll(*speed);
    if (engine::Animator* machine = animator.get()) machine->setSpeed(*speed);
}
