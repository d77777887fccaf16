#include "connection/LinkAcountManage.h"

#include "platform/ui/Button.h"
#include "shell/C_Enum.h"
#include "shell/GameManager.h"
#include "shell/NotiManager.h"

LinkAcountManage* LinkAcountManage::instance = nullptr;

namespace {

void setUsable(const engine::ObjRef<engine::Button>& button, bool usable) {
    if (button) button->setInteractable(usable);
}

}  // namespace

void LinkAcountManage::Awake() {
    instance = this;
}

void LinkAcountManage::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void LinkAcountManage::OnEnable() {
    if (!GameManager::instance) return;
    for (const std::int32_t network : GameManager::instance->m_User.linked) {
        if (network == static_cast<std::int32_t>(C_Enum::LOGIN_TYPE::FACEBOOK)) disableFB();
        if (network == static_cast<std::int32_t>(C_Enum::LOGIN_TYPE::GOOGLE)) disableGG();
    }
}

void LinkAcountManage::getBtnClick(const std::string& text) {
    btnClick = text;
}

void LinkAcountManage::disableFB() {
    setUsable(FB, false);
}

void LinkAcountManage::disableGG() {
    setUsable(GG, false);
}

void LinkAcountManage::onLinkError() {
    if (btnClick == "FB") setUsable(FB, true);
    if (btnClick == "GG") setUsable(GG, true);
    btnClick.clear();
}

void LinkAcountManage::onLinkSuccess() {
    const char* badge = btnClick == "FB"   ? "link_facebook"
                        : btnClick == "GG" ? "link_google"
                                           : nullptr;
    if (badge && NotiManager::instance) NotiManager::instance->RecNoti(false, {badge});
    btnClick.clear();
}
