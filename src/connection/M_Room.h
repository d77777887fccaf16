#pragma once
// A room the player is in: the battle room that "fighting" requests are addressed to, or a
// chat room (one per channel).

#include <cstdint>
#include <optional>
#include <string>

#include "platform/net/GameClient.h"

class M_Room {
public:
    bool m_isInRoom = false;
    /// The room requests are addressed to; none until joined.
    std::optional<engine::GameRoom> m_sfsRoom;
    /// Room variable "type" of a battle room: 0 monsters, 1 another player, 2 a boss; -1 none.
    std::int32_t m_roomType = -1;
    std::string m_roomNameCurrent;
    /// Room variable "type" of a chat room (its channel); -1 none.
    std::int32_t m_channelChat = -1;
    /// Room variable "name" of a chat room.
    std::string m_roomName;

    /// Leaves the room; the chat channel is kept.
    void setDefault();
};
