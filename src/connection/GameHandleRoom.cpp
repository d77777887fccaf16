/*
 * Keeps the GameManager's room records in step with the room events. A join is sorted by its group
 * id into a chat record or the single battle record RoomVO, and the player's own exit sets RoomVO
 * back to its defaults. A failed join is logged and changes no record.
 */
#include "connection/GameHandleRoom.h"

#include "connection/M_Room.h"
#include "platform/core/Log.h"
#include "platform/net/GameClient.h"
#include "shell/GameManager.h"

namespace {

// The server's room set-up gives every room a "type"; a room without one is logged and
// read as having none.
std::int32_t roomType(const engine::GameRoom& room) {
    const auto type = room.variables.tryGetInt("type");
    if (!type)
        engine::log::error("room ", engine::log::outside(room.name),
                           " has no integer variable \"type\"");
    return type.value_or(-1);
}

// The room is stored twice: ChatRoomVO holds the chat room joined last, chatRoomDict one room per
// channel. Joining another room of type 3 replaces the entry under key 3.
void joinChatRoom(GameManager& manager, const engine::GameRoom& room) {
    M_Room chat;
    chat.m_isInRoom = true;
    chat.m_sfsRoom = room;
    chat.m_channelChat = roomType(room);
    const auto name = room.variables.tryGetText("name");
    if (!name)
        engine::log::error("chat room ", engine::log::outside(room.name),
                           " has no text variable \"name\"");
    chat.m_roomName = std::string(name.value_or(""));
    // The copy must come before the next line, which moves the record into the dictionary.
    manager.ChatRoomVO = chat;
    manager.chatRoomDict.insert_or_assign(chat.m_channelChat, std::move(chat));
}

// Works on the manager's record in place, so a new battle room overwrites the one before.
void joinBattleRoom(GameManager& manager, const engine::GameRoom& room) {
    M_Room& battle = manager.RoomVO;
    battle.m_isInRoom = true;
    battle.m_roomType = roomType(room);
    battle.m_sfsRoom = room;
    ENGINE_LOG_DEV("joined battle room ", engine::log::outside(room.name), " of type ",
                   battle.m_roomType);
}

}  // namespace

void GameHandleRoom::OnRoomJoin(const engine::GameEvent& event) {
    DATA_FAIL_IF_VOID(!event.room, "room join without a room");
    const engine::GameRoom& room = *event.room;
    ENGINE_LOG_DEV("joined room ", engine::log::outside(room.name), " in group ",
                   engine::log::outside(room.groupId));
    GameManager* manager = GameManager::instance;
    // Tested ahead of the manager, so an adventure room is passed over without the warning below.
    if (room.groupId == "adventure") return;
    if (!manager) {
        engine::log::warn("room ", engine::log::outside(room.name),
                          " joined without a game manager to record it");
        return;
    }
    if (room.groupId == "chat") {
        joinChatRoom(*manager, room);
    } else {
        joinBattleRoom(*manager, room);
    }
}

void GameHandleRoom::OnRoomJoinError(const engine::GameEvent& event) {
    engine::log::warn("room join failed: ", event.errorCode, " ",
                      engine::log::outside(event.errorMessage));
}

void GameHandleRoom::OnUserExitRoom(const engine::GameEvent& event) {
    // Exits of other players arrive here too; without the isItMe test, one of them leaving would
    // wipe this player's battle record.
    if (!event.user || !event.user->isItMe) return;
    if (GameManager* manager = GameManager::instance) manager->RoomVO.setDefault();
}
