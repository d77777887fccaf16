#pragma once
// An on/off switch. Its graphic (the check mark) is enabled exactly while it is on. In a
// ToggleGroup at most one toggle is on: turning one on turns the others off first (their
// onValueChanged(false) runs before its own onValueChanged(true)); a click on the toggle that
// is on does nothing unless the group allows switching off. A disabled toggle is out of its
// group until enabled again; one that comes back on turns the others off.

#include "platform/core/Event.h"
#include "platform/core/ObjRef.h"
#include "platform/ui/Selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable {
public:
    bool isOn() const { return isOn_; }
    /// Runs onValueChanged when the value changes.
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);
    Event<bool>& onValueChanged() { return onValueChanged_; }

    /// The check mark; may be empty.
    const ObjRef<Graphic>& graphic() const { return graphic_; }
    void setGraphic(ObjRef<Graphic> graphic);

    ToggleGroup* group() const;
    /// Joins (or with null leaves) a group. Joining while on may turn the group's other
    /// toggle off.
    void setGroup(ToggleGroup* group);

    /// A tap: flips the value when the toggle can respond and its group allows it. Returns
    /// whether the value changed.
    bool click();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void set(bool on, bool notify);
    void showGraphic();

    bool isOn_ = false;
    Event<bool> onValueChanged_;
    ObjRef<Graphic> graphic_;
    ObjRef<ToggleGroup> group_;
};

}  // namespace engine
