#include "shell/SpineAnimation.h"

#include "platform/anim/Animator.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

void SpineAnimation::Awake() {
    auto* machine = gameObject()->getComponent<engine::Animator>();
    if (!machine) return;
    animator_ = machine;
    const engine::ObjRef<SpineAnimation> self(this);
    listener_ = machine->onStateEnter.add([self](std::string_view entered) {
        SpineAnimation* behaviour = self.get();
        if (behaviour && entered == behaviour->state) behaviour->OnStateEnter();
    });
}

void SpineAnimation::OnDestroy() {
    if (engine::Animator* machine = animator_.get()) machine->onStateEnter.remove(listener_);
}

void SpineAnimation::OnStateEnter() {
    engine::SkeletonAnimation* skeleton = gameObject()->getComponent<engine::SkeletonAnimation>();
    if (skeleton) {
        anim = skeleton;
    } else {
        for (engine::Transform* child : transform()->children()) {
            skeleton = child->gameObject()->getComponentInChildren<engine::SkeletonAnimation>();
            if (skeleton) break;
        }
        animGraphic = skeleton;
    }
    if (!skeleton) return;
    if (!animationAsset.empty()) {
        skeleton->setAnimation(0, animationAsset, isLoop);
        return;
    }
    skeleton->clearTracks();
    skeleton->setToSetupPose();
}
