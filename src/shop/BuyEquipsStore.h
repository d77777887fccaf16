#pragma once
// The shop's buy popup for equipment: the item, its name, tier, class or weapon kind and the
// attributes of its level 1. Buying sends without a balance check: the server decides. Main
// thread only.

#include <optional>
#include <string>

#include "data/JSonConvert.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "shop/M_ItemInStore.h"
#include "shop/M_Store.h"
#include "shop/S_ItemStore.h"
#include "shop/StoreOfferView.h"

class BuyEquipsStore : public engine::Behaviour {
public:
    const engine::Template* AfkPrefab = nullptr;
    /// The attribute row template.
    const engine::Template* ItemAttribute = nullptr;
    engine::ObjRef<engine::GameObject> ContentAttribute;
    engine::ObjRef<engine::Text> itemName;
    engine::ObjRef<engine::Text> itemDesc;
    engine::ObjRef<engine::Text> textClass;
    engine::ObjRef<engine::Text> itemTier;
    engine::ObjRef<engine::Image> iconClass;
    StoreOfferView offerView;
    RecordDict<int, M_Store> storeDict;
    RecordDict<int, M_ItemInStore> storeItemDict;
    std::optional<S_ItemStore> dataItem;

    void SetDataItem(const S_ItemStore& slot);
    void OnTouchPurchase();

protected:
    void Awake() override;

private:
    void describe(const std::string& id);
    void rebuildAttributes(const std::string& id);
};
