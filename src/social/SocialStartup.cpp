#include "social/SocialStartup.h"

#include "connection/GameHandleExtension.h"
#include "social/FriendStartup.h"
#include "social/MailHandle.h"
#include "social/MailManager.h"

void registerSocialFeatures() {
    registerFriendFeatures();
    MailManager::registerTemplates();
    GameHandleExtension::registerHandler(ResponseHandler::MailHandle, &MailHandle::onMessage);
}
