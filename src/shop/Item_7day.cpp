/*
 * Draws one day of a reward pack and handles its claim. UpdateUI stores the tier, board id and
 * rewards, builds the icons and sets action only when the day can be claimed. A click runs action,
 * which leads to sendClaim; OnHandleGetReward then closes the day and shows the stored rewards,
 * while ActiveBtn opens it for a claim. The button, the badge and action together carry the claim
 * state.
 */
#include "shop/Item_7day.h"

#include <algorithm>

#include "data/QuickFunction.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/C_Node.h"
#include "shell/GameManager.h"
#include "shell/NotiManager.h"
#include "shell/UiBuild.h"
#include "shell/rewardPrf.h"
#include "shop/IAPSendUtil.h"
#include "shop/IAP_DungeonItem.h"

namespace {

constexpr engine::Color kOnFace{0.95f, 0.8f, 0.35f, 1.0f};
constexpr engine::Color kOffFace{0.45f, 0.45f, 0.45f, 1.0f};

}  // namespace

void Item_7day::setButtonOn(engine::Button* button, bool on) {
    if (!button) return;
    button->setInteractable(on);
    if (auto* face = button->gameObject()->getComponent<engine::Image>())
        face->setColor(on ? kOnFace : kOffFace);
}

std::string Item_7day::dayLabel(std::int32_t day) {
    return "Day " + std::to_string(day);
}

// Joins board id and tier point, so each day of a board has its own badge: point 3 gives the id
// followed by "#3". Without a tier the number is 0.
std::string Item_7day::badgeId() const {
    return id + "#" + std::to_string(achievment ? achievment->point : 0);
}

void Item_7day::UpdateUI(const std::string& boardId, const M_Achievment& tier, const Day& day,
                         const std::vector<M_ItemRes>& rewards,
                         const std::vector<std::string>& specialIds) {
    // The tier and id are set first because badgeId, used by Init and setClaimable below, is built
    // from them.
    achievment = tier;
    id = boardId;
    rewards_ = rewards;
    if (C_Node* badge = noti.get()) badge->Init(badgeId(), id, false);
    icons_.clear();
    engine::GameObject* holder = Content.get();
    if (holder) QuickFunction::removeAllChildren(holder);
    for (const M_ItemRes& reward : rewards) {
        engine::GameObject* made =
            holder && ItemPrefab ? engine::Instantiate(ItemPrefab, holder->transform()) : nullptr;
        auto* icon = made ? made->getComponent<rewardPrf>() : nullptr;
        // A reward whose icon cannot be made is skipped here but stays in rewards_, so the popup
        // after the claim still includes it.
        if (!icon) continue;
        icon->UpdateUI(reward);
        IAP_DungeonItem::showInfoOnTap(*icon, reward);
        const bool special =
            std::find(specialIds.begin(), specialIds.end(), reward.id) != specialIds.end();
        // Claimed is tested before special, so a special reward already taken gets the claimed
        // look.
        if (day.claimed) {
            icon->showLineFx(false, true);
        } else if (special) {
            icon->showLineFx(true, true);
        }
        icons_.emplace_back(icon);
    }
    ui_build::setText(txtDay, dayLabel(day.number));
    // All three must hold: a day that is owned and reached but already claimed gets a grey button,
    // no badge and an empty action.
    const bool claimable = day.owned && day.reached && !day.claimed;
    setClaimable(claimable);
    action = nullptr;
    if (claimable) {
        const engine::ObjRef<Item_7day> self = this;
        action = [self] {
            if (Item_7day* row = self.get()) row->sendClaim();
        };
    }
}

void Item_7day::setClaimable(bool on) {
    setButtonOn(btnClaim.get(), on);
    if (NotiManager::instance) NotiManager::instance->RecNoti(on, {badgeId()});
}

void Item_7day::sendClaim() {
    // A pack's day point is its index, the position the claim names.
    if (!achievment || id.empty()) return;
    IAPSendUtil::SendGetReward(id, achievment->point, IAP_DungeonItem::ClaimType::VIP);
    // Greyed at once so that a second tap cannot send the claim again before the answer. The badge
    // and action stay until OnHandleGetReward clears them.
    setButtonOn(btnClaim.get(), false);
}

// Does not look at the day's state again, so the caller must know that the day can be claimed.
void Item_7day::ActiveBtn() {
    setButtonOn(btnClaim.get(), true);
    if (NotiManager::instance) NotiManager::instance->RecNoti(true, {badgeId()});
    const engine::ObjRef<Item_7day> self = this;
    action = [self] {
        if (Item_7day* row = self.get()) row->sendClaim();
    };
}

void Item_7day::OnHandleGetReward() {
    setClaimable(false);
    action = nullptr;
    // Uses the list kept by UpdateUI, since the answer brings no rewards of its own.
    if (GameManager::instance) GameManager::instance->showRewardPrf(rewards_, nullptr, {}, true);
    for (const auto& icon : icons_)
        if (rewardPrf* shown = icon.get()) shown->showLineFx(false, true);
}

void Item_7day::onClickClaim() {
    if (action) action();
}
