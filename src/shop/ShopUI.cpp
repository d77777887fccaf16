/*
 * Runs the shop screen as a loop of request and answer. Update asks for the list of curId when the
 * countdown runs out, and SetDataShop answers by restarting the countdown and rebuilding the tabs
 * and cards. A card's touch goes to BuyItem, which remembers the slot in curBuyItem and opens a
 * popup; HidePopupBuyItem later uses that remembered slot to grey the card and show the reward.
 * Tabs and cards are kept by shop id and slot number as references that may have gone null, so
 * each use checks them.
 */
#include "shop/ShopUI.h"

#include <cmath>

#include "connection/LoadingManager.h"
#include "data/C_Util.h"
#include "data/CacheManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/Bezier.h"
#include "shell/C_Enum.h"
#include "shell/GameManager.h"
#include "shell/MusicManager.h"
#include "shell/UiBuild.h"
#include "shell/UiManager.h"
#include "shop/BoxConfirmRefresh.h"
#include "shop/BtnInShop.h"
#include "shop/BuyEquipsStore.h"
#include "shop/BuyItemStore.h"
#include "shop/ItemInShop.h"
#include "shop/ShopSendUtil.h"

ShopUI* ShopUI::instance = nullptr;

namespace {

constexpr std::int64_t kDay = 86400;

// Pads to at least two digits and never cuts: 7 gives "07", 12 gives "12", 120 gives "120". Meant
// for values from 0 up.
std::string twoDigits(std::int64_t value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

// A currency with no entry in the cache is shown as 0.
std::string balanceText(const char* currency) {
    const auto balance = CacheManager::Moneys.Get(currency);
    return C_Util::formatMoneyByText(balance ? balance->amount : 0);
}

template <class Popup>
void hidePopup(const engine::ObjRef<Popup>& popup) {
    if (Popup* shown = popup.get()) shown->gameObject()->setActive(false);
}

void scrollToTop(const engine::ObjRef<engine::ScrollRect>& scroll) {
    if (engine::ScrollRect* list = scroll.get()) list->setVerticalNormalizedPosition(1.0f);
}

}  // namespace

// ---- Lifecycle --------------------------------------------------------------------------

void ShopUI::Awake() {
    // A second screen does not take over while the first is alive; OnDestroy clears the pointer
    // only for the screen that holds it.
    if (!instance) instance = this;
    // The tables are taken once, at creation. A GameManager that appears later is not picked up by
    // this screen.
    if (const GameManager* manager = GameManager::instance) {
        storeDict = manager->storeDict;
        storeItemDict = manager->storeItemDict;
    }
    curId = 0;
}

void ShopUI::OnEnable() {
    if (MusicManager* music = MusicManager::Instance()) music->PlayMusicShop();
    // The spinner stays until SetDataShop hides it, that is, until a list answer arrives.
    if (LoadingManager::Instance) LoadingManager::Instance->Show(TypeLoading::LoadingIcon);
    scrollToTop(scrollItem);
    updateMoney();
}

void ShopUI::OnDisable() {
    // Shop 0 and a clock of 0 make the next showing start over: the first Update in which time
    // advances takes the clock below 0 and asks for shop 0.
    curId = 0;
    clock = 0.0f;
    // Without this, a buy answer that comes after hiding would still grey a card and open the
    // reward popup.
    curBuyItem.reset();
    destroyViews();
    if (MusicManager* music = MusicManager::Instance()) {
        music->Stop();
        music->LoadMusicHome();
    }
}

void ShopUI::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void ShopUI::destroyViews() {
    for (auto& [id, tab] : tabs_)
        if (BtnInShop* made = tab.get()) engine::Destroy(made->gameObject());
    for (auto& [slot, card] : cards_)
        if (ItemInShop* made = card.get()) engine::Destroy(made->gameObject());
    tabs_.clear();
    cards_.clear();
}

// ---- Countdown --------------------------------------------------------------------------

void ShopUI::Update() {
    // The clock and isRequest form a one-shot trigger. With 0.01 s left and a frame of 0.016 s the
    // clock falls to -0.006, is set to -1 and raises isRequest; the block below sends one request
    // and lowers it. After that neither test holds, so the screen waits quietly until SetDataShop
    // sets a new time.
    if (clock > -1.0f) {
        clock -= engine::Time::deltaTime();
        if (clock < 0.0f) {
            clock = -1.0f;
            isRequest = true;
        } else {
            showCountdown();
            isRequest = false;
        }
    }
    // The exact comparison of floats works because -1 is assigned above and not reached by
    // subtraction.
    if (clock == -1.0f && isRequest) {
        isRequest = false;
        ShopSendUtil::RequestGetListItemsStore(curId);
        ActiveBoxMoney(curId);
    }
}

void ShopUI::showCountdown() {
    // Halves go to the even second (the default rounding mode).
    const auto second = static_cast<std::int64_t>(std::nearbyint(clock));
    // The clock is at least 0 here, so the -1 that SetDataShop stores never matches and a new list
    // always gets its text written.
    if (second == shownSecond_) return;
    shownSecond_ = second;
    ui_build::setText(timeRefresh, DisplayTime(second));
}

std::string ShopUI::DisplayTime(std::int64_t t) {
    const std::string prefix = GameManager::Translate("Refreshes_in") + " ";
    // From one day up the rest is dropped: 90061 gives "01 Days". Below that, 3725 gives 01:02:05
    // and 86399 gives 23:59:59.
    if (t >= kDay) return prefix + twoDigits(t / kDay) + " Days ";
    return prefix + twoDigits(t % kDay / 3600) + ":" + twoDigits(t % 3600 / 60) + ":" +
           twoDigits(t % 60);
}

// ---- Drawing a shop ---------------------------------------------------------------------

void ShopUI::SetDataShop(std::int32_t count, std::int32_t idS, std::int32_t time,
                         const std::vector<S_ItemStore>& slots) {
    // Tabs must be rebuilt before SetActiveBtn, which works on the tabs that exist when it runs.
    // idS only decides which tab is locked; curId and the currency boxes were already set when the
    // list was asked for.
    if (LoadingManager::Instance) LoadingManager::Instance->Hide();
    numbRefresh = count;
    scrollToTop(scrollItem);
    clock = static_cast<float>(time);
    shownSecond_ = -1;
    rebuildTabs();
    LoadItemInStore(slots);
    SetActiveBtn(idS);
}

void ShopUI::rebuildTabs() {
    for (auto& [id, tab] : tabs_)
        if (BtnInShop* made = tab.get()) engine::Destroy(made->gameObject());
    tabs_.clear();
    engine::GameObject* row = boxContentBtn.get();
    // The old tabs are gone by now, so without a template or a row the screen is left with no
    // tabs.
    if (!BtnShopPref || !row) return;
    for (const auto& [id, store] : storeDict) {
        engine::GameObject* made = engine::Instantiate(BtnShopPref, row->transform());
        auto* tab = made ? made->getComponent<BtnInShop>() : nullptr;
        if (!tab) continue;
        tab->parent = this;
        tab->SetId(id);
        tab->SetDataBtn();
        tabs_[id] = tab;
    }
}

void ShopUI::LoadItemInStore(const std::vector<S_ItemStore>& slots) {
    for (auto& [slot, card] : cards_)
        if (ItemInShop* made = card.get()) engine::Destroy(made->gameObject());
    cards_.clear();
    engine::GameObject* grid = boxContentItem.get();
    if (!ItemShopPref || !grid) return;
    for (const S_ItemStore& slot : slots) {
        engine::GameObject* made = engine::Instantiate(ItemShopPref, grid->transform());
        auto* card = made ? made->getComponent<ItemInShop>() : nullptr;
        if (!card) continue;
        card->parent = this;
        card->SetDataItem(slot);
        // Keyed by slot number, the one the buy request uses; position is a different number and
        // looks up the offer in storeItemDict.
        cards_[slot.slot] = card;
    }
}

// An id that has no tab leaves all tabs pressable.
void ShopUI::SetActiveBtn(std::int32_t id) {
    for (auto& [shop, tab] : tabs_)
        if (BtnInShop* made = tab.get()) made->OnInteractable(shop != id);
}

ItemInShop* ShopUI::cardOf(std::int32_t slot) const {
    const auto found = cards_.find(slot);
    return found == cards_.end() ? nullptr : found->second.get();
}

const M_ItemInStore* ShopUI::offerAt(std::int32_t position) const {
    // Two nulls are possible: no entry at that position, or an entry that holds no record. Both
    // come back as null.
    const auto* offer = storeItemDict.find(position);
    return offer && *offer ? offer->get() : nullptr;
}

// ---- Tabs, boxes, counters --------------------------------------------------------------

void ShopUI::RequestData(std::int32_t id) {
    // Set before the answer arrives, so a countdown that runs out in the meantime already asks for
    // the new shop.
    curId = id;
    ShopSendUtil::RequestGetListItemsStore(id);
    ActiveBoxMoney(id);
}

void ShopUI::ActiveBoxMoney(std::int32_t id) {
    // There are four boxes, so an id outside 0 to 3 hides them all.
    for (std::size_t i = 0; i < arrBoxCoin.size(); ++i)
        ui_build::setShown(arrBoxCoin[i], static_cast<std::int32_t>(i) == id);
}

void ShopUI::ActiveBoxTimer(std::int32_t id) {
    for (std::size_t i = 0; i < arrTextTimer.size(); ++i)
        ui_build::setShown(arrTextTimer[i], static_cast<std::int32_t>(i) == id);
}

void ShopUI::updateMoney() {
    ui_build::setText(txtDiamond, balanceText("MON1000"));
    ui_build::setText(txtGold, balanceText("MON1001"));
    ui_build::setText(txtAlianceCoin, balanceText("MON1014"));
    ui_build::setText(txtRetierCoin, balanceText("MON1015"));
    ui_build::setText(txtHunter, balanceText("MON1016"));
}

void ShopUI::showMyrtleShop(bool show) {
    if (UiManager::instance) UiManager::instance->showMyrtleShop(show);
}

// ---- Buying -----------------------------------------------------------------------------

void ShopUI::BuyItem(const S_ItemStore& slot) {
    // Remembered before the checks because the buy answer reaches HidePopupBuyItem with a success
    // flag only, and this is how it knows the slot.
    curBuyItem = slot;
    const M_ItemInStore* offer = offerAt(slot.position);
    if (!offer) return;
    if (offer->item.id.empty()) {
        if (GameManager::instance) GameManager::instance->showNoti("5000", false);
        return;
    }
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // "EQU12" is equipment, "XEQU1" is not. The popup of the other kind is hidden first, so the
    // two are never left open together.
    const bool equipment = offer->item.id.rfind("EQU", 0) == 0;
    if (equipment) {
        hidePopup(popupBuyItem);
        if (BuyEquipsStore* popup = popupBuyEquips.get()) {
            popup->gameObject()->setActive(true);
            popup->SetDataItem(slot);
        }
    } else {
        hidePopup(popupBuyEquips);
        if (BuyItemStore* popup = popupBuyItem.get()) {
            popup->gameObject()->setActive(true);
            popup->SetDataItem(slot);
        }
    }
}

void ShopUI::HidePopupBuyItem(bool success) {
    // The popups close on failure too; everything after the next line is for a successful
    // purchase.
    hidePopup(popupBuyItem);
    hidePopup(popupBuyEquips);
    if (!success || !curBuyItem) return;
    listItemBuy.clear();
    // The card may be gone if the list was reloaded meanwhile; the reward is still shown. Greying
    // comes before the offer lookup, so a sold slot is marked even when the table has no offer for
    // it.
    if (ItemInShop* card = cardOf(curBuyItem->slot)) card->DeActiveItem();
    const M_ItemInStore* offer = offerAt(curBuyItem->position);
    if (!offer) return;
    listItemBuy.push_back(offer->item);
    if (GameManager::instance) GameManager::instance->showRewardPrf(listItemBuy, nullptr, {}, true);
}

void ShopUI::RemoveListItemBuy() {
    listItemBuy.clear();
}

// ---- Refresh ----------------------------------------------------------------------------

void ShopUI::OnRefreshStore() {
    // -1 is the value before Awake, when no shop is chosen yet.
    if (curId == -1) return;
    BoxConfirmRefresh* box = boxConfirm.get();
    if (!box) return;
    box->gameObject()->setActive(true);
    box->SetTextNotice(numbRefresh, curId);
}

// ---- Reward fly ---------------------------------------------------------------------------

void ShopUI::setBezierObj(const engine::Template* icon) {
    Bezier* effect = Bezier::instance;
    // The new points copy the positions of the first ones, so each of the three lists must already
    // hold a point.
    if (!effect || effect->pointStart.empty() || effect->pointMid.empty() ||
        effect->pointEnd.empty())
        return;
    // Makes a new child of the effect at the source's position. If the source object is gone, the
    // child keeps the position it was created with.
    const auto copyPoint = [effect](const engine::ObjRef<engine::GameObject>& source) {
        engine::GameObject* point = ui_build::child(effect->transform(), "point");
        if (const engine::GameObject* from = source.get())
            point->transform()->setPosition(from->transform()->position());
        return engine::ObjRef<engine::GameObject>(point);
    };
    // One call adds one start, one middle, one end, one icon and one to the count. These belong
    // together by index, so they must grow in step.
    effect->pointStart.push_back(copyPoint(effect->pointStart.front()));
    effect->pointMid.push_back(copyPoint(effect->pointMid.front()));
    effect->pointEnd.push_back(copyPoint(effect->pointEnd.front()));
    effect->prf.push_back(icon);
    ++effect->prfTypeNum;
}

void ShopUI::playBezier() {
    // Plays this screen's own effect, while setBezierObj extends whichever effect Bezier::instance
    // points to.
    if (Bezier* effect = bezierNode.get()) effect->bezierAnim();
}
