#pragma once
// Replies of the extension "store" (the soft-currency shops). onMessage switches on "cmdid";
// each handler logs the reply and reads the short "ec" first: a non-zero code goes to the
// error notice (after the buy popups close, for 50001). The replies carry no balances: new
// balances come with the bag's money push. A reply while the shop screen does not exist
// changes nothing. Main thread only.

#include <vector>

#include "shop/S_ItemStore.h"

namespace engine {
class ParamObject;
}

class ShopHandle {
public:
    static void onMessage(const engine::ParamObject& params);

    static void handleGetListItemsStore(const engine::ParamObject& params);  // 50000
    static void handleBuyItem(const engine::ParamObject& params);            // 50001
    static void handleRefreshStore(const engine::ParamObject& params);       // 50002

    /// The slots of a 50000 "resource" object, in the array's order.
    static std::vector<S_ItemStore> readSlots(const engine::ParamObject& resource);
};
