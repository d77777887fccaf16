#include "connection/AccountManage.h"

#include "platform/ui/Button.h"
#include "shell/GameManager.h"

AccountManage* AccountManage::instance = nullptr;

void AccountManage::Awake() {
    instance = this;
}

void AccountManage::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void AccountManage::OnEnable() {
    const bool linked = GameManager::instance && !GameManager::instance->m_User.linked.empty();
    if (switchBtn) switchBtn->setInteractable(linked);
}
