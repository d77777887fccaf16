#pragma once
// Replies of the extension "friend" (61000 to 61017): a non-zero "ec" goes to the error toast
// and changes nothing; otherwise the reply's records go to the friends screen (or the
// profile popup for 61015) while it exists, and the success toasts show either way. Only the
// friend info hides the spinner, whatever its "ec". A key of the wrong kind is logged and
// changes nothing; other numbers are ignored. Main thread only.

#include <cstdint>

namespace engine {
class ParamObject;
}

class FriendHandle {
public:
    static void onMessage(const engine::ParamObject& params);

private:
    static void handleGetListFriend(const engine::ParamObject& params);
    static void handleSendHeadToFriend(const engine::ParamObject& params);
    static void handleReceiveHead(const engine::ParamObject& params);
    static void handleSendAndReceiveAll(const engine::ParamObject& params);
    static void handleGetListBlockFriend(const engine::ParamObject& params);
    static void handleUnBlockedFriend(const engine::ParamObject& params);
    static void handleBlockFriend(const engine::ParamObject& params);
    static void handleDeleteFriend(const engine::ParamObject& params);
    static void handleGetListFriendRequest(const engine::ParamObject& params);
    static void handleDeleteAllRequest(const engine::ParamObject& params);
    static void handleDeleteRequest(const engine::ParamObject& params);
    static void handleAcceptRequest(const engine::ParamObject& params);
    static void handleAcceptAllRequest(const engine::ParamObject& params);
    static void handleSearchFriend(const engine::ParamObject& params);
    static void handleAddFriend(const engine::ParamObject& params);
    static void handleFriendInfo(const engine::ParamObject& params);
    static void handleSuggestFriend(const engine::ParamObject& params);
    static void handleApplyAllSuggestFriend(const engine::ParamObject& params);
};
