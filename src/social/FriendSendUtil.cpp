#include "social/FriendSendUtil.h"

#include "connection/CmdDefine.h"
#include "data/ServerRequests.h"
#include "platform/net/ParamObject.h"

namespace {

void sendForPlayer(std::int32_t cmdid, std::int64_t uid) {
    engine::ParamObject params;
    params.putInt(CmdDefine::CMDID, cmdid);
    params.putLong("uid", uid);
    ServerRequests::send("friend", params);
}

}  // namespace

void FriendSendUtil::BlockFriend(std::int64_t uid) {
    sendForPlayer(CmdDefine::BLOCK_FRIEND, uid);
}

void FriendSendUtil::DeleteFriend(std::int64_t uid) {
    sendForPlayer(CmdDefine::DELETE_FRIEND, uid);
}

void FriendSendUtil::RequestAddFriend(std::int64_t uid) {
    sendForPlayer(CmdDefine::ADD_FRIEND, uid);
}

void FriendSendUtil::FriendInfo(std::int64_t uid) {
    sendForPlayer(CmdDefine::FRIEND_INFO, uid);
}
