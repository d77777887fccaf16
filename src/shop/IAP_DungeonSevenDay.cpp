// The seven-day pack boards and the welcome check-in board of IAP_Dungeon: drawing, claim
// answers and the new-day refresh.

#include <algorithm>

#include "data/C_Util.h"
#include "data/QuickFunction.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "shell/NotiManager.h"
#include "shell/UiBuild.h"
#include "shop/IAPSendUtil.h"
#include "shop/IAP_Dungeon.h"
#include "shop/IAP_PacketPrefabs.h"
#include "shop/Item_7day.h"
#include "shop/item_welcom_7_day.h"

namespace {

using ClaimType = IAP_DungeonItem::ClaimType;
using pass_flags::flagAt;
using pass_flags::setFlag;

// Used both to raise and to clear the red dot, so the two calls must share this one key.
constexpr const char* kCheckInBadge = "btn_check_in";
/// The pack's price is set against this product's, struck through.
constexpr const char* kCompareProduct = "sky_diamond_100";

/// A routine bound to an object lives while the object is shown.
bool shownInHierarchy(const engine::ObjRef<engine::GameObject>& bound) {
    // A destroyed or unset object counts as hidden, which ends the wait bound to it.
    const engine::GameObject* object = bound.get();
    return object && object->activeInHierarchy();
}

}  // namespace

// The goal is fixed at 7 and does not follow the number of tiers; 3 received days read "3/7".
std::string IAP_Dungeon::progressText(std::size_t received) {
    return "Check-in progress: <color=#42E722>" + std::to_string(received) + "/7</color>";
}

// Both routines are run by the engine's scheduler and not by the page, so they are stopped here
// explicitly.
void IAP_Dungeon::OnDestroy() {
    mecHandle.kill();
    newDayHandle.kill();
}

// ---- Pack board ---------------------------------------------------------------------------

void IAP_Dungeon::showPackPrice() {
    engine::Button* button = btnPredium.get();
    if (!button) return;
    const M_IAPDungeon& pack = iAPDungeon;
    const auto price = IAP_PacketPrefabs::priceOf(pack.idPacket);
    const auto compared = IAP_PacketPrefabs::priceOf(kCompareProduct);
    // The label is written when both prices are known, as it shows one against the other. The
    // comparison price affects the text alone: whether the pack can be bought depends on its own
    // price and on ownership.
    if (price && compared) {
        if (auto* text = button->gameObject()->getComponentInChildren<engine::Text>(true))
            text->setText("<color=#80FEFF>" + *price + "\n<color=#FFF><s>" + *compared);
    } else if (price) {
        engine::log::warn("pack ", pack.idPacket, ": the store does not list ", kCompareProduct,
                          "; the buy label keeps its template text");
    }
    Item_7day::setButtonOn(button, price.has_value() && !pack.isUnlockPredium);
}

void IAP_Dungeon::drawPackRows() {
    engine::GameObject* holder = Content.get();
    if (holder) QuickFunction::removeAllChildren(holder);
    // The old rows are removed with the holder's children, so the references to them are dropped
    // before new ones are added.
    listItem_7Day.clear();
    const M_IAPDungeon& pack = iAPDungeon;
    for (std::size_t i = 0; i < pack.listAchievment.size(); ++i) {
        const M_Achievment& tier = pack.listAchievment[i];
        engine::GameObject* made = holder && ItemPref_7day
                                       ? engine::Instantiate(ItemPref_7day, holder->transform())
                                       : nullptr;
        auto* row = made ? made->getComponent<Item_7day>() : nullptr;
        if (!row) {
            engine::log::error("pack ", pack.IDTab, ": day ", i + 1, " has no row; skipped");
            continue;
        }
        // Tier points count from 0 on this board and the displayed day from 1, so point 0 is shown
        // as day 1 and point 6 as day 7.
        const Item_7day::Day day{.number = tier.point + 1,
                                 .owned = pack.isUnlockPredium,
                                 .reached = flagAt(pack.rewardPrediumUnlock, i),
                                 .claimed = flagAt(pack.rewardPrediumRecived, i)};
        row->UpdateUI(pack.IDTab, tier, day, tier.listPredium, pack.listSpecialItem);
        listItem_7Day.emplace_back(row);
    }
}

