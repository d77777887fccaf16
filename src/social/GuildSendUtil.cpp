#include "social/GuildSendUtil.h"

#include "connection/CmdDefine.h"
#include "data/ServerRequests.h"
#include "platform/net/ParamObject.h"

void GuildSendUtil::RequestLeaveGuild(std::int64_t id) {
    engine::ParamObject params;
    params.putInt(CmdDefine::CMDID, CmdDefine::LEAVE_GUILD);
    params.putLong("id", id);
    ServerRequests::send("guild", params);
}
