/*
 * Runs the armory screen's bag list and its manual craft from button press to finished item.
 * Showing the screen clears the choice and reloads the list from the equipment cache. Craft checks
 * the gold and the unit count, folds the chosen units into stacks and sends them; the reply puts
 * the result on show and starts InBag, which waits for the animation before it changes the caches.
 * Two flags keep a second craft out along the way: isRequest until the reply, then resultShowing_
 * until the bag is up to date.
 */
#include "items/blacksmith/BlacksmithArmory.h"

#include <algorithm>
#include <string>

#include "data/C_Util.h"
#include "data/CacheManager.h"
#include "items/BagSendUtil.h"
#include "items/blacksmith/BlacksmithPrices.h"
#include "items/blacksmith/C_BagArmory.h"
#include "items/blacksmith/C_BoxesBS.h"
#include "items/blacksmith/C_ItemArmory.h"
#include "platform/core/Scheduler.h"
#include "platform/ui/Text.h"
#include "shell/C_Enum.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"
#include "shell/UiManager.h"

BlacksmithArmory* BlacksmithArmory::instance = nullptr;

namespace {

void notice(const char* code) {
    if (GameManager::instance) GameManager::instance->showNoti(code, false);
}

}  // namespace

void BlacksmithArmory::Awake() {
    if (!instance) instance = this;
}

void BlacksmithArmory::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void BlacksmithArmory::OnEnable() {
    Init();
    ReceiveListItem();
}

// resultShowing_ is left alone on purpose of the flow: an InBag routine may still be waiting from
// before the screen was hidden, and it clears the flag itself once the units are out of the cache.
// LoadMoney comes last because it prints carftMoney.
void BlacksmithArmory::Init() {
    choose = 0;
    colorChoose = 0;
    itemChooses.clear();
    listItemSC.clear();
    listSmUnCheck.clear();
    itemsSend.clear();
    carftMoney = 0;
    isRequest = false;
    smMoney = 0;
    LoadMoney();
}

void BlacksmithArmory::ReceiveListItem() {
    items.clear();
    CacheManager::Equips.DictCopy().forEach([this](const std::string&, const auto& record) {
        items.push_back(record);
        return true;
    });
    // The smart planner walks this list in order, groups neighbours of equal star and stops at the
    // first star it does not take, so the ascending order is a precondition there and not only a
    // matter of display.
    Sort(items);
    itemsDic.clear();
    for (const auto& record : items) itemsDic.emplace(record->hash, record);
    // The bound panel comes first; the static instance serves only when no panel is bound.
    C_BagArmory* panel = bagArmory ? bagArmory.get() : C_BagArmory::instance;
    if (panel) engine::scheduler().start(C_BagArmory::LoadData(panel, items));
}

void BlacksmithArmory::Sort(Items& list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a->star < b->star; });
}

void BlacksmithArmory::LoadMoney() {
    const std::int64_t held = blacksmith_prices::gold();
    const std::string price = C_Util::formatMoneyByText(carftMoney);
    const std::string balance = C_Util::formatMoneyByText(held);
    ui_build::setText(txtMoney, held < carftMoney
                                    ? price + " / <color=#FF0000>" + balance + "</color>"
                                    : price + " / " + balance);
}

void BlacksmithArmory::Craft() {
    // A second tap before the reply, or while its result shows, would send the same units again.
    if (isRequest || resultShowing_) return;
    if (blacksmith_prices::gold() < carftMoney) {
        notice(kNotEnoughGold);
        return;
    }
    if (choose != C_Enum::maxChosseArmory) {
        notice(kTooFewUnits);
        return;
    }
    // Folds the single units into stacks by hash: choices A, A, B, A, B become A x3 and B x2. The
    // entries are new objects, so counting up here leaves the bag panel's records in itemChooses
    // unchanged.
    itemsSend.clear();
    for (const auto& unit : itemChooses) {
        const auto same = std::find_if(itemsSend.begin(), itemsSend.end(),
                                       [&](const auto& sent) { return sent->hash == unit->hash; });
        if (same != itemsSend.end()) {
            ++(*same)->amount;
            continue;
        }
        auto entry = std::make_shared<M_ItemCache>();
        entry->hash = unit->hash;
        entry->amount = 1;
        entry->star = unit->star;
        itemsSend.push_back(std::move(entry));
    }
    isRequest = true;
    BagSendUtil().RequestArmoryItem(itemsSend);
}

void BlacksmithArmory::ReceiveArmoryItem(std::shared_ptr<M_ItemCache> crafted) {
    if (!crafted) return;
    if (C_ItemArmory* slot = itemArmoryObj.get()) slot->set(crafted);
    isRequest = false;
    // Takes over from isRequest, so Craft stays shut without a gap until InBag has removed the
    // units.
    resultShowing_ = true;
    // The units are taken as sent: showing the screen again meanwhile empties itemsSend.
    const engine::ObjRef<BlacksmithArmory> self = this;
    engine::scheduler().start(InBag(self, std::move(crafted), itemsSend), engine::Segment::Update,
                              [self] { return self.alive(); });
}

void BlacksmithArmory::RequestRefused() {
    isRequest = false;
}

engine::Routine BlacksmithArmory::InBag(engine::ObjRef<BlacksmithArmory> self,
                                        std::shared_ptr<M_ItemCache> crafted, Items sent) {
    // The pointer is good only up to the next wait, so the slot and the duration are read before
    // it and the armory is looked up again after it.
    BlacksmithArmory* armory = self.get();
    if (!armory) co_return;
    const engine::ObjRef<C_ItemArmory> slot = armory->itemArmoryObj;
    const float inBagSeconds = armory->timeIB;
    co_await engine::WaitForSeconds(armory->timeAr);
    if (slot.alive()) co_await C_ItemArmory::InBag(slot, inBagSeconds);
    armory = self.get();
    if (!armory) co_return;
    if (C_BoxesBS::instance) C_BoxesBS::instance->InBag();
    takeFromBag(sent);
    CacheManager::Equips.Add(crafted);
    armory->resultShowing_ = false;
    armory->afterCraft();
}

void BlacksmithArmory::takeFromBag(const Items& sent) {
    // Gems go back in a pass of their own before any unit is removed, because the gem list is read
    // from the stored record. An entry whose hash is no longer stored gives back nothing.
    for (const auto& entry : sent) {
        const auto* stored = CacheManager::Equips.Dict();
        const auto record = stored ? stored->find(entry->hash) : nullptr;
        if (!record) continue;
        for (const auto& gem : *record->ListNgoc)
            if (gem) CacheManager::Gems.Add(std::static_pointer_cast<M_GemCache>(gem->Clone()));
    }
    for (const auto& entry : sent) {
        auto taken = std::make_shared<M_ItemCache>();
        taken->hash = entry->hash;
        taken->amount = entry->amount;
        taken->star = entry->star;
        CacheManager::Equips.Remove(taken);
    }
}

// Runs after the cache changes, since the list is read afresh from the cache. LoadMoney follows
// the reset so that the price drops to zero.
void BlacksmithArmory::afterCraft() {
    ReceiveListItem();
    choose = 0;
    itemChooses.clear();
    colorChoose = 0;
    carftMoney = 0;
    LoadMoney();
}

void BlacksmithArmory::OnBack() {
    if (UiManager::instance) UiManager::instance->showArmory(false);
}
