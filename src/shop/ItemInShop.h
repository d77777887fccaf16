#pragma once
// One slot card of the shop screen: the offer's item drawn as a reward icon (fragment,
// equipment and gem tiles inside `Mask`), its price icon and discounted price, the discount
// badge and the sold-out cover. The card can be touched exactly while the slot is available.
// Main thread only.

#include <cstdint>
#include <optional>

#include "data/JSonConvert.h"
#include "shell/rewardPrf.h"
#include "shop/M_ItemInStore.h"
#include "shop/M_Store.h"
#include "shop/S_ItemStore.h"

namespace engine {
class Button;
}
class ShopUI;

class ItemInShop : public rewardPrf {
public:
    engine::ObjRef<engine::Image> iconMoney;
    engine::ObjRef<engine::Text> txtPrice;
    engine::ObjRef<engine::Text> textDiscount;
    engine::ObjRef<engine::GameObject> itemDefault;
    engine::ObjRef<engine::GameObject> Mask;
    engine::ObjRef<engine::GameObject> boxDeActive;
    engine::ObjRef<engine::GameObject> boxDiscount;
    engine::ObjRef<engine::Button> button;
    engine::ObjRef<ShopUI> parent;
    RecordDict<int, M_Store> storeDict;
    RecordDict<int, M_ItemInStore> storeItemDict;
    std::optional<S_ItemStore> dataItem;

    using rewardPrf::UpdateUI;

    /// Draws the slot; nothing without a parent or for a position that is no offer.
    void SetDataItem(const S_ItemStore& slot);
    /// The widget's drawing, then the amount text: empty below 2, else the short money text.
    void UpdateUI(const std::string& id, std::int64_t amount, bool isAnim) override;
    /// Draws the look of the prefix inside the card (see the table in the .cpp).
    void setData(const std::string& prefix, const std::string& id, std::int64_t amount,
                 bool isAnim) override;
    void OnTouchItem();
    /// Greys the card after a purchase: no longer touchable, the cover shown.
    void DeActiveItem();

protected:
    void Awake() override;

private:
    template <class Tile>
    Tile* tileInMask(const std::string& path);
};
