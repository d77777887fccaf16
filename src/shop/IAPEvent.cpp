#include "shop/IAPEvent.h"

IAPEvent* IAPEvent::Instance = nullptr;

void IAPEvent::Awake() {
    Instance = this;
}

void IAPEvent::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void IAPEvent::showContentBanner(bool show) {
    if (engine::GameObject* panel = Parent.get()) panel->setActive(show);
}
