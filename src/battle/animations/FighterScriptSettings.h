#pragma once
// The script settings that the kinds' fighter templates carry (effect, bullet and muzzle
// names, lists, tails and mirror times), read once from the content table. Main thread only.

#include <string>
#include <string_view>
#include <vector>

#include "battle/animations/ScriptSettings.h"

class FighterScriptSettings {
public:
    /// The kind's settings; a kind the table lacks gets only its kind (logged), so its row's
    /// defaults hold.
    static ScriptSettings find(std::string_view kind);
    /// Whether the table holds the kind's own settings.
    static bool has(std::string_view kind);
    /// Every kind the table holds, in id order.
    static std::vector<std::string> kinds();
    /// Forgets the table; it is read again on the next find.
    static void reset();
};
