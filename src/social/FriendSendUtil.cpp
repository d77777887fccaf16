/*
 * Builds the friend requests and hands them to ServerRequests under the extension name "friend".
 * Each public method picks a command number; command puts it in a fresh ParamObject, then
 * sendPlain or sendForPlayer completes the common shapes. Search and apply-all add their own field
 * and call send directly. Nothing is returned: answers arrive later through
 * FriendHandle::onMessage.
 */
#include "social/FriendSendUtil.h"

#include "connection/CmdDefine.h"
#include "data/ServerRequests.h"
#include "platform/net/ParamObject.h"

namespace {

// Writes the number under CMDID, the same key FriendHandle::onMessage reads to choose a handler.
engine::ParamObject command(std::int32_t cmdid) {
    engine::ParamObject params;
    params.putInt(CmdDefine::CMDID, cmdid);
    return params;
}

void send(const engine::ParamObject& params) {
    // The one place that names the extension, so every request here goes through it.
    ServerRequests::send("friend", params);
}

void sendPlain(std::int32_t cmdid) {
    send(command(cmdid));
}

// The shape for commands about one player: the command number plus "uid" as a long, the kind
// friend_entries reads it back as.
void sendForPlayer(std::int32_t cmdid, std::int64_t uid) {
    engine::ParamObject params = command(cmdid);
    params.putLong("uid", uid);
    send(params);
}

}  // namespace

void FriendSendUtil::RequetsListFriend() {
    sendPlain(CmdDefine::GET_LIST_FRIEND);
}

void FriendSendUtil::SendHeadToFriend(std::int64_t uid) {
    sendForPlayer(CmdDefine::SEND_HEAD_TO_FRIEND, uid);
}

void FriendSendUtil::ReceiveHeadFromFriend(std::int64_t uid) {
    // The command constant says SAVE where the method says Receive; both stand for the request
    // answered by handleReceiveHead.
    sendForPlayer(CmdDefine::SAVE_HEAD_FROM_FRIEND, uid);
}

void FriendSendUtil::SendAndReceiveAllFriend() {
    sendPlain(CmdDefine::SEND_HEAD_ALL);
}

void FriendSendUtil::GetListFriendBlock() {
    sendPlain(CmdDefine::GET_LIST_BLOCK_FRIEND);
}

void FriendSendUtil::RestoreFriend(std::int64_t uid) {
    sendForPlayer(CmdDefine::UNBLOCKED_FRIEND, uid);
}

void FriendSendUtil::BlockFriend(std::int64_t uid) {
    sendForPlayer(CmdDefine::BLOCK_FRIEND, uid);
}

void FriendSendUtil::DeleteFriend(std::int64_t uid) {
    sendForPlayer(CmdDefine::DELETE_FRIEND, uid);
}

void FriendSendUtil::GetListFriendRequest() {
    sendPlain(CmdDefine::LIST_FRIEND_REQUEST);
}

void FriendSendUtil::DeleteAllFriendRequest() {
    sendPlain(CmdDefine::DELETE_ALL_FRIEND_REQUEST);
}

void FriendSendUtil::DeleteFriendRequest(std::int64_t uid) {
    sendForPlayer(CmdDefine::DELETE_FRIEND_REQUEST, uid);
}

void FriendSendUtil::AcceptFriendRequest(std::int64_t uid) {
    sendForPlayer(CmdDefine::ACCEPT_FRIEND_REQUEST, uid);
}

void FriendSendUtil::AcceptAllFriendRequest() {
    sendPlain(CmdDefine::ACCEPT_ALL_FRIEND_REQUEST);
}

// The keyword goes out as given, with no trimming or check for an empty text here.
void FriendSendUtil::SearchingUser(const std::string& keyword) {
    engine::ParamObject params = command(CmdDefine::SEARCHING_FRIEND);
    params.putText("keyword", keyword);
    send(params);
}

void FriendSendUtil::RequestAddFriend(std::int64_t uid) {
    sendForPlayer(CmdDefine::ADD_FRIEND, uid);
}

void FriendSendUtil::FriendInfo(std::int64_t uid) {
    sendForPlayer(CmdDefine::FRIEND_INFO, uid);
}

void FriendSendUtil::SuggestFriend() {
    sendPlain(CmdDefine::SUGGEST_FRIEND);
}

void FriendSendUtil::ApplyAllSuggestFriend(std::vector<std::int64_t> ids) {
    engine::ParamObject params = command(CmdDefine::APPLY_ALL_FRIEND);
    // The ids are taken by value, so they can be moved into the request without a further copy. An
    // empty list is still sent.
    params.putLongArray("list", std::move(ids));
    send(params);
}
