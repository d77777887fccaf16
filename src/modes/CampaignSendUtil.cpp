#include "modes/CampaignSendUtil.h"

#include "connection/CmdDefine.h"
#include "data/ServerRequests.h"
#include "platform/net/ParamObject.h"

void CampaignSendUtil::RequetsGetCurrentStation() {
    engine::ParamObject params;
    params.putInt(CmdDefine::CMDID, CmdDefine::GET_CURRENT_STATION);
    ServerRequests::send("campaign", params);
}

void CampaignSendUtil::RequetsPlayInCampaign(std::int32_t area, std::int32_t station,
                                             const TeamArray& team,
                                             const std::vector<std::string>& skills, bool isTut) {
    engine::ParamObject params;
    params.putInt(CmdDefine::CMDID, CmdDefine::PLAY_IN_CAMPAIN);
    params.putInt("area", area);
    params.putInt("station", station);
    params.putArray("team", BattleSetupSendUtil::teamArray(team));
    if (isTut) params.putBool("ist", true);
    BattleSetupSendUtil::putSageSkills(params, skills);
    ServerRequests::send("campaign", params);
}

void CampaignSendUtil::GetListRewardCampaign() {
    engine::ParamObject params;
    params.putInt(CmdDefine::CMDID, CmdDefine::GET_LIST_REWARD_CAMPAIGN);
    ServerRequests::send("campaign", params);
}

void CampaignSendUtil::BuyItemCampaign(std::uint8_t position) {
    engine::ParamObject params;
    params.putInt(CmdDefine::CMDID, CmdDefine::BUY_ITEM_CAMPAIGN);
    params.putByte("position", position);
    ServerRequests::send("campaign", params);
}
