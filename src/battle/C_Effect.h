#pragma once
// On effect templates that must face the other way on a right-side fighter: the skill steps,
// a bullet's or beam's explosion and a fighter's hard effect call NoScale for team 1.

#include "platform/core/Behaviour.h"

class C_Effect : public engine::Behaviour {
public:
    bool isScale = false;  // turn the effect for right-side fighters

    /// With isScale, negates the object's local x-scale; otherwise nothing.
    void NoScale();
};
