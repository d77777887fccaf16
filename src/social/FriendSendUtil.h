/*
 * Declares the requests the friends screens send. The methods are static and hold no state, so
 * they can be called without an object, and none reports a result. What a request leads to is seen
 * when its reply comes in under the same command number.
 */
#pragma once
// Requests of the extension "friend", one static method a command; each goes out through
// ServerRequests (the connection's sending rule).

#include <cstdint>
#include <string>
#include <vector>

// The trailing numbers are the command numbers, and FriendHandle's table answers them in the same
// order.
class FriendSendUtil {
public:
    static void RequetsListFriend();                                   // 61000
    static void SendHeadToFriend(std::int64_t uid);                    // 61001
    static void ReceiveHeadFromFriend(std::int64_t uid);               // 61002
    static void SendAndReceiveAllFriend();                             // 61003
    static void GetListFriendBlock();                                  // 61004
    // Lifts a block; the reply goes to handleUnBlockedFriend.
    static void RestoreFriend(std::int64_t uid);                       // 61005
    static void BlockFriend(std::int64_t uid);                         // 61006
    static void DeleteFriend(std::int64_t uid);                        // 61007
    static void GetListFriendRequest();                                // 61008
    static void DeleteAllFriendRequest();                              // 61009
    static void DeleteFriendRequest(std::int64_t uid);                 // 61010
    static void AcceptFriendRequest(std::int64_t uid);                 // 61011
    static void AcceptAllFriendRequest();                              // 61012
    // The one request that carries text.
    static void SearchingUser(const std::string& keyword);             // 61013
    static void RequestAddFriend(std::int64_t uid);                    // 61014
    static void FriendInfo(std::int64_t uid);                          // 61015
    static void SuggestFriend();                                       // 61016
    // Takes the ids by value: a caller that no longer needs its list can move it in.
    static void ApplyAllSuggestFriend(std::vector<std::int64_t> ids);  // 61017
};
