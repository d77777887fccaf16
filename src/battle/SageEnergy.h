#pragma once
// The energy bar rule shared by a sage's active skills and its ultimate: queued changes are
// applied in arrival order, each clamped to the slot's range and shown on the bar; a gain is
// written over the bar only while it is not full yet. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "battle/M_Prop.h"

class C_UIMagician;
struct M_Magician;

struct SageEnergy {
    /// The bar's text for a change of value on a bar that is (or is not) full; empty: none.
    static std::string textFor(std::int32_t value, bool wasFull);
    /// Applies one change of value to the slot and its bar; sets isFullMana when it is full.
    static void apply(M_Magician& slot, C_UIMagician* bar, std::int32_t value, bool& isFullMana);
    /// Applies the queued changes in order and empties the queue.
    static void applyQueue(M_Magician& slot, C_UIMagician* bar, std::vector<M_Prop>& queue,
                           bool& isFullMana);
    /// Shows the slot's current value on the bar; sets isFullMana when it is full.
    static void show(const M_Magician& slot, C_UIMagician* bar, bool& isFullMana);
};
