#pragma once
// A holder of timed effect entries placed on scene objects: plays them all once at start.

#include <vector>

#include "battle/FxHero.h"
#include "platform/core/Behaviour.h"

class C_FX : public engine::Behaviour {
public:
    std::vector<FxHero> Fxs;

protected:
    void Start() override;
};
