#include "shell/ChangeTab.h"

#include "platform/ui/Image.h"

void ChangeTab::Awake() {
    showSprite();
}

void ChangeTab::ChangePhase() {
    enter(!isActive);
}

void ChangeTab::OnClickActive() {
    if (!isActive) enter(true);
}

void ChangeTab::OnClickDisable() {
    if (isActive) enter(false);
}

void ChangeTab::enter(bool active) {
    isActive = active;
    showSprite();
    const std::function<void()>& callback = active ? eventActive : eventDisable;
    if (callback) callback();
}

void ChangeTab::showSprite() const {
    if (engine::Image* image = Parent.get()) image->setSprite(isActive ? Active : Disable);
}
