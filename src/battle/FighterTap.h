#pragma once
// The hit area of a fighter: on the model's object beside its 2D collider, a tap there (the
// battle camera's physics raycaster finds it) runs the fighter's tap. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/ui/PointerEvents.h"

class C_Hero;

class FighterTap : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    engine::ObjRef<C_Hero> fighter;

    void OnPointerClick(engine::PointerEventData& eventData) override;
};
