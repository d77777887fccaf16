#pragma once
// Replies and pushes of the extension "chat" (31000 to 31007; 31006 is the guild's). Each
// handler logs the reply, reads its 16-bit "ec" where it has one (non-zero: the error toast,
// and it stops), builds the records and hands them to the screens registered in `screens`;
// a screen that does not exist (an empty hook) gets nothing and a pushed message is lost.
// Main thread only.

#include <cstdint>
#include <functional>
#include <vector>

#include "social/M_LogGuild.h"
#include "social/chat/M_Chat.h"
#include "social/chat/PrivateChats.h"

namespace engine {
class ParamObject;
}

class ChatHandle {
public:
    struct Screens {
        /// 31000: the chat screen, when it exists; takes both dictionaries in place of its own.
        std::function<void(PublicChats&&, PrivateChats&&)> chatLoaded;
        /// 31003: the chat screen, when it is active (message, kind, sender id).
        std::function<void(const M_MessageChat&, std::int32_t, std::int64_t)> messagePushed;
        /// 31007: the chat screen, when it exists (the partner whose conversation went).
        std::function<void(std::int64_t)> privateRemoved;
        /// 31002: the guild screen, when it exists and is active (log records, messages).
        std::function<void(std::vector<M_LogGuild>&&, std::vector<M_MessageChat>&&)>
            guildChatLoaded;
        /// 31003 of kind 2: the guild screen, when it is active (message, sender id).
        std::function<void(const M_MessageChat&, std::int64_t)> guildMessagePushed;
    };
    static Screens screens;

    static void onMessage(const engine::ParamObject& params);

    static void handleLoadSceneChat(const engine::ParamObject& params);
    static void handleLeaveSceneChat(const engine::ParamObject& params);
    static void handleGuildChat(const engine::ParamObject& params);
    static void handleReceiveMessage(const engine::ParamObject& params);
    static void handleSendMessage(const engine::ParamObject& params);
    static void handleGetMoreMessage(const engine::ParamObject& params);
    static void handleRemovePrivateChat(const engine::ParamObject& params);

    /// One message entry of a loaded list; `sender` or `receiver` set by its author.
    static M_MessageChat readMessageEntry(const engine::ParamObject& entry);
    /// One chat entry of the load reply with its messages, reversed.
    static M_Chat readChatEntry(const engine::ParamObject& entry);
    static M_LogGuild readLogEntry(const engine::ParamObject& entry);
};
