#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

namespace engine {

bool ToggleGroup::anyTogglesOn() const {
    return firstActiveToggle() != nullptr;
}

void ToggleGroup::activeToggles(std::vector<Toggle*>& out) const {
    for (const ObjRef<Toggle>& ref : toggles_) {
        if (Toggle* t = ref.get(); t && t->isOn()) out.push_back(t);
    }
}

Toggle* ToggleGroup::firstActiveToggle() const {
    for (const ObjRef<Toggle>& ref : toggles_) {
        if (Toggle* t = ref.get(); t && t->isOn()) return t;
    }
    return nullptr;
}

void ToggleGroup::toggles(std::vector<Toggle*>& out) const {
    for (const ObjRef<Toggle>& ref : toggles_) {
        if (Toggle* t = ref.get()) out.push_back(t);
    }
}

void ToggleGroup::setAllTogglesOff(bool sendCallback) {
    const bool allowed = allowSwitchOff_;
    allowSwitchOff_ = true;  // turning off is what was asked, whatever the rule
    for (std::size_t i = 0; i < toggles_.size(); ++i) {
        // Index loop: a callback may add or remove toggles.
        if (Toggle* t = toggles_[i].get()) {
            sendCallback ? t->setIsOn(false) : t->setIsOnWithoutNotify(false);
        }
    }
    allowSwitchOff_ = allowed;
}

void ToggleGroup::registerToggle(Toggle& toggle) {
    const ObjRef<Toggle> ref(&toggle);
    if (std::find(toggles_.begin(), toggles_.end(), ref) == toggles_.end()) toggles_.push_back(ref);
}

void ToggleGroup::unregisterToggle(Toggle& toggle) {
    const ObjRef<Toggle> ref(&toggle);
    std::erase_if(toggles_, [&](const ObjRef<Toggle>& t) { return t == ref || !t.valid(); });
}

void ToggleGroup::notifyToggleOn(Toggle& on, bool sendCallback) {
    for (std::size_t i = 0; i < toggles_.size(); ++i) {
        Toggle* t = toggles_[i].get();
        if (!t || t == &on || !t->isOn()) continue;
        sendCallback ? t->setIsOn(false) : t->setIsOnWithoutNotify(false);
    }
}

void ToggleGroup::Start() {
    if (allowSwitchOff_ || anyTogglesOn()) return;
    for (const ObjRef<Toggle>& ref : toggles_) {
        if (Toggle* t = ref.get()) {
            t->setIsOn(true);
            return;
        }
    }
}

}  // namespace engine
