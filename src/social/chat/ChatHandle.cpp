/*
 * Turns chat replies and pushes into message, chat and log records and passes them to whichever
 * screens have set a hook. onMessage picks the handler by command id; the handlers that deliver
 * something check the error code, read all their fields, and call the hooks last. Because of that
 * order a reply that fails halfway through reading reaches no screen. The hooks are static and
 * shared, and each is tested before its call.
 */
#include "social/chat/ChatHandle.h"

#include <algorithm>
#include <string>

#include "connection/CmdDefine.h"
#include "data/C_Params.h"
#include "data/ReplyLists.h"
#include "platform/core/Log.h"
#include "platform/net/ParamObject.h"
#include "shell/GameManager.h"

ChatHandle::Screens ChatHandle::screens;

namespace {

// These kinds decide the routing: private chats are stored by partner instead of by kind, and
// guild pushes go to a second hook as well.
constexpr std::int32_t kGuild = 2;
constexpr std::int32_t kPrivate = 3;

/// True when "ec" is 0; otherwise the error toast.
bool succeeded(const engine::ParamObject& params) {
    const std::int16_t code = params.getShort("ec");
    if (code == 0) return true;
    // The toast shows the bare code as text; without a game manager the failure is still returned,
    // only unseen.
    if (GameManager::instance) GameManager::instance->showNoti(std::to_string(code), false);
    return false;
}

std::int64_t ownId() {
    // The logged-in player, as the login reply left it on the game manager.
    return GameManager::instance ? GameManager::instance->m_User.uId : 0;
}

/// Each object of the array under `key`; a non-object element is logged and skipped.
template <class Visit>
void forEachObject(const engine::ParamObject& params, const char* key, Visit visit) {
    // A missing list is logged and visits nothing, without failing the whole reply: the caller
    // goes on with an empty result.
    const engine::ParamArray* list = params.tryGetArray(key);
    if (!list) {
        engine::log::error("chat reply: \"", key, "\" is missing or not an array");
        return;
    }
    // The loop runs to the count given by readCount, not directly to the array's size.
    const std::size_t count = reply_lists::readCount(list->size(), key);
    for (std::size_t i = 0; i < count; ++i) {
        if (const engine::ParamObject* entry = list->tryGetObject(i))
            visit(*entry);
        else
            engine::log::error("chat reply: \"", key, "\" element ", i, " is not an object");
    }
}

// Looks up the title for a chat kind. An unknown kind is logged and gets an empty title, but its
// chat is still kept by the caller.
std::string titleOf(std::int32_t kind) {
    const auto found = C_Params::ChatType.find(kind);
    if (found != C_Params::ChatType.end()) return found->second;
    engine::log::error("chat reply: unknown chat kind ", kind);
    return {};
}

}  // namespace

void ChatHandle::onMessage(const engine::ParamObject& params) {
    try {
        switch (params.getInt(CmdDefine::CMDID)) {
            case CmdDefine::LOAD_SCENE_CHAT:
                return handleLoadSceneChat(params);
            case CmdDefine::LEAVE_SCENE_CHAT:
                return handleLeaveSceneChat(params);
            case CmdDefine::LOAD_SCENE_CHAT_GUILD:
                return handleGuildChat(params);
            case CmdDefine::RECEIVER_MESSAGE:
                return handleReceiveMessage(params);
            case CmdDefine::SEND_MESSAGE_CHAT:
                return handleSendMessage(params);
            case CmdDefine::GET_MORE_MESSAGE:
                return handleGetMoreMessage(params);
            case CmdDefine::REMOVE_PRIVATE_CHAT:
                return handleRemovePrivateChat(params);
            default:
                return;
        }
    } catch (const engine::ParamReadError& error) {
        engine::log::error("chat reply: ", error.what());
    }
}

// Reads one message of a loaded list, where uId is the author. A pushed message differs: there uId
// is the other party.
M_MessageChat ChatHandle::readMessageEntry(const engine::ParamObject& entry) {
    M_MessageChat message;
    message.uId = entry.getLong("uid");
    message.uName = entry.getText("name");
    message.message = entry.getText("mess");
    message.time = entry.getInt("time");
    message.level = entry.getInt("level");
    message.frame = entry.getInt("frame");
    message.avaId = entry.getText("aid");
    (message.uId == ownId() ? message.sender : message.receiver) = message.uId;
    return message;
}

