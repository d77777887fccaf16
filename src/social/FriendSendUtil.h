#pragma once
// Requests of the extension "friend" that the player-profile popup sends, one static method a
// command; each sends {"cmdid", "uid" long} through ServerRequests (the connection's rule).

#include <cstdint>

class FriendSendUtil {
public:
    static void BlockFriend(std::int64_t uid);       // 61006
    static void DeleteFriend(std::int64_t uid);      // 61007
    static void RequestAddFriend(std::int64_t uid);  // 61014
    static void FriendInfo(std::int64_t uid);        // 61015
};
