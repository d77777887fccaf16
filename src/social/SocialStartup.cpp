#include "social/SocialStartup.h"

#include "connection/GameHandleExtension.h"
#include "social/MailHandle.h"
#include "social/MailManager.h"

void registerSocialFeatures() {
    MailManager::registerTemplates();
    GameHandleExtension::registerHandler(ResponseHandler::MailHandle, &MailHandle::onMessage);
}
