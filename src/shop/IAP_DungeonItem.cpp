/*
 * Fills one tier row of a pass page, decides what its button does and applies claim answers to it.
 * UpdateUI stores the tier, the product id and four flags, draws the icons and ends in setButton,
 * which turns the flags into a label, a red dot and a stored action. BtnTakeReward runs that
 * action, which sends a claim or calls the page's buyPremium. The answer arrives in
 * HandleGetReward, which updates the flags and, where something is left to offer, runs setButton
 * again. Journey rows are filled by UpdateJourneyRewardItem, which works out the button state
 * itself.
 */
#include "shop/IAP_DungeonItem.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "data/Extensions.h"
#include "data/QuickFunction.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/C_Node.h"
#include "shell/GameManager.h"
#include "shell/NotiManager.h"
#include "shell/TermText.h"
#include "shell/UiBuild.h"
#include "shell/rewardPrf.h"
#include "shop/IAPSendUtil.h"
#include "shop/Item_DungeonPrefScript.h"

namespace {

// The order must match the numbers of ClaimType, because parseClaimType casts the index found here
// straight to the enum.
constexpr std::array<std::string_view, 5> kClaimNames = {"NORMAL", "VIP", "NORMAL_VIP", "ALL",
                                                         "ACTIVE_PREDIUM"};

}  // namespace

std::string IAP_DungeonItem::claimTypeText(ClaimType type) {
    return std::to_string(static_cast<std::int32_t>(type));
}

// Names are tried first, then the number. "VIP" and "1" both give VIP, while "7" is out of range
// and falls back to NORMAL.
IAP_DungeonItem::ClaimType IAP_DungeonItem::parseClaimType(std::string_view text) {
    for (std::size_t i = 0; i < kClaimNames.size(); ++i)
        if (text == kClaimNames[i]) return static_cast<ClaimType>(i);
    std::int32_t number = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be consumed, so "3x" is rejected instead of being read as 3. Empty text
    // fails in from_chars and leaves no valid number either.
    const bool whole = error == std::errc() && end == text.data() + text.size();
    if (whole && number >= 0 && number < static_cast<std::int32_t>(kClaimNames.size()))
        return static_cast<ClaimType>(number);
    return ClaimType::NORMAL;
}

namespace {

void showRewards(const std::vector<M_ItemRes>& rewards) {
    if (GameManager::instance) GameManager::instance->showRewardPrf(rewards, nullptr, {}, true);
}

}  // namespace

void IAP_DungeonItem::showInfoOnTap(rewardPrf& icon, const M_ItemRes& reward) {
    if (auto* button = icon.gameObject()->getComponent<engine::Button>()) {
        button->onClick().removeAll();
        // The reward is captured by value, since the tap can come after the tier it was read from
        // has been replaced.
        button->onClick().add([reward] {
            if (GameManager::instance) GameManager::instance->ShowItem_Info(reward);
        });
    }
}

engine::Text* IAP_DungeonItem::label() const {
    engine::Button* button = btnUnlock.get();
    return button ? button->gameObject()->getComponentInChildren<engine::Text>(true) : nullptr;
}

// The tier point keeps the rows of one product apart: id "pass" with point 20 gives "pass#20". The
// badge is registered and switched under this text, so id and achievment must be set before either
// happens.
std::string IAP_DungeonItem::badgeId() const {
    return id + "#" + std::to_string(achievment ? achievment->point : 0);
}

void IAP_DungeonItem::setBadge(bool on) const {
    if (NotiManager::instance) NotiManager::instance->RecNoti(on, {badgeId()});
}

void IAP_DungeonItem::setLabel(std::string_view term) const {
    if (engine::Text* text = label()) TermText::show(text, term);
}

void IAP_DungeonItem::setInteractable(bool on) const {
    if (engine::Button* button = btnUnlock.get()) button->setInteractable(on);
}

void IAP_DungeonItem::setOverlay(const engine::ObjRef<rewardPrf>& icon, bool received,
                                 bool unlocked) const {
    rewardPrf* shown = icon.get();
    auto* overlay = shown ? shown->gameObject()->getComponent<Item_DungeonPrefScript>() : nullptr;
    if (overlay) overlay->UpdateUI(received, unlocked);
}

