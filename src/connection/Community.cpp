#include "connection/Community.h"

#include "connection/ExternalPages.h"
#include "modes/QuestSendUtil.h"
#include "shell/NotiManager.h"
#include "shell/UiManager.h"

void Community::onFB() {
    visit(ExternalPages::kCommunitySocial, "all15", "btn_community#facebook");
}

void Community::onReddit() {
    visit(ExternalPages::kCommunityForum, "all16", "btn_community#reddit");
}

void Community::onDiscord() {
    visit(ExternalPages::kCommunityChat, "all17", "btn_community#discord");
}

void Community::visit(std::string_view page, const std::string& questStep, const char* badge) {
    ExternalPages::open(page);
    QuestSendUtil::AddProgressQuest(questStep);
    if (badge && NotiManager::instance) NotiManager::instance->RecNoti(false, {badge});
}

void Community::onBack() {
    if (UiManager::instance) UiManager::instance->CanvasStaticsFullScenePopup(gameObject(), false);
}