// The record is stored first because the rows, the price and both timers read it from iAPDungeon.
void IAP_Dungeon::UpdateUI_7days(const M_IAPDungeon& record) {
    ui_build::setShown(scroll, true);
    iAPDungeon = record;
    drawPackRows();
    showPackPrice();
    // Needed for the branch without an expiry: Mec_CountDown is not called there, and an older
    // countdown would go on writing over the emptied text.
    mecHandle.kill();
    if (iAPDungeon.TimeDissaptimeStampDispear <= 0) {
        ui_build::setText(RefreshText, {});
    } else {
        // The same routine as the pass refresh, with another label. When the expiry reaches zero
        // it requests the pack's tab again.
        Mec_CountDown(iAPDungeon.TimeDissaptimeStampDispear, GameManager::Translate("LB_Expires"));
    }
    const engine::Text* expiry = RefreshText.get();
    // The wait is bound to the expiry text's object, even when that text is empty. A board without
    // the text starts no wait.
    RefrestNewDay(expiry ? expiry->gameObject() : nullptr);
}

// Ownership and the buy button are handled before the day is checked, so a purchase counts even
// when `position` matches no tier. In that case no day is opened and the special offers are not
// requested.
void IAP_Dungeon::HandleGetReward7Day(std::int32_t position, ClaimType type) {
    M_IAPDungeon& pack = iAPDungeon;
    const auto& days = pack.listAchievment;
    const auto day = std::find_if(days.begin(), days.end(), [position](const M_Achievment& tier) {
        return tier.point == position;
    });
    const bool found = day != days.end();
    // Equals the number of days when nothing was found, so it may be used as an index just where
    // `found` holds.
    const auto index = static_cast<std::size_t>(day - days.begin());
    Item_7day* row = found && index < listItem_7Day.size() ? listItem_7Day[index].get() : nullptr;
    if (type == ClaimType::ACTIVE_PREDIUM) {
        // Bought: no second purchase, and the day named opens its claim.
        pack.isUnlockPredium = true;
        Item_7day::setButtonOn(btnPredium.get(), false);
        if (!found) return;
        // The record is changed along with the row, so a redraw from iAPDungeon keeps the day
        // open.
        setFlag(pack.rewardPrediumUnlock, index);
        if (row) row->ActiveBtn();
        IAPSendUtil::SendGetInfoEvent();
        return;
    }
    if (!found || type != ClaimType::VIP) return;
    setFlag(pack.rewardPrediumRecived, index);
    if (row) row->OnHandleGetReward();
}

// ---- Check-in board -----------------------------------------------------------------------

std::size_t IAP_Dungeon::receivedCards() const {
    return static_cast<std::size_t>(
        std::count_if(listItemWelcome_7Day.begin(), listItemWelcome_7Day.end(), [](const auto& c) {
            const item_welcom_7_day* card = c.get();
            return card && card->isRecived.value_or(false);
        }));
}

// The last tier uses the card already placed on the page, and the others are made from the
// template under the holder. With 7 tiers, indexes 0 to 5 create cards and index 6 takes
// item_Welcome_Day_7.
void IAP_Dungeon::drawCheckInCards() {
    listItemWelcome_7Day.clear();
    engine::GameObject* holder = Content.get();
    if (holder) QuickFunction::removeAllChildren(holder);
    const M_IAPDungeon& checkIn = iAPDungeon;
    for (std::size_t i = 0; i < checkIn.listAchievment.size(); ++i) {
        const bool last = i + 1 == checkIn.listAchievment.size();
        item_welcom_7_day* card = nullptr;
        if (last) {
            card = item_Welcome_Day_7.get();
        } else if (holder && item_Welcome) {
            engine::GameObject* made = engine::Instantiate(item_Welcome, holder->transform());
            card = made ? made->getComponent<item_welcom_7_day>() : nullptr;
        }
        if (!card) {
            engine::log::error("check-in ", checkIn.IDTab, ": day ", i + 1,
                               " has no card; skipped");
            continue;
        }
        card->UpdateUI(static_cast<std::int32_t>(i) + 1, checkIn.listAchievment[i].listFree);
        // Received is tested before unlocked, because a claimed day can carry both flags and must
        // not be opened again.
        if (flagAt(checkIn.rewardFreeRecived, i)) {
            card->showDisableImage();
            card->isRecived = true;
        } else if (flagAt(checkIn.rewardFreeUnlock, i)) {
            card->showOutLineImage();
            // False means open and unclaimed, which differs from unset: bindCheckInClaim and
            // HandleGetRewardWelcome look for exactly this value.
            card->isRecived = false;
        }
        listItemWelcome_7Day.emplace_back(card);
    }
}