void IAP_DungeonItem::setPremiumOverlays(bool received, bool unlocked) const {
    for (const auto& overlay : listVipItem)
        if (Item_DungeonPrefScript* shown = overlay.get()) shown->UpdateUI(received, unlocked);
}

// The product id and tier are read at the tap, not when the action is made, so a refilled row
// claims its current tier. A destroyed row, or one not yet filled, sends nothing.
std::function<void()> IAP_DungeonItem::claimAction(ClaimType type) {
    const engine::ObjRef<IAP_DungeonItem> self = this;
    return [self, type] {
        const IAP_DungeonItem* row = self.get();
        if (!row || !row->achievment || row->id.empty()) return;
        IAPSendUtil::SendGetReward(row->id, row->achievment->point, type);
    };
}

void IAP_DungeonItem::UpdateUI(const std::string& productId, const M_Achievment& tier,
                               bool freeUnlock, bool prediumUnlock, bool freeRecived,
                               bool prediumRecived) {
    achievment = tier;
    id = productId;
    rewardFreeUnlock = freeUnlock;
    rewardPrediumUnlock = prediumUnlock;
    rewardFreeRecived = freeRecived;
    rewardPrediumRecived = prediumRecived;
    // Comes after id and achievment are stored, because badgeId is built from them.
    if (C_Node* badge = noti.get()) badge->Init(badgeId(), id, false);
    if (rewardPrf* free = NormalItem.get(); free && !tier.listFree.empty()) {
        free->UpdateUI(tier.listFree.front());
        showInfoOnTap(*free, tier.listFree.front());
    }
    setOverlay(NormalItem, freeRecived, freeUnlock);
    // The list refers to overlays on icons that are about to be removed, so it is emptied together
    // with the holder.
    listVipItem.clear();
    engine::GameObject* holder = Container.get();
    if (holder) QuickFunction::removeAllChildren(holder);
    for (const M_ItemRes& reward : tier.listPredium) {
        engine::GameObject* made =
            holder && ItemPref ? engine::Instantiate(ItemPref, holder->transform()) : nullptr;
        auto* icon = made ? made->getComponent<rewardPrf>() : nullptr;
        if (!icon) continue;
        icon->UpdateUI(reward);
        showInfoOnTap(*icon, reward);
        auto* overlay = made->getComponent<Item_DungeonPrefScript>();
        // An icon without an overlay stays visible and tappable; it is just left out of
        // listVipItem, which later claim answers walk through.
        if (!overlay) continue;
        overlay->UpdateUI(prediumRecived, prediumUnlock);
        listVipItem.emplace_back(overlay);
    }
    setButton();
}

// The checks run from finished to open, and their order matters: a received premium ends the row
// before the free track is looked at, and an unreached tier is settled before any claim is
// offered.
void IAP_DungeonItem::setButton() {
    if (rewardPrediumRecived) {
        setLabel("AlreadyRecived");
        setInteractable(false);
        return;
    }
    if (!rewardFreeUnlock) {
        setLabel("LB_UnlockMore");
        // Clearing the action makes BtnTakeReward do nothing, even if an earlier fill had bound a
        // claim.
        actionGetReward = {};
        return;
    }
    setInteractable(true);
    if (!rewardFreeRecived) {
        setLabel("Claim");
        // With both tracks open, one request claims them together; otherwise the free reward is
        // claimed alone.
        if (rewardPrediumUnlock) {
            actionGetReward = claimAction(ClaimType::NORMAL_VIP);
        } else {
            actionGetReward = claimAction(ClaimType::NORMAL);
            setBadge(true);
        }
        return;
    }
    // The free reward is already taken here. If the premium is open as well, what remains is a VIP
    // claim.
    if (rewardPrediumUnlock) {
        setLabel("Claim");
        actionGetReward = claimAction(ClaimType::VIP);
        setBadge(true);
        return;
    }
    setLabel("LB_UnlockMore");
    const engine::ObjRef<IAP_DungeonItem> self = this;
    // Free taken and premium locked: the button now leads to the purchase. buyPremium is looked up
    // at the tap, so the page may set it before or after this call.
    actionGetReward = [self] {
        if (IAP_DungeonItem* row = self.get(); row && row->buyPremium) row->buyPremium();
    };
    setBadge(false);
}

