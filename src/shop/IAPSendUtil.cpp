#include "shop/IAPSendUtil.h"

#include "connection/CmdDefine.h"
#include "connection/SmartFoxConnection.h"
#include "platform/core/Log.h"
#include "platform/net/ParamObject.h"

namespace {

engine::ParamObject command(std::int32_t cmdid) {
    engine::ParamObject params;
    params.putInt(CmdDefine::CMDID, cmdid);
    return params;
}

engine::ParamObject purchaseCommand(std::int32_t cmdid, const IAPSendUtil::Purchase& purchase) {
    engine::ParamObject params = command(cmdid);
    params.putLongText("pf", purchase.pf);
    params.putLongText("packageName", purchase.packageName);
    params.putLongText("productId", purchase.productId);
    params.putLongText("purchaseToken", purchase.purchaseToken);
    params.putLongText("transactionID", purchase.transactionID);
    return params;
}

void sendStore(const engine::ParamObject& params) {
    // The dump masks the purchase token, the transaction id and the signature.
    engine::log::info("iap_store request: ", params.dump());
    if (SmartFoxConnection::Instance)
        SmartFoxConnection::Instance->SendExtention("iap_store", params);
}

}  // namespace

void IAPSendUtil::SendGetInfo(const std::string& id) {
    engine::ParamObject params = command(CmdDefine::INFO_IAP_STORE);
    params.putLongText("id", id);
    sendStore(params);
}

void IAPSendUtil::SendBuyPacket(const Purchase& purchase) {
    sendStore(purchaseCommand(CmdDefine::IAP_BUY, purchase));
}

void IAPSendUtil::SendGetReward(const Purchase& purchase) {
    sendStore(purchaseCommand(CmdDefine::IAP_GET_REWARD, purchase));
}

void IAPSendUtil::SendGetReward(const std::string& productId, std::int32_t position,
                                IAP_DungeonItem::ClaimType type) {
    engine::ParamObject params = command(CmdDefine::IAP_GET_REWARD);
    params.putLongText("productId", productId);
    params.putInt("position", position);
    params.putLongText("type", IAP_DungeonItem::claimTypeText(type));
    sendStore(params);
}

void IAPSendUtil::SendGetInfoEvent() {
    sendStore(command(CmdDefine::IAP_Special_Event));
}
