/*
 * Connects the guild code to replies, templates and pushes from the rest of the program. The chat
 * and money hooks look up GuildUI::instance each time they run, so they can be set before a screen
 * exists. What they receive is passed on only while that screen is active, and is dropped
 * otherwise.
 */
#include "social/GuildStartup.h"

#include <utility>

#include "connection/GameHandleExtension.h"
#include "items/bag/BagHandle.h"
#include "social/DialogGuildAdmin.h"
#include "social/DialogGuildSettings.h"
#include "social/GuildHandle.h"
#include "social/GuildTemplates.h"
#include "social/GuildUI.h"
#include "social/NodeCelestial.h"
#include "social/NodeListGuild.h"
#include "social/NodeListGuildGift.h"
#include "social/NodeMembersGuild.h"
#include "social/chat/ChatHandle.h"

namespace {

// Existing is not enough: a screen that is switched off also counts as inactive.
bool screenActive() {
    return GuildUI::instance && GuildUI::instance->isActiveAndEnabled();
}

}  // namespace

void registerGuildFeatures() {
    GameHandleExtension::registerHandler(ResponseHandler::GuildHandle, &GuildHandle::onMessage);
    guild_templates::registerTemplates();
    NodeMembersGuild::registerFeature();
    DialogJoinGuild::registerFeature();
    DialogGuildSettings::registerFeature();
    DialogGuildAdmin::registerFeature();
    NodeListGuildGift::registerFeature();
    NodeCelestial::registerFeature();
    // The log lines are only read, while the messages are moved on, because LoadUIChat takes that
    // list by value and merges into it.
    ChatHandle::screens.guildChatLoaded = [](std::vector<M_LogGuild>&& logs,
                                             std::vector<M_MessageChat>&& messages) {
        if (screenActive()) GuildUI::instance->LoadUIChat(logs, std::move(messages));
    };
    ChatHandle::screens.guildMessagePushed = [](const M_MessageChat& message, std::int64_t) {
        if (screenActive()) GuildUI::instance->SetRecordMess(message);
    };
    BagHandle::screens.guildUpdateMoney = [] {
        if (screenActive()) GuildUI::instance->updateMoney();
    };
}
