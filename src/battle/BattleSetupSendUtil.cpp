#include "battle/BattleSetupSendUtil.h"

#include "connection/CmdDefine.h"
#include "data/ServerRequests.h"
#include "platform/net/ParamObject.h"

void BattleSetupSendUtil::RequestLoadBattleSetupScene(const std::string& type,
                                                      std::optional<std::int64_t> uid) {
    engine::ParamObject params;
    params.putInt(CmdDefine::CMDID, CmdDefine::BTSU_LOAD_HERO);
    params.putText("type", type);
    if (uid) params.putLong("uid", *uid);
    ServerRequests::send("hero", params);
}