M_Chat ChatHandle::readChatEntry(const engine::ParamObject& entry) {
    M_Chat chat;
    chat.type = entry.getInt("type");
    // The name is the title of the chat kind; the partner's own name, when sent, goes into
    // receiverName below.
    chat.name = titleOf(chat.type);
    // The receiver fields are optional, so each is read only when its key is present and otherwise
    // keeps its default.
    if (entry.containsKey("receiver")) chat.receiverId = entry.getLong("receiver");
    if (entry.containsKey("name")) chat.receiverName = entry.getText("name");
    if (entry.containsKey("aid")) chat.receiverAvar = entry.getText("aid");
    if (entry.containsKey("frame")) chat.receiverFrame = entry.getInt("frame");
    if (entry.containsKey("level")) chat.receiverLevel = entry.getInt("level");
    forEachObject(entry, "mess", [&chat](const engine::ParamObject& message) {
        chat.lstMess.push_back(readMessageEntry(message));
    });
    // The list is turned round once complete: entries sent as a, b, c are stored as c, b, a. Code
    // that adds to or pages through lstMess has to keep to this order.
    std::reverse(chat.lstMess.begin(), chat.lstMess.end());
    return chat;
}

M_LogGuild ChatHandle::readLogEntry(const engine::ParamObject& entry) {
    M_LogGuild log;
    log.id = entry.getText("id");
    log.time = entry.getInt("time");
    log.param = entry.getTextArray("param");
    return log;
}

// Sorts the loaded chats into two dictionaries, private ones by partner id and the rest by kind. A
// second entry with the same key replaces the first.
void ChatHandle::handleLoadSceneChat(const engine::ParamObject& params) {
    ENGINE_LOG_DEV("chat load: ", params.dump());
    if (!succeeded(params)) return;
    PublicChats chats;
    PrivateChats conversations;
    forEachObject(params, "list", [&](const engine::ParamObject& entry) {
        M_Chat chat = readChatEntry(entry);
        if (chat.type == kPrivate) {
            // The key is copied out first, so it is not read from a chat that is being moved away
            // in the same call.
            const std::int64_t partner = chat.receiverId;
            conversations.insert_or_assign(partner, std::move(chat));
        } else {
            const std::int32_t kind = chat.type;
            chats.insert_or_assign(kind, std::move(chat));
        }
    });
    // The hook is called even when both dictionaries are empty, so a screen can replace its old
    // chats with nothing.
    if (screens.chatLoaded) screens.chatLoaded(std::move(chats), std::move(conversations));
}

void ChatHandle::handleLeaveSceneChat(const engine::ParamObject& params) {
    ENGINE_LOG_DEV("chat leave: ", params.dump());
}

// Reads the guild's messages and log records from one reply. Unlike readChatEntry, it keeps the
// messages in the order sent. If either list is missing, the other is still delivered.
void ChatHandle::handleGuildChat(const engine::ParamObject& params) {
    ENGINE_LOG_DEV("guild chat load: ", params.dump());
    if (!succeeded(params)) return;
    std::vector<M_MessageChat> messages;
    forEachObject(params, "mess", [&messages](const engine::ParamObject& entry) {
        messages.push_back(readMessageEntry(entry));
    });
    std::vector<M_LogGuild> logs;
    forEachObject(params, "logs", [&logs](const engine::ParamObject& entry) {
        logs.push_back(readLogEntry(entry));
    });
    if (screens.guildChatLoaded) screens.guildChatLoaded(std::move(logs), std::move(messages));
}

void ChatHandle::handleReceiveMessage(const engine::ParamObject& params) {
    ENGINE_LOG_DEV("chat push: ", params.dump());
    if (!succeeded(params)) return;
    M_MessageChat message;
    message.sender = params.getLong("sender");
    message.receiver = params.getLong("receiver");
    // Here uId names the other side of the conversation, whoever wrote the message. With own id 7,
    // a message from 7 to 9 and one from 9 to 7 both give uId 9, so both belong to the same
    // conversation.
    message.uId = message.sender == ownId() ? message.receiver : message.sender;
    message.uName = params.getText("name");
    message.message = params.getText("mess");
    message.time = params.getInt("time");
    message.level = params.getInt("level");
    message.frame = params.getInt("frame");
    message.avaId = params.getText("aid");
    const std::int32_t kind = params.getInt("type");
    // The general hook gets every accepted push, guild ones included. Both hooks take the message
    // by const reference, so the second sees it unchanged.
    if (screens.messagePushed) screens.messagePushed(message, kind, message.sender);
    if (kind == kGuild && screens.guildMessagePushed)
        screens.guildMessagePushed(message, message.sender);
}

void ChatHandle::handleSendMessage(const engine::ParamObject& params) {
    ENGINE_LOG_DEV("chat send: ", params.dump());
}

void ChatHandle::handleGetMoreMessage(const engine::ParamObject& params) {
    ENGINE_LOG_DEV("chat more: ", params.dump());
}

void ChatHandle::handleRemovePrivateChat(const engine::ParamObject& params) {
    ENGINE_LOG_DEV("chat remove: ", params.dump());
    if (!succeeded(params)) return;
    // The partner's id is the key under which handleLoadSceneChat stored the conversation.
    const std::int64_t partner = params.getLong("uid");
    if (screens.privateRemoved) screens.privateRemoved(partner);
}
