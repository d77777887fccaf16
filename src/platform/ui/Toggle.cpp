#include "platform/ui/Toggle.h"

#include "platform/ui/ToggleGroup.h"

namespace engine {

void Toggle::setIsOn(bool on) {
    set(on, true);
}

void Toggle::setIsOnWithoutNotify(bool on) {
    set(on, false);
}

void Toggle::set(bool on, bool notify) {
    if (on == isOn_) return;
    isOn_ = on;
    // Only a live toggle is part of its group's rule (it leaves the group while disabled).
    if (on && isActiveAndEnabled()) {
        if (ToggleGroup* g = group_.get()) g->notifyToggleOn(*this, notify);
    }
    showGraphic();
    if (notify) onValueChanged_.invoke(on);
}

void Toggle::setGraphic(ObjRef<Graphic> graphic) {
    graphic_ = graphic;
    showGraphic();
}

void Toggle::showGraphic() {
    if (Graphic* g = graphic_.get()) g->setEnabled(isOn_);
}

ToggleGroup* Toggle::group() const {
    return group_.get();
}

void Toggle::setGroup(ToggleGroup* group) {
    if (group_.get() == group) return;
    if (ToggleGroup* old = group_.get()) old->unregisterToggle(*this);
    group_ = group;
    if (!group) return;
    group->registerToggle(*this);
    if (isOn_) group->notifyToggleOn(*this, true);
}

bool Toggle::click() {
    if (!canRespond()) return false;
    const ToggleGroup* g = group_.get();
    if (isOn_ && g && !g->allowSwitchOff()) return false;
    setIsOn(!isOn_);
    return true;
}

void Toggle::OnEnable() {
    ToggleGroup* g = group_.get();
    if (!g) return;
    g->registerToggle(*this);
    if (isOn_) g->notifyToggleOn(*this, true);  // back in the group: the one turned on last wins
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group_.get()) g->unregisterToggle(*this);
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.getEvenIfFlagged()) g->unregisterToggle(*this);
}

}  // namespace engine
