/*
 * Applies energy changes to a sage's slot and mirrors them on its bar, which may be null; the slot
 * is updated either way.
 */
#include "battle/SageEnergy.h"

#include <cstdlib>

#include "battle/C_UIMagician.h"
#include "heroes/M_Magician.h"

std::string SageEnergy::textFor(std::int32_t value, bool wasFull) {
    // -5 reads "- 5", even on a full bar.
    if (value < 0) return "- " + std::to_string(std::abs(value));
    if (wasFull) return {};
    return "+ " + std::to_string(value);
}

void SageEnergy::apply(M_Magician& slot, C_UIMagician* bar, std::int32_t value, bool& isFullMana) {
    if (bar) {
        // Fullness is tested before the change, so the gain that fills the bar still gets its
        // text.
        std::string text = textFor(value, slot.Current_ep() >= slot.max_ep);
        if (!text.empty())
            bar->StartCoroutine(bar->_CreateText(C_Enum::TypeText::Mana, std::move(text)));
    }
    slot.Current_ep(slot.Current_ep() + value);
    show(slot, bar, isFullMana);
}

void SageEnergy::applyQueue(M_Magician& slot, C_UIMagician* bar, std::vector<M_Prop>& queue,
                            bool& isFullMana) {
    for (const M_Prop& change : queue) apply(slot, bar, change.par8d0, isFullMana);
    queue.clear();
}

void SageEnergy::show(const M_Magician& slot, C_UIMagician* bar, bool& isFullMana) {
    if (bar) {
        // A slot without a maximum shows an empty bar instead of dividing by zero.
        bar->Value(slot.max_ep > 0
                       ? static_cast<float>(slot.Current_ep()) / static_cast<float>(slot.max_ep)
                       : 0.0f);
        bar->TestEP(slot.Current_ep(), slot.max_ep);
    }
    // Only ever sets the flag; clearing it is the caller's job.
    if (slot.Current_ep() >= slot.max_ep) isFullMana = true;
}
