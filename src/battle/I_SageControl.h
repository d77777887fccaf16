#pragma once
// The sage and celestial view's operations beyond the fighter interface that playback uses.

#include <cstdint>

#include "battle/I_Control.h"

class M_Sage;

class I_SageControl : public I_Control {
public:
    /// Builds the view's panel for the fight's sage or celestial.
    virtual void set(const M_Sage& sage) = 0;
    /// Empties the view before a fight.
    virtual void Clear() = 0;
    /// The skill is an active skill (it acts on the board).
    virtual bool CheckSkill(const engine::ParamValue& skill) = 0;
    /// An energy change of value on each non-empty active skill (slot -1: all of them).
    virtual void ChangeEpAs(std::int32_t value, std::int32_t slot) = 0;
    /// The object of active-skill button idx (the tutorial hand points at it), or null.
    virtual engine::GameObject* GetASObj(std::int32_t idx) = 0;
};