void IAP_DungeonItem::HandleGetReward(ClaimType type, bool prediumUnlock) {
    // A static empty list lets both references below bind without a copy, and it outlives them
    // when the row has no tier.
    static const std::vector<M_ItemRes> kNone;
    const std::vector<M_ItemRes>& free = achievment ? achievment->listFree : kNone;
    const std::vector<M_ItemRes>& premium = achievment ? achievment->listPredium : kNone;
    switch (type) {
        case ClaimType::NORMAL:
            setOverlay(NormalItem, true, true);
            // Set before setButton, which then moves the row on to the premium claim or the
            // purchase.
            rewardFreeRecived = true;
            setButton();
            showRewards(free);
            return;
        case ClaimType::VIP:
            setPremiumOverlays(true, true);
            rewardPrediumRecived = true;
            setInteractable(false);
            showRewards(premium);
            setLabel("AlreadyRecived");
            setBadge(false);
            return;
        case ClaimType::NORMAL_VIP: {
            setInteractable(false);
            // The two tracks are merged into one list so that the player gets a single popup,
            // premium rewards first.
            std::vector<M_ItemRes> both = premium;
            both.insert(both.end(), free.begin(), free.end());
            showRewards(both);
            setPremiumOverlays(true, true);
            setOverlay(NormalItem, true, true);
            rewardFreeRecived = true;
            rewardPrediumRecived = true;
            setLabel("AlreadyRecived");
            setBadge(false);
            return;
        }
        case ClaimType::ACTIVE_PREDIUM:
            setPremiumOverlays(false, true);
            // setButton reads this flag, so it has to be stored first. A reached tier with its
            // free reward still unclaimed then offers NORMAL_VIP.
            rewardPrediumUnlock = prediumUnlock;
            setButton();
            return;
        // This kind belongs to the check-in board, so a tier row has nothing to change.
        case ClaimType::ALL:
            return;
    }
}

std::string IAP_DungeonItem::progressText(std::int32_t progress, std::int32_t point) {
    // Progress is capped at the goal: 12 of 10 reads "10/10". Below the goal, as with 3 of 10, the
    // goal gets a colour of its own.
    const std::string reached = std::to_string(std::min(progress, point));
    const std::string goal = std::to_string(point);
    if (progress < point)
        return " <color=#83F6CD>" + reached + "/</color><color=#EF0403>" + goal + "</color>";
    return " <color=#83F6CD>" + reached + "/" + goal + "</color>";
}

void IAP_DungeonItem::UpdateJourneyRewardItem(const std::string& productId, std::int32_t progress,
                                              const M_Achievment& tier, bool owned, bool reached,
                                              bool claimed) {
    achievment = tier;
    id = productId;
    rewardPrediumUnlock = reached;
    rewardPrediumRecived = claimed;
    if (C_Node* badge = noti.get()) badge->Init(badgeId(), id, false);
    if (rewardPrf* journey = JourneyRewardItem.get(); journey && !tier.listPredium.empty())
        journey->UpdateUI(tier.listPredium.front());
    // All three conditions are needed: a reached tier of a pass that is not owned stays closed,
    // and so does one already claimed.
    const bool claimable = owned && reached && !claimed;
    setInteractable(claimable);
    if (!claimable) setLabel(claimed ? "AlreadyRecived" : "Collect");
    ui_build::setText(txtDescription,
                      Extensions::ReplaceRegexPattern(GameManager::Translate("iap_45_desc"),
                                                      {std::to_string(tier.point)}));
    ui_build::setText(txtChapterReach, progressText(progress, tier.point));
    // Bound even when the tier is not claimable; the button's interactable state is what holds the
    // claim back.
    actionGetReward = claimAction(ClaimType::VIP);
    setBadge(claimable);
}

void IAP_DungeonItem::BtnTakeReward() {
    if (actionGetReward) actionGetReward();
}

// Despite the name this claims nothing: it opens the information popup for the first free reward.
void IAP_DungeonItem::BtnTakeFree() {
    if (!achievment || achievment->listFree.empty() || !GameManager::instance) return;
    GameManager::instance->ShowItem_Info(achievment->listFree.front());
}
