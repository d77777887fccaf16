/*
 * Builds the parameters of the "iap_store" requests, sends them, and remembers which product each
 * credit or claim was for. A request starts from command(), gets its texts and goes through
 * sendStore(); when that returns true, the product id joins the back of its command's queue.
 * takeAnswered() takes ids from the front, so it must be called once for each answer, in the order
 * the answers come. The two queues are statics shared by the whole program and used without a
 * lock.
 */
#include "shop/IAPSendUtil.h"

#include "connection/CmdDefine.h"
#include "connection/SmartFoxConnection.h"
#include "platform/core/Log.h"
#include "platform/net/ParamObject.h"
#include "shop/PurchaseLog.h"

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

/// Sends; true when the connection was logged in, so that an answer will come.
bool sendStore(const engine::ParamObject& params) {
    engine::log::info("iap_store request: ", purchase_log::describe(params));
    SmartFoxConnection* connection = SmartFoxConnection::Instance;
    if (!connection) return false;
    // Decides whether the caller queues a product id. An id queued for a dropped request would
    // never be answered and would shift each later answer onto the wrong product.
    const bool answered = connection->isLoggedIn;
    connection->SendExtention("iap_store", params);
    return answered;
}

}  // namespace

void IAPSendUtil::SendGetInfo(const std::string& id) {
    engine::ParamObject params = command(CmdDefine::INFO_IAP_STORE);
    params.putLongText("id", id);
    sendStore(params);
}

void IAPSendUtil::SendBuyPacket(const Purchase& purchase) {
    if (sendStore(purchaseCommand(CmdDefine::IAP_BUY, purchase)))
        awaited(CmdDefine::IAP_BUY).push_back(purchase.productId);
}

void IAPSendUtil::SendGetReward(const Purchase& purchase) {
    if (sendStore(purchaseCommand(CmdDefine::IAP_GET_REWARD, purchase)))
        awaited(CmdDefine::IAP_GET_REWARD).push_back(purchase.productId);
}

void IAPSendUtil::SendGetReward(const std::string& productId, std::int32_t position,
                                IAP_DungeonItem::ClaimType type) {
    engine::ParamObject params = command(CmdDefine::IAP_GET_REWARD);
    params.putLongText("productId", productId);
    params.putInt("position", position);
    params.putLongText("type", IAP_DungeonItem::claimTypeText(type));
    if (sendStore(params)) awaited(CmdDefine::IAP_GET_REWARD).push_back(productId);
}

void IAPSendUtil::SendGetInfoEvent() {
    sendStore(command(CmdDefine::IAP_Special_Event));
}

std::deque<std::string>& IAPSendUtil::awaited(std::int32_t cmdid) {
    static std::deque<std::string> purchases;
    static std::deque<std::string> rewards;
    // Any command other than IAP_GET_REWARD gets the purchases queue, so passing an info command
    // to takeAnswered() would use up the id of a waiting purchase.
    return cmdid == CmdDefine::IAP_GET_REWARD ? rewards : purchases;
}

std::string IAPSendUtil::takeAnswered(std::int32_t cmdid) {
    std::deque<std::string>& queue = awaited(cmdid);
    // front() on an empty deque is undefined, so an answer with no queued request gives an empty
    // id.
    if (queue.empty()) return {};
    std::string productId = std::move(queue.front());
    queue.pop_front();
    return productId;
}

void IAPSendUtil::forgetAwaited() {
    awaited(CmdDefine::IAP_BUY).clear();
    awaited(CmdDefine::IAP_GET_REWARD).clear();
}
