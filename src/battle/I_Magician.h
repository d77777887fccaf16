#pragma once
// The per-skill script of an ultimate's template: the effect shown after its video.

#include "platform/core/Routine.h"

class I_Magician {
public:
    virtual ~I_Magician() = default;
    virtual engine::Routine Play() = 0;
};
