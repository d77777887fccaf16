#pragma once
// One row of the language box: a language's display name and a toggle in the box's group.
// Turning the toggle on makes its language the box's pending choice. Main thread only.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Text;
class Toggle;
class ToggleGroup;
}  // namespace engine

class LanguageToggle : public engine::Behaviour {
public:
    engine::ObjRef<engine::Text> language;
    engine::ObjRef<engine::Toggle> toggle;
    std::string langId;

    /// Shows the code's display name from the game manager's language table; the toggle is on
    /// exactly when the code is the current one (set without its callback, so showing the
    /// current language is not a choice).
    void setData(const std::string& code, const std::string& currentCode);
    void setToggleGroup(engine::ToggleGroup* group);
    /// Bound to the toggle turning on.
    void onToggleTrigger();
};
