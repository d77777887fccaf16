/*
 * Draws a pass page from a record, keeps it in step with claim answers and runs the countdown to
 * the next refresh. updateUI and updateUI_45 first copy the record into iAPDungeon; the price, row
 * and countdown helpers then read that copy, so it has to be in place before they run. Claim
 * answers change the same copy and hand the result to the rows, finding a tier by its point value.
 * A purchase asked for from a row comes back through btnOnClick to IAPManager. The countdown is a
 * scheduler routine that finishes by requesting the tab again.
 */
#include "shop/IAP_Dungeon.h"

#include <algorithm>

#include "data/C_Util.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/UiBuild.h"
#include "shop/IAPManager.h"
#include "shop/IAPSendUtil.h"
#include "shop/IAP_ContentPacket.h"
#include "shop/IAP_PacketPrefabs.h"

namespace {

using pass_flags::flagAt;
using pass_flags::setFlag;

constexpr const char* kPriceStyle = "<align=center><color=#80FEFF>";

}  // namespace

// Scans for the largest tier point, so tier order does not matter here. With tiers of 10, 20 and
// 50 and 20 points the fill is 20 / 50 = 0.4; the casts keep integer division from turning that
// into 0.
float IAP_Dungeon::barFill(const M_IAPDungeon& record) {
    std::int32_t top = 0;
    for (const M_Achievment& tier : record.listAchievment) top = std::max(top, tier.point);
    if (top <= 0) return 0.0f;
    return static_cast<float>(record.Point) / static_cast<float>(top);
}

// The step is how long countDown sleeps between two updates of the text, coarser the more time is
// left. In the WEEK class it is 0: the text is written once and the routine stops without
// requesting the tab.
std::int32_t IAP_Dungeon::countdownStep(std::int32_t remaining) {
    switch (C_Util::getWaitTime(TimeSpan::fromSeconds(remaining))) {
        case C_Util::E_WaitTime::WEEK:
            return 0;
        case C_Util::E_WaitTime::DAY:
            return 3600;
        case C_Util::E_WaitTime::HOUR:
            return 60;
        case C_Util::E_WaitTime::MINUTE:
        case C_Util::E_WaitTime::SECOND:
            return 1;
    }
    return 1;
}

void IAP_Dungeon::showPremiumPrice() {
    engine::Button* button = btnPredium.get();
    if (!button) return;
    const M_IAPDungeon& pass = iAPDungeon;
    const auto price = IAP_PacketPrefabs::priceOf(pass.idPacket);
    if (price) {
        // A sale pass whose "_sale" product has no price falls back to the plain price, without
        // the struck-through second line.
        const auto sale =
            pass.isSale ? IAP_PacketPrefabs::priceOf(pass.idPacket + "_sale") : std::nullopt;
        std::string line = std::string(kPriceStyle) + (sale ? *sale : *price);
        if (sale) line += "\n<color=#FFF><s>" + *price;
        if (auto* text = button->gameObject()->getComponentInChildren<engine::Text>(true))
            text->setText(std::move(line));
    }
    // Without a price there is nothing to buy, and an owned premium must not be bought twice, so
    // either case turns the button off.
    button->setInteractable(price.has_value() && !pass.isUnlockPredium);
}

void IAP_Dungeon::startCountdown() {
    // Mec_CountDown kills the old routine too, but it is not reached when the page has no
    // RefreshText.
    mecHandle.kill();
    if (RefreshText.get()) Mec_CountDown(iAPDungeon.TimeReset, {});
}

