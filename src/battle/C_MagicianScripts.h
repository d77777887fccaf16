#pragma once
// The effect scripts of the sage and celestial ultimates' templates. Each starts its effect
// step without waiting for it and is done after timeAn / game speed. Which script a skill uses
// is set by its template: C_Magician_ shows nothing of its own; C_Magician_FxHit (SS0001,
// SS0016) hits each target with its own effect; C_Magician_FxHitOne (SS0013 to SS0015,
// CEL000S1, CEL001S1) shows one effect at the targets' centre, on the buff targets without hit
// reactions when onBuffs is set (SS0013).

#include <string>

#include "battle/I_Magician.h"
#include "platform/core/Behaviour.h"

class C_Magician_ : public engine::Behaviour, public I_Magician {
public:
    float timeAn = 1.0f;
    engine::Routine Play() override;
};

class C_Magician_FxHit : public engine::Behaviour, public I_Magician {
public:
    float timeAn = 1.0f;
    std::string fx;
    float timefx = 0.0f;
    float timeHit = 0.0f;
    engine::Routine Play() override;
};

class C_Magician_FxHitOne : public engine::Behaviour, public I_Magician {
public:
    float timeAn = 1.0f;
    std::string fx;
    float timefx = 0.0f;
    float timeHit = 0.0f;
    bool onBuffs = false;
    engine::Routine Play() override;
};
