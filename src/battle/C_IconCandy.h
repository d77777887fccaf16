#pragma once
// The candy counter's icon: plays its increase animation for every counted candy.

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Animator;
class ClipPlayer;
}  // namespace engine

class C_IconCandy : public engine::Behaviour {
public:
    static constexpr const char* kIncrease = "Incre";

    engine::ObjRef<engine::Animator> anim;  // the icon's own state machine, taken in Awake

    /// Sets the trigger "Incre"; an icon with only a clip player plays its "Incre" clip.
    void InCre();

protected:
    void Awake() override;

private:
    engine::ObjRef<engine::ClipPlayer> clips_;
};
