#pragma once
// The shop's buy popup for every item but equipment: the item, its name and description, and
// the discounted price in white when the balance covers it, red otherwise. Buying checks the
// balance first (notice "1313" when short). Main thread only.

#include <cstdint>
#include <optional>
#include <string>

#include "data/JSonConvert.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "shop/M_ItemInStore.h"
#include "shop/M_Store.h"
#include "shop/S_ItemStore.h"
#include "shop/StoreOfferView.h"

class BuyItemStore : public engine::Behaviour {
public:
    const engine::Template* afkPrefab = nullptr;
    engine::ObjRef<engine::Text> itemName;
    engine::ObjRef<engine::Text> itemDesc;
    StoreOfferView offerView;
    RecordDict<int, M_Store> storeDict;
    RecordDict<int, M_ItemInStore> storeItemDict;
    std::optional<S_ItemStore> dataItem;

    void SetDataItem(const S_ItemStore& slot);
    /// The currency is in the currency cache and its balance is at least the price.
    static bool ValidPrice(const std::string& currency, std::int64_t price);
    void OnTouchPurchase();

protected:
    void Awake() override;

private:
    void describe(const std::string& id);
};
