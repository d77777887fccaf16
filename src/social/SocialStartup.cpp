/*
 * Runs the registration of friends, mail, chat and guilds in one place, so that reply handlers,
 * templates and hooks are installed together.
 */
#include "social/SocialStartup.h"

#include "connection/ConnectionHooks.h"
#include "connection/GameHandleExtension.h"
#include "social/FriendStartup.h"
#include "social/GuildStartup.h"
#include "social/MailHandle.h"
#include "social/MailManager.h"
#include "social/chat/ChatHandle.h"
#include "social/chat/ChatSendUtil.h"
#include "social/chat/ChatUI.h"

void registerSocialFeatures() {
    registerFriendFeatures();
    MailManager::registerTemplates();
    GameHandleExtension::registerHandler(ResponseHandler::MailHandle, &MailHandle::onMessage);
    GameHandleExtension::registerHandler(ResponseHandler::ChatHandle, &ChatHandle::onMessage);
    ChatUI::registerFeature();
    registerGuildFeatures();
    // Lets the connection code reload chat through a hook, without calling the chat code directly.
    ConnectionHooks::reloadChatScene = [] { ChatSendUtil::LoadChatScene(0); };
}
