#include "shell/ToggleSV.h"

#include "connection/ServersManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Toggle.h"

void ToggleSV::Awake() {
    toggle = getComponent<engine::Toggle>();
    engine::Toggle* control = toggle.get();
    if (!control) {
        engine::log::error("tutorial switch ", name(), " has no toggle");
        return;
    }
    control->onValueChanged().add([self = engine::ObjRef<ToggleSV>(this)](bool) {
        if (ToggleSV* owner = self.get()) owner->OnChange();
    });
}

void ToggleSV::OnEnable() {
    if (engine::Toggle* control = toggle.get()) control->setIsOn(!ServersManager::cheatTut);
}

void ToggleSV::OnChange() {
    if (const engine::Toggle* control = toggle.get()) ServersManager::cheatTut = !control->isOn();
}
