/*
 * Builds the chat requests and picks the room each one is sent with. Every request starts from
 * command, gains its own fields and leaves through send. The room comes from the game manager's
 * record of joined chat rooms, or for some requests from the connection's last joined room. Two of
 * them are dropped with a warning when the global room they need is missing.
 */
#include "social/chat/ChatSendUtil.h"

#include "connection/CmdDefine.h"
#include "connection/ServersManager.h"
#include "connection/SmartFoxConnection.h"
#include "data/ServerRequests.h"
#include "platform/core/Log.h"
#include "platform/net/GameClient.h"
#include "platform/net/ParamObject.h"
#include "shell/GameManager.h"

namespace {

constexpr std::int32_t kGlobal = 0;
constexpr std::int32_t kGuild = 2;

engine::ParamObject command(std::int32_t cmdid) {
    engine::ParamObject params;
    params.putInt(CmdDefine::CMDID, cmdid);
    return params;
}

// The connection's door sends only while the connection component exists and is logged in.
void send(const engine::ParamObject& params, const engine::GameRoom* room) {
    ServerRequests::send("chat", params, room);
}

/// The room recorded for a chat kind, or null.
const engine::GameRoom* roomOfKind(std::int32_t kind) {
    if (!GameManager::instance) return nullptr;
    const auto& rooms = GameManager::instance->chatRoomDict;
    const auto found = rooms.find(kind);
    if (found == rooms.end() || !found->second.m_sfsRoom) return nullptr;
    return &*found->second.m_sfsRoom;
}

const engine::GameRoom* lastJoinedRoom() {
    // The connection is looked up afresh at each call, because the active zone may have changed
    // since the last one; gameConn keeps the latest result.
    ChatSendUtil::gameConn = SmartFoxConnection::getConn(ServersManager::zoneActive);
    return ChatSendUtil::gameConn ? ChatSendUtil::gameConn->lastJoinedRoom() : nullptr;
}

}  // namespace

engine::GameClient* ChatSendUtil::gameConn = nullptr;

void ChatSendUtil::LoadChatScene(std::int32_t typeChat) {
    send(command(CmdDefine::LOAD_SCENE_CHAT), roomOfKind(typeChat));
}

void ChatSendUtil::RequestLeveaSceneChat() {
    // The last joined room stands in only when no chat room is recorded at all. If some are
    // recorded but the global one is not, the request is dropped instead of going out with an
    // unrelated room.
    const bool anyRoom = GameManager::instance && !GameManager::instance->chatRoomDict.empty();
    const engine::GameRoom* room = anyRoom ? roomOfKind(kGlobal) : lastJoinedRoom();
    if (anyRoom && !room) {
        engine::log::warn("chat leave not sent: no global chat room is joined");
        return;
    }
    send(command(CmdDefine::LEAVE_SCENE_CHAT), room);
}

void ChatSendUtil::LoadChatSceneGuild() {
    if (!GameManager::instance) {
        send(command(CmdDefine::LOAD_SCENE_CHAT_GUILD), nullptr);
        return;
    }
    const engine::GameRoom* room = roomOfKind(kGuild);
    // The guild's room is preferred, with the last joined room as the substitute when none is
    // recorded.
    send(command(CmdDefine::LOAD_SCENE_CHAT_GUILD), room ? room : lastJoinedRoom());
}

// Returns whether the message was passed on for sending, not whether the server accepted it.
// Without a global room the player is told and false comes back.
bool ChatSendUtil::SendMessage(std::int64_t toUserId, std::int32_t typeChat,
                               const std::string& mess) {
    // Messages of every kind go through the global room; the kind and the addressee travel in the
    // parameters.
    const engine::GameRoom* room = roomOfKind(kGlobal);
    if (!room) {
        engine::log::warn("chat message not sent: no global chat room is joined");
        if (GameManager::instance)
            GameManager::instance->showNoti(GameManager::Translate("LB_ChatNotJoined"), true);
        return false;
    }
    engine::ParamObject params = command(CmdDefine::SEND_MESSAGE_CHAT);
    params.putLong("uid", toUserId);
    params.putInt("type", typeChat);
    params.putText("mess", mess);
    send(params, room);
    return true;
}

void ChatSendUtil::RequestGetMoreMessage(std::int64_t uId, std::int32_t type,
                                         std::int32_t position) {
    engine::ParamObject params = command(CmdDefine::GET_MORE_MESSAGE);
    params.putLong("uid", uId);
    params.putInt("type", type);
    params.putInt("position", position);
    send(params, lastJoinedRoom());
}

void ChatSendUtil::RequestRemovePrivateChat(std::int64_t uId) {
    engine::ParamObject params = command(CmdDefine::REMOVE_PRIVATE_CHAT);
    params.putLong("uid", uId);
    // Removal concerns a partner, not a room, so none is given.
    send(params, nullptr);
}