void IAP_Dungeon::updateUI(const M_IAPDungeon& record) {
    ui_build::setShown(scroll, true);
    iAPDungeon = record;
    const M_IAPDungeon& pass = iAPDungeon;
    if (engine::Image* bar = LoadingBar.get()) bar->setFillAmount(barFill(pass));
    showPremiumPrice();
    // The rows claim under the product actually on offer, while iAPDungeon.idPacket keeps the
    // plain id until btnOnClick changes it.
    const std::string productId = pass.isSale ? pass.idPacket + "_sale" : pass.idPacket;
    const engine::ObjRef<IAP_Dungeon> self = this;
    for (std::size_t i = 0; i < pass.listAchievment.size(); ++i) {
        const M_Achievment& tier = pass.listAchievment[i];
        engine::GameObject* marker = i < listPoint.size() ? listPoint[i].get() : nullptr;
        auto* markerText = marker ? marker->getComponentInChildren<engine::Text>(true) : nullptr;
        IAP_DungeonItem* row = i < listDungeon.size() ? listDungeon[i].get() : nullptr;
        // A missing marker costs the tier its point text, but the row is still filled. A missing
        // row skips the tier once its marker, if there is one, has been written.
        if (!markerText || !row) {
            engine::log::error("pass ", pass.idPacket, ": tier ", i, " has no ",
                               row ? "marker" : "row", " on the page; skipped");
            if (markerText) markerText->setText(std::to_string(tier.point));
            if (!row) continue;
        } else {
            markerText->setText(std::to_string(tier.point));
        }
        // The row may call this long after the drawing, so it holds a reference that is checked at
        // the tap instead of a raw page pointer.
        row->buyPremium = [self] {
            if (IAP_Dungeon* page = self.get()) page->btnOnClick();
        };
        row->UpdateUI(productId, tier, flagAt(pass.rewardFreeUnlock, i),
                      flagAt(pass.rewardPrediumUnlock, i), flagAt(pass.rewardFreeRecived, i),
                      flagAt(pass.rewardPrediumRecived, i));
    }
    startCountdown();
}

// Shared by the first drawing and the purchase answer. Ownership is read from iAPDungeon, so
// isUnlockPredium must be up to date before the call.
void IAP_Dungeon::fillJourneyRows() {
    const M_IAPDungeon& pass = iAPDungeon;
    for (std::size_t i = 0; i < pass.listAchievment.size(); ++i) {
        IAP_DungeonItem* row = i < listDungeon.size() ? listDungeon[i].get() : nullptr;
        if (!row) {
            engine::log::error("pass ", pass.idPacket, ": tier ", i, " has no row; skipped");
            continue;
        }
        row->UpdateJourneyRewardItem(pass.idPacket, pass.Point, pass.listAchievment[i],
                                     pass.isUnlockPredium, flagAt(pass.rewardPrediumUnlock, i),
                                     flagAt(pass.rewardPrediumRecived, i));
    }
}

void IAP_Dungeon::updateUI_45(const M_IAPDungeon& record) {
    ui_build::setShown(scroll, true);
    iAPDungeon = record;
    showPremiumPrice();
    fillJourneyRows();
    startCountdown();
}

// `position` is a tier's point value, not its index. An unknown value skips the single-tier part,
// yet a purchase answer still goes on to unlock the reached tiers below.
void IAP_Dungeon::HandleGetReward(std::int32_t position, IAP_DungeonItem::ClaimType type) {
    using ClaimType = IAP_DungeonItem::ClaimType;
    M_IAPDungeon& pass = iAPDungeon;
    auto& tiers = pass.listAchievment;
    const auto found = std::find_if(tiers.begin(), tiers.end(), [position](const M_Achievment& t) {
        return t.point == position;
    });
    if (found != tiers.end()) {
        const auto k = static_cast<std::size_t>(found - tiers.begin());
        const bool reached = pass.Point >= found->point;
        if (k < pass.rewardPrediumUnlock.size()) pass.rewardPrediumUnlock[k] = reached;
        if (IAP_DungeonItem* row = k < listDungeon.size() ? listDungeon[k].get() : nullptr)
            row->HandleGetReward(type, reached);
    }
    if (type != ClaimType::ACTIVE_PREDIUM) return;
    pass.isUnlockPredium = true;
    // Stops at the first tier not reached, so it relies on tiers sorted by rising point. With 30
    // points and tiers 10, 20, 30 and 40, the first three are unlocked and the loop ends at 40.
    for (std::size_t i = 0; i < tiers.size() && pass.Point >= tiers[i].point; ++i) {
        setFlag(pass.rewardPrediumUnlock, i);
        if (IAP_DungeonItem* row = i < listDungeon.size() ? listDungeon[i].get() : nullptr)
            row->HandleGetReward(ClaimType::ACTIVE_PREDIUM, true);
    }
    if (engine::Button* button = btnPredium.get()) button->setInteractable(false);
}

