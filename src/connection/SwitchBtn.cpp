#include "connection/SwitchBtn.h"

#include "platform/core/GameObject.h"

SwitchBtn* SwitchBtn::instance = nullptr;

namespace {

void show(const engine::ObjRef<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* target = object.get()) target->setActive(shown);
}

}  // namespace

void SwitchBtn::Awake() {
    instance = this;
}

void SwitchBtn::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void SwitchBtn::setState(bool on) {
    show(HL, on);
    show(togR, on);
    show(togL, !on);
}

bool SwitchBtn::getState() const {
    const engine::GameObject* off = togL.get();
    return !(off && off->activeSelf());
}

void SwitchBtn::onClick() {
    setState(!getState());
}
