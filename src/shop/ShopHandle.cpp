/*
 * Receives the store's answers and passes them to the open ShopUI. onMessage picks a handler by
 * command id; each handler logs the answer, reads its "ec" code and treats anything but 0 as an
 * error to show. A successful refresh carries no slots to display: it sends a new list request,
 * whose answer comes back through onMessage and fills the shop.
 */
#include "shop/ShopHandle.h"

#include <string>

#include "connection/CmdDefine.h"
#include "data/ReplyLists.h"
#include "platform/core/Log.h"
#include "platform/net/ParamArray.h"
#include "platform/net/ParamObject.h"
#include "shell/GameManager.h"
#include "shop/ShopSendUtil.h"
#include "shop/ShopUI.h"

namespace {

/// Logs the reply and returns its short "ec".
std::int16_t errorCodeOf(const char* what, const engine::ParamObject& params) {
    engine::log::info("store ", what, ": ", params.dump());
    return params.getShort("ec");
}

void showError(std::int16_t code) {
    if (GameManager::instance) GameManager::instance->showNoti(std::to_string(code), false);
}

}  // namespace

void ShopHandle::onMessage(const engine::ParamObject& params) {
    // One try covers all the handlers, so a field that cannot be read drops that answer with a log
    // line and does not reach the caller.
    try {
        switch (params.getInt(CmdDefine::CMDID)) {
            case CmdDefine::LIST_ITEMS_STORE:
                handleGetListItemsStore(params);
                break;
            case CmdDefine::BUY_ITEM_STORE:
                handleBuyItem(params);
                break;
            case CmdDefine::REFRESH_STORE:
                handleRefreshStore(params);
                break;
            default:
                break;
        }
    } catch (const engine::ParamReadError& error) {
        engine::log::error("store answer dropped: ", error.what());
    }
}

// A missing "list" gives an empty result, not an error. An unreadable entry throws out of the
// loop, so the whole answer is dropped instead of showing part of the slots.
std::vector<S_ItemStore> ShopHandle::readSlots(const engine::ParamObject& resource) {
    std::vector<S_ItemStore> slots;
    const engine::ParamArray* list = resource.tryGetArray("list");
    if (!list) return slots;
    const std::size_t count = reply_lists::readCount(list->size(), "shop slots");
    slots.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const engine::ParamObject& entry = list->getObject(i);
        slots.push_back({.discount = entry.getInt("discount"),
                         .slot = entry.getInt("slot"),
                         .position = entry.getInt("position"),
                         .status = entry.getBool("status")});
    }
    return slots;
}

void ShopHandle::handleGetListItemsStore(const engine::ParamObject& params) {
    if (const std::int16_t code = errorCodeOf("list", params)) return showError(code);
    const engine::ParamObject& resource = params.getObject("resource");
    // The slots are read before the shop is looked up, so a malformed list is logged even when no
    // shop is open.
    std::vector<S_ItemStore> slots = readSlots(resource);
    if (ShopUI* shop = ShopUI::instance) {
        shop->SetDataShop(resource.getInt("count"), resource.getInt("idS"), resource.getInt("time"),
                          slots);
    }
}

void ShopHandle::handleBuyItem(const engine::ParamObject& params) {
    const std::int16_t code = errorCodeOf("buy", params);
    // The popup is told the outcome in both cases, and before the error is shown, so a failed
    // purchase does not leave it waiting.
    if (ShopUI* shop = ShopUI::instance) shop->HidePopupBuyItem(code == 0);
    if (code != 0) showError(code);
}

void ShopHandle::handleRefreshStore(const engine::ParamObject& params) {
    if (const std::int16_t code = errorCodeOf("refresh", params)) return showError(code);
    ShopUI* shop = ShopUI::instance;
    if (!shop) return;
    // Here "idS" lies at the top level, unlike in the list answer, where it is inside "resource".
    // It is stored first because the request and the money box below both use it.
    shop->curId = params.getInt("idS");
    ShopSendUtil::RequestGetListItemsStore(shop->curId);
    shop->ActiveBoxMoney(shop->curId);
}
