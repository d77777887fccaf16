#pragma once
// The base of the animation components (Animator, ClipPlayer, SkeletonAnimation). One frame
// service at FramePhase::Animation steps every such component that is active and enabled, in
// the order they awoke, by the frame's scaled delta, or by the unscaled one when the component
// asks for it. The service is registered when the first component awakes, and again after an
// Engine::reset has dropped it.
//
// Clip event keys go to the object's named animation methods (AnimationMethods.h). A name
// that nothing on the object provides is logged once per component and otherwise ignored.

#include <set>
#include <string>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Behaviour.h"

namespace engine {

enum class AnimationUpdateMode {
    Scaled,    // game time: follows Time::timeScale, a scale of 0 freezes the animation
    Unscaled,  // unscaled time: keeps moving while the game is paused
};

class AnimatedBehaviour : public Behaviour {
public:
    AnimationUpdateMode updateMode() const { return updateMode_; }
    void setUpdateMode(AnimationUpdateMode mode) { updateMode_ = mode; }

protected:
    AnimatedBehaviour() = default;

    void Awake() override;

    /// Moves the animation by one frame's delta; called by the service only.
    virtual void advance(AnimTicks delta) = 0;

    /// Delivers a clip event key to the object's methods of that name.
    void callAnimationMethod(const AnimationEventKey& key);

    /// True, after a failed assert naming `what`, while advance() runs (its hooks and event
    /// methods included): the model must not be replaced under its own step.
    bool refuseWhileAdvancing(const char* what) const;

private:
    friend class AnimationStepper;

    AnimationUpdateMode updateMode_ = AnimationUpdateMode::Scaled;
    bool advancing_ = false;
    std::set<std::string, std::less<>> reportedMissing_;
};

}  // namespace engine
