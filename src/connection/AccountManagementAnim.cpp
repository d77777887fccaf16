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

void AccountManagementAnim::play(std::string_view clip,
                                 const engine::ObjRef<engine::GameObject>& shown) {
    if (auto* clips = getComponent<engine::ClipPlayer>()) clips->play(clip);
    showOnly(shown);
}

void AccountManagementAnim::showOnly(const engine::ObjRef<engine::GameObject>& shown) {
    for (const auto* panel : {&managePanel, &linkPanel, &switchPanel})
        if (*panel) (*panel)->setActive(panel == &shown);
}

void AccountManagementAnim::manageToLink() {
    play("manageToLink", linkPanel);
    type = kLinkMode;
}

void AccountManagementAnim::manageToSwitch() {
    play("manageToSwitch", switchPanel);
    type = kSwitchMode;
}

void AccountManagementAnim::linkToManage() {
    play("linkToManage", managePanel);
}

void AccountManagementAnim::switchToManage() {
    play("switchToManage", managePanel);
}

void AccountManagementAnim::close() {
    if (UiManager::instance) {
        UiManager::instance->CanvasStaticsFullScenePopup(gameObject(), false);
    } else {
        gameObject()->setActive(false);
    }
}