// A purchase changes what all rows may offer, so they are refilled from the record and `position`
// is ignored. Other answers concern one tier and touch just its row.
void IAP_Dungeon::HandleGetReward45(std::int32_t position, IAP_DungeonItem::ClaimType type) {
    using ClaimType = IAP_DungeonItem::ClaimType;
    M_IAPDungeon& pass = iAPDungeon;
    if (type == ClaimType::ACTIVE_PREDIUM) {
        // Bought: every reached tier becomes claimable.
        pass.isUnlockPredium = true;
        if (engine::Button* button = btnPredium.get()) button->setInteractable(false);
        fillJourneyRows();
        return;
    }
    const auto& tiers = pass.listAchievment;
    const auto found = std::find_if(tiers.begin(), tiers.end(), [position](const M_Achievment& t) {
        return t.point == position;
    });
    if (found == tiers.end()) return;
    const auto k = static_cast<std::size_t>(found - tiers.begin());
    // Kept in the record as well as in the row, so that a later fillJourneyRows still draws the
    // tier as claimed.
    if (type == ClaimType::VIP) setFlag(pass.rewardPrediumRecived, k);
    if (IAP_DungeonItem* row = k < listDungeon.size() ? listDungeon[k].get() : nullptr)
        row->HandleGetReward(type, flagAt(pass.rewardPrediumUnlock, k));
}

void IAP_Dungeon::ScrollToTop() {
    if (engine::ScrollRect* rows = scroll.get()) rows->setVerticalNormalizedPosition(1.0f);
}

void IAP_Dungeon::btnOnClick() {
    M_IAPDungeon& pass = iAPDungeon;
    // The suffix is written into the stored record, and the search for "sale" keeps a second tap
    // from appending it again.
    if (pass.isSale && pass.idPacket.find("sale") == std::string::npos) pass.idPacket += "_sale";
    IAPManager::Instance().BuyProductsWithoutInit(pass.idPacket);
}

void IAP_Dungeon::HideUIEvent() {
    if (actionBackScene) actionBackScene();
}

// Killing the old routine before starting the new one leaves a single countdown writing to the
// text. The predicate ties the routine to the text's object being active, and without a text it is
// false from the start.
void IAP_Dungeon::Mec_CountDown(std::int32_t seconds, std::string label) {
    if (label.empty()) label = IAP_ContentPacket::refreshLabel();
    mecHandle.kill();
    const engine::Text* text = RefreshText.get();
    const engine::ObjRef<engine::GameObject> bound = text ? text->gameObject() : nullptr;
    mecHandle =
        engine::scheduler().start(countDown(this, seconds, std::move(label), iAPDungeon.IDTab),
                                  engine::Segment::Update, [bound] {
                                      const engine::GameObject* object = bound.get();
                                      return object && object->activeInHierarchy();
                                  });
}

// The parameters are taken by value because the coroutine outlives the call that started it;
// references to the caller's strings would dangle after the first wait.
engine::Routine IAP_Dungeon::countDown(engine::ObjRef<IAP_Dungeon> page, std::int32_t seconds,
                                       std::string label, std::string tab) {
    std::int32_t left = seconds;
    if (IAP_Dungeon* shown = page.get()) shown->setTextTime(TimeSpan::fromSeconds(left), label);
    // A record that arrives with no time left shows its text and stops here, so it does not
    // trigger another request at once.
    if (left <= 0) co_return;
    while (left > 0) {
        // The step is chosen again on each turn, so the updates become finer as the time runs
        // down.
        const std::int32_t step = countdownStep(left);
        if (step == 0) co_return;
        co_await engine::WaitForSeconds(static_cast<float>(step));
        left -= step;
        // The page can be destroyed during the wait, so the reference is resolved again before it
        // is used.
        IAP_Dungeon* shown = page.get();
        if (!shown) co_return;
        shown->setTextTime(TimeSpan::fromSeconds(left), label);
    }
    IAPSendUtil::SendGetInfo(tab);
}

void IAP_Dungeon::setTextTime(TimeSpan remaining, const std::string& label) {
    // A negative time blanks the text, while exactly zero is still formatted.
    ui_build::setText(RefreshText, remaining.ticks < 0
                                       ? std::string{}
                                       : IAP_ContentPacket::countdownText(label, remaining));
}
