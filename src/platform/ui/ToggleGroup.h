#pragma once
// Keeps at most one of its toggles on. Toggles join through Toggle::setGroup, in that order;
// a toggle that is disabled or destroyed leaves the group.
//   allowSwitchOff: the on toggle may be clicked off, leaving none on. Default false; then, at
//   Start, a group with toggles but none on turns its first toggle on.

#include <vector>

#include "platform/core/ObjRef.h"
#include "platform/ui/UiBehaviour.h"

namespace engine {

class Toggle;

class ToggleGroup : public UiBehaviour {
public:
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void setAllowSwitchOff(bool value) { allowSwitchOff_ = value; }

    bool anyTogglesOn() const;
    /// The toggles that are on (at most one, unless set from outside the group's rules).
    void activeToggles(std::vector<Toggle*>& out) const;
    /// The first toggle that is on, or null.
    Toggle* firstActiveToggle() const;
    /// Turns every toggle off, with or without their callbacks.
    void setAllTogglesOff(bool sendCallback = true);
    /// The group's toggles in joining order.
    void toggles(std::vector<Toggle*>& out) const;

    // Called by Toggle.
    void registerToggle(Toggle& toggle);
    void unregisterToggle(Toggle& toggle);
    /// Turns every toggle but `on` off.
    void notifyToggleOn(Toggle& on, bool sendCallback);

protected:
    void Start() override;

private:
    bool allowSwitchOff_ = false;
    std::vector<ObjRef<Toggle>> toggles_;
};

}  // namespace engine
