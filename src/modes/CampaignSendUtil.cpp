/*
 * Each request starts as a parameter object holding its command id, gets the fields that command
 * needs and goes out through ModeRequest to the campaign extension. The methods keep no state and
 * return nothing, so a caller learns the outcome only from the server's answer.
 */
#include "modes/CampaignSendUtil.h"

#include "connection/CmdDefine.h"
#include "modes/common/ModeRequest.h"
#include "platform/net/ParamObject.h"

namespace {

// For the commands that carry nothing but their id.
void sendBare(std::int32_t cmdid) {
    ModeRequest::send(CampaignSendUtil::kExtension, ModeRequest::command(cmdid));
}

}  // namespace

void CampaignSendUtil::RequetsPlayInCampaign(std::int32_t area, std::int32_t station,
                                             const TeamArray& team,
                                             const std::vector<std::string>& skills, bool isTut) {
    engine::ParamObject params = ModeRequest::command(CmdDefine::PLAY_IN_CAMPAIN);
    params.putInt("area", area);
    params.putInt("station", station);
    params.putArray("team", BattleSetupSendUtil::teamArray(team));
    // The field is left out, not sent as false, for an ordinary fight.
    if (isTut) params.putBool("ist", true);
    BattleSetupSendUtil::putSageSkills(params, skills);
    ModeRequest::send(kExtension, params);
}

void CampaignSendUtil::RequetsGetCurrentStation() {
    sendBare(CmdDefine::GET_CURRENT_STATION);
}

void CampaignSendUtil::RequestNextChapter() {
    sendBare(CmdDefine::NEXT_CHAPTER);
}

void CampaignSendUtil::GetListRewardCampaign() {
    sendBare(CmdDefine::GET_LIST_REWARD_CAMPAIGN);
}

void CampaignSendUtil::BuyItemCampaign(std::uint8_t position) {
    engine::ParamObject params = ModeRequest::command(CmdDefine::BUY_ITEM_CAMPAIGN);
    params.putByte("position", position);
    ModeRequest::send(kExtension, params);
}
