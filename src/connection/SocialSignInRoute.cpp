#include "connection/SocialSignInRoute.h"

#include <algorithm>

#include "connection/AccountManagementAnim.h"
#include "connection/AnalyticsManager.h"
#include "connection/LinkAcountManage.h"
#include "connection/ServersManager.h"
#include "connection/SmartFoxConnection.h"
#include "connection/UserSendUtil.h"
#include "platform/core/Log.h"
#include "shell/GameManager.h"

std::deque<std::int32_t> SocialSignInRoute::pendingLinks_;

namespace {

AnalyticsManager::LoginType analyticsType(C_Enum::LOGIN_TYPE network) {
    return network == C_Enum::LOGIN_TYPE::FACEBOOK ? AnalyticsManager::LoginType::Facebook
                                                   : AnalyticsManager::LoginType::Google;
}

void disableLinkButton(C_Enum::LOGIN_TYPE network) {
    LinkAcountManage* panel = LinkAcountManage::instance;
    if (!panel) return;
    if (network == C_Enum::LOGIN_TYPE::FACEBOOK) panel->disableFB();
    if (network == C_Enum::LOGIN_TYPE::GOOGLE) panel->disableGG();
}

}  // namespace

void SocialSignInRoute::route(C_Enum::LOGIN_TYPE network, const std::string& token) {
    const auto number = static_cast<std::int32_t>(network);
    if (token.empty()) {
        engine::log::warn("social sign-in on network ", number, " gave no token; nothing sent");
        return;
    }
    if (AccountManagementAnim::instance || LinkAcountManage::instance) {
        const AccountManagementAnim* popup = AccountManagementAnim::instance;
        if (popup && popup->type == AccountManagementAnim::kLinkMode) {
            // A request the send rule drops gets no answer: only one that goes out waits,
            // and its button stays off until the server decides.
            const SmartFoxConnection* connection = SmartFoxConnection::Instance;
            if (connection && connection->isLoggedIn) {
                pendingLinks_.push_back(number);
                disableLinkButton(network);
            }
            UserSendUtil::RequestLinkAccount(number, token);
        } else {
            UserSendUtil::RequestSwitchAccount(number, token);
        }
    } else if (ServersManager::instance) {
        ServersManager::instance->LoginSocial(token, number);
    } else {
        engine::log::error("social sign-in with no account popup and no server manager");
    }
    if (AnalyticsManager::Instance)
        AnalyticsManager::Instance->SignInOnFirebase(token, analyticsType(network));
}

void SocialSignInRoute::onLinkConfirmed() {
    if (pendingLinks_.empty()) {
        engine::log::warn("link confirmation with no link request waiting");
    } else {
        const std::int32_t network = pendingLinks_.front();
        pendingLinks_.pop_front();
        if (GameManager* manager = GameManager::instance) {
            std::vector<std::int32_t>& linked = manager->m_User.linked;
            if (std::find(linked.begin(), linked.end(), network) == linked.end())
                linked.push_back(network);
        }
    }
    if (LinkAcountManage::instance) LinkAcountManage::instance->onLinkSuccess();
}

void SocialSignInRoute::onLinkRefused() {
    if (!pendingLinks_.empty()) pendingLinks_.pop_front();
    if (LinkAcountManage::instance) LinkAcountManage::instance->onLinkError();
}
