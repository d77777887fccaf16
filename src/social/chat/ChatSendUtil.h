#pragma once
// Requests of the extension "chat", one static method a command, each addressed to the chat
// room its command goes to (the rooms GameManager::chatRoomDict records by kind, or the game
// client's last joined room). Main thread only.

#include <cstdint>
#include <string>

namespace engine {
class GameClient;
}

class ChatSendUtil {
public:
    /// The main game-server client, looked up again before each use.
    static engine::GameClient* gameConn;

    static void LoadChatScene(std::int32_t typeChat);  // 31000
    static void RequestLeveaSceneChat();               // 31001
    static void LoadChatSceneGuild();                  // 31002
    /// 31004: always to the global room. Without one it is logged, the player is told that the
    /// chat is not joined yet, nothing is sent and false comes back (the caller keeps the text).
    static bool SendMessage(std::int64_t toUserId, std::int32_t typeChat, const std::string& mess);
    static void RequestGetMoreMessage(std::int64_t uId, std::int32_t type,
                                      std::int32_t position);  // 31005
    static void RequestRemovePrivateChat(std::int64_t uId);    // 31007
};