void IAP_Dungeon::bindCheckInClaim() {
    engine::Button* button = btnPredium.get();
    const bool open =
        std::any_of(listItemWelcome_7Day.begin(), listItemWelcome_7Day.end(), [](const auto& c) {
            const item_welcom_7_day* card = c.get();
            // Comparing the optional with false holds only when it contains false. An unset card
            // does not match, so a locked day cannot enable the claim.
            return card && card->isRecived == false;
        });
    if (button) {
        // The button survives redraws, so the old handler is removed first; otherwise one tap
        // would send a claim for each earlier drawing.
        button->onClick().removeAll();
        Item_7day::setButtonOn(button, open);
        if (open) {
            const std::string tab = iAPDungeon.IDTab;
            const std::int32_t point = iAPDungeon.Point;
            // Tab and points are copied into the handler, which therefore needs no access to the
            // page. One request of kind ALL covers all open days.
            button->onClick().add(
                [tab, point] { IAPSendUtil::SendGetReward(tab, point, ClaimType::ALL); });
        }
    }
    // The red dot is tied to the button as well as to the open days, so a board without a claim
    // button does not raise it.
    if (NotiManager::instance) NotiManager::instance->RecNoti(button && open, {kCheckInBadge});
}

void IAP_Dungeon::UpdateUI_Welcome_7_Day(const M_IAPDungeon& record) {
    iAPDungeon = record;
    // The cards must come first: the claim button and the progress text below are both worked out
    // from their isRecived values.
    drawCheckInCards();
    bindCheckInClaim();
    ui_build::setText(txtProgress, progressText(receivedCards()));
    const engine::Button* claim = btnPredium.get();
    RefrestNewDay(claim ? claim->gameObject() : nullptr);
}

// Updates the record's flags and the cards separately, then shows the rewards of the newly
// received cards together. A repeated answer finds no open card, collects nothing and shows no
// second popup.
void IAP_Dungeon::HandleGetRewardWelcome() {
    M_IAPDungeon& checkIn = iAPDungeon;
    for (std::size_t i = 0; i < checkIn.rewardFreeRecived.size(); ++i)
        if (flagAt(checkIn.rewardFreeUnlock, i)) setFlag(checkIn.rewardFreeRecived, i);
    std::vector<M_ItemRes> collected;
    for (const auto& c : listItemWelcome_7Day) {
        item_welcom_7_day* card = c.get();
        // Skips received cards and also unset ones, since an empty optional is not equal to false.
        // What passes is a card that was open for claiming.
        if (!card || card->isRecived != false) continue;
        card->isRecived = true;
        card->showDisableImage();
        collected.insert(collected.end(), card->lstReward.begin(), card->lstReward.end());
    }
    if (!collected.empty()) {
        // Runs after the cards are marked, so the count includes them: 2 received days plus 1 just
        // claimed read "3/7".
        ui_build::setText(txtProgress, progressText(receivedCards()));
        if (GameManager::instance)
            GameManager::instance->showRewardPrf(collected, nullptr, {}, true);
    }
    Item_7day::setButtonOn(btnPredium.get(), false);
    if (NotiManager::instance) NotiManager::instance->RecNoti(false, {kCheckInBadge});
}

// ---- New day --------------------------------------------------------------------------------

void IAP_Dungeon::RefrestNewDay(engine::ObjRef<engine::GameObject> bound) {
    // Each redraw starts a new wait, so the previous one is stopped first; otherwise several would
    // request the board at midnight.
    newDayHandle.kill();
    if (!bound.get()) return;
    ENGINE_LOG_DEV("board ", iAPDungeon.IDTab, " waits for the next UTC day");
    newDayHandle =
        engine::scheduler().start(newDay(this, iAPDungeon.IDTab), engine::Segment::Update,
                                  [bound] { return shownInHierarchy(bound); });
}

engine::Routine IAP_Dungeon::newDay(engine::ObjRef<IAP_Dungeon> board, std::string tab) {
    co_await engine::WaitForSeconds(static_cast<float>(C_Util::getTimeNewDayUTC()));
    // The board may have been destroyed during the wait, and then no request is sent.
    if (board.get()) IAPSendUtil::SendGetInfo(tab);
}
