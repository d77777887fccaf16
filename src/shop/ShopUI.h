#pragma once
// The soft-currency shop screen ("Scenes/MyrtleShop", scene ShopInGame): a tab per configured
// shop, the slot grid of the current shop, the countdown to its renewal, five currency
// counters, a currency box per shop, the two buy popups and the refresh confirmation.
//
// Showing plays the shop music, shows the spinner and, because `clock` is 0 then, asks for the
// list of `curId` on the first frame. Hiding resets `curId`, `clock` and the bought slot and
// destroys the tabs and cards. The countdown text is rewritten only when its shown second
// changes. `instance` is the first screen created, cleared when it is destroyed. Main thread
// only.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/JSonConvert.h"
#include "data/M_ItemRes.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "shop/M_ItemInStore.h"
#include "shop/M_Store.h"
#include "shop/S_ItemStore.h"

namespace engine {
class ScrollRect;
class Template;
class Text;
}  // namespace engine
class Bezier;
class BoxConfirmRefresh;
class BtnInShop;
class BuyEquipsStore;
class BuyItemStore;
class ItemInShop;

class ShopUI : public engine::Behaviour {
public:
    static ShopUI* instance;

    // Templates of the slot card and the tab button.
    const engine::Template* ItemShopPref = nullptr;
    const engine::Template* BtnShopPref = nullptr;
    engine::ObjRef<engine::GameObject> boxContentItem;
    engine::ObjRef<engine::GameObject> boxContentBtn;
    engine::ObjRef<BuyItemStore> popupBuyItem;
    engine::ObjRef<BuyEquipsStore> popupBuyEquips;
    engine::ObjRef<Bezier> bezierNode;
    engine::ObjRef<BoxConfirmRefresh> boxConfirm;
    engine::ObjRef<engine::Text> timeRefresh;
    engine::ObjRef<engine::Text> txtDiamond;
    engine::ObjRef<engine::Text> txtGold;
    engine::ObjRef<engine::Text> txtAlianceCoin;
    engine::ObjRef<engine::Text> txtRetierCoin;
    engine::ObjRef<engine::Text> txtHunter;
    engine::ObjRef<engine::ScrollRect> scrollItem;
    /// Index = shop id.
    std::array<engine::ObjRef<engine::GameObject>, 4> arrBoxCoin;
    std::array<engine::ObjRef<engine::Text>, 4> arrTextTimer;

    RecordDict<int, M_Store> storeDict;
    RecordDict<int, M_ItemInStore> storeItemDict;
    /// Current shop: -1 in a new object, 0 once created and after every hiding.
    std::int32_t curId = -1;
    /// Manual refreshes left, from the last list answer.
    std::int32_t numbRefresh = 0;
    /// Seconds until renewal; -1 once expired.
    float clock = 0.0f;
    /// The countdown expired and the list must be asked again.
    bool isRequest = false;
    std::optional<S_ItemStore> curBuyItem;
    /// Items just bought, shown in the reward popup.
    std::vector<M_ItemRes> listItemBuy;

    /// The list answer: refreshes left, shop, seconds to renewal and the slots.
    void SetDataShop(std::int32_t count, std::int32_t idS, std::int32_t time,
                     const std::vector<S_ItemStore>& slots);
    /// The buy answer: both popups close; on success the slot greys and the item is shown.
    void HidePopupBuyItem(bool success);
    /// Currency box i is shown exactly when i = id.
    void ActiveBoxMoney(std::int32_t id);
    /// The same for the four timer texts (nothing calls it).
    void ActiveBoxTimer(std::int32_t id);
    void updateMoney();
    void RemoveListItemBuy();
    void showMyrtleShop(bool show);
    /// A tab's touch: that shop becomes current and its list is asked.
    void RequestData(std::int32_t id);
    /// The tab of that shop is not interactable, every other tab is.
    void SetActiveBtn(std::int32_t id);
    /// A slot's touch: the popup of its item kind, or the "5000" notice for an empty offer.
    void BuyItem(const S_ItemStore& slot);
    void OnRefreshStore();
    /// Adds one icon kind to the most recent reward fly effect, flying `icon`.
    void setBezierObj(const engine::Template* icon);
    void playBezier();

    /// The offer at that slot position; null when the table has none.
    const M_ItemInStore* offerAt(std::int32_t position) const;
    /// The countdown text of t seconds: days from one day up, else hh:mm:ss.
    static std::string DisplayTime(std::int64_t t);
    /// The card of that slot number; null when there is none.
    ItemInShop* cardOf(std::int32_t slot) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void rebuildTabs();
    void LoadItemInStore(const std::vector<S_ItemStore>& slots);
    void destroyViews();
    void showCountdown();

    std::map<std::int32_t, engine::ObjRef<BtnInShop>> tabs_;
    std::map<std::int32_t, engine::ObjRef<ItemInShop>> cards_;
    std::int64_t shownSecond_ = -1;
};
