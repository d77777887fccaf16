#include "connection/AccountStartup.h"

#include <utility>

#include "connection/AccountManagementAnim.h"
#include "connection/ChooseServer.h"
#include "connection/HandleUserInfo.h"
#include "connection/LoginGame.h"
#include "connection/SelectServer.h"
#include "connection/SocialSignInRoute.h"
#include "platform/config/BuildConfig.h"
#include "platform/core/SceneManager.h"
#include "shell/playerGUIPrf.h"

namespace {

/// Runs what was registered before, then `action`: several screens close on one reply.
void alsoRun(HandleUserInfo::Action& hook, HandleUserInfo::Action action) {
    hook = [before = std::move(hook), action = std::move(action)] {
        if (before) before();
        action();
    };
}

void closeProfile() {
    if (playerGUIPrf::instance) playerGUIPrf::instance->closeProfile();
}

}  // namespace

void registerAccountScenes() {
    engine::SceneManager::registerScene(LoginGame::kScene, &LoginGame::buildScene);
    if (engine::config::flag("build", "isTest")) {
        ChooseServer::registerTemplates();
        engine::SceneManager::registerScene(ChooseServer::kScene, &ChooseServer::buildScene);
    }
    SelectServer::registerTemplates();
    AccountManagementAnim::registerTemplates();
}

void registerAccountFeatures() {
    HandleUserInfo::Screens& screens = HandleUserInfo::screens;
    screens.serverList = [](const engine::ParamObject& params) {
        if (SelectServer::instance) SelectServer::instance->setData(params);
    };
    alsoRun(screens.closeServerSwitch, [] {
        closeProfile();
        if (SelectServer::instance) SelectServer::instance->close();
    });
    alsoRun(screens.closeAccountManagement, [] {
        closeProfile();
        if (AccountManagementAnim::instance) AccountManagementAnim::instance->close();
    });
    screens.linkSuccess = &SocialSignInRoute::onLinkConfirmed;
    screens.linkError = &SocialSignInRoute::onLinkRefused;
}
