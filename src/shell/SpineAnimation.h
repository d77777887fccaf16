#pragma once
// Plays a skeletal animation when a state of the object's state machine is entered: the named
// animation on track 0 (looping or not), or, with no name, the skeleton cleared back to its
// setup pose. It sits on the state machine's object and names its state. The skeleton is the
// object's own skeletal animation, else the first skeletal graphic among its children.
// Main thread only.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Animator;
class SkeletonAnimation;
}  // namespace engine

class SpineAnimation : public engine::Behaviour {
public:
    /// The state machine's state this behaviour belongs to.
    std::string state;
    /// The skeletal animation to play; empty clears to the setup pose.
    std::string animationAsset;
    bool isLoop = false;
    engine::ObjRef<engine::SkeletonAnimation> anim;
    engine::ObjRef<engine::SkeletonAnimation> animGraphic;

    /// The state was entered.
    void OnStateEnter();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::ObjRef<engine::Animator> animator_;
    std::uint32_t listener_ = 0;
};
