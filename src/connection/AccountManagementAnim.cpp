#include "connection/AccountManagementAnim.h"

#include "platform/anim/ClipPlayer.h"
#include "platform/core/GameObject.h"
#include "shell/UiManager.h"

AccountManagementAnim* AccountManagementAnim::instance = nullptr;

void AccountManagementAnim::Awake() {
    instance = this;
}

void AccountManagementAnim::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void AccountManagementAnim::play(std::string_view clip) {
    if (auto* clips = getComponent<engine::ClipPlayer>()) clips->play(clip);
}

void AccountManagementAnim::manageToLink() {
    play("manageToLink");
    type = kLinkMode;
}

void AccountManagementAnim::manageToSwitch() {
    play("manageToSwitch");
    type = kSwitchMode;
}

void AccountManagementAnim::linkToManage() {
    play("linkToManage");
}

void AccountManagementAnim::switchToManage() {
    play("switchToManage");
}

void AccountManagementAnim::close() {
    if (UiManager::instance) {
        UiManager::instance->CanvasStaticsFullScenePopup(gameObject(), false);
    } else {
        gameObject()->setActive(false);
    }
}
