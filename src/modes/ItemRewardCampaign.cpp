/*
 * Draws one star tier of a campaign station as a row and builds that row's widgets. build comes
 * first: it creates the tree and binds the fields that the other methods draw into. SetDataItem
 * then picks the badge from the star counts and hands the tier to showStars and showRewards, while
 * SetCondition and SetLock change their own parts separately. The info button runs a short timed
 * routine that shows the bubble and later hides it. The row keeps no copy of the tier, so a change
 * in progress needs another SetDataItem.
 */
#include "modes/ItemRewardCampaign.h"

#include <array>
#include <memory>

#include "data/M_Character.h"
#include "data/M_ItemCache.h"
#include "data/QuickFunction.h"
#include "modes/M_Station.h"
#include "modes/campaign/RewardIcon.h"
#include "platform/core/Templates.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "shell/C_Enum.h"
#include "shell/GameManager.h"
#include "shell/RepresentManager.h"
#include "shell/UiBuild.h"
#include "shell/rewardPrf.h"

// A tier counts as earned when either star count meets it, so a weaker replay does not lock it
// again. For a 2-star tier, 1 star before and 3 now shows LB_Unlocked, 2 before and 1 now shows
// LB_Received, and 1 before and 1 now shows the lock.
void ItemRewardCampaign::SetDataItem(const M_CompleteCP& tier, int starsNow, int starsBefore) {
    ui_build::setShown(boxInfo, false);
    ui_build::setShown(imgChoose, false);
    showStars(tier.star);
    const bool reached = starsNow >= tier.star;
    const bool reachedBefore = starsBefore >= tier.star;
    ui_build::setShown(imgLock, !reached && !reachedBefore);
    ui_build::setShown(imgUnLock, reached || reachedBefore);
    // The label sits inside imgUnLock, so its text matters only while that badge is shown. A tier
    // reached before this fight wins over one reached now, which keeps LB_Unlocked for a new
    // result.
    if (reached || reachedBefore) {
        ui_build::setText(txtUnlock,
                          GameManager::Translate(reachedBefore ? "LB_Received" : "LB_Unlocked"));
    }
    // This tests the current stars alone: a tier met only before the fight leaves the star
    // materials as they are.
    if (reached) {
        for (const auto* star : {&star1, &star2, &star3}) {
            if (engine::Button* button = star->get()) {
                if (auto* image = button->getComponent<engine::Image>()) image->setMaterialName("");
            }
        }
    }
    showRewards(tier);
}

// Lights the first tierStars stars through their interactable state: for 2, stars 1 and 2 are on
// and star 3 is off. A value outside 1 to 3, such as the -1 of a tier not yet read, leaves the
// stars as they were.
void ItemRewardCampaign::showStars(int tierStars) {
    if (tierStars < 1 || tierStars > 3) return;
    const std::array<engine::Button*, 3> stars{star1.get(), star2.get(), star3.get()};
    for (int i = 0; i < 3; ++i) {
        if (stars[static_cast<std::size_t>(i)])
            stars[static_cast<std::size_t>(i)]->setInteractable(i < tierStars);
    }
}

// Rebuilds the icons from scratch. The old ones are removed first, because the row can be drawn
// repeatedly and would otherwise collect duplicates.
void ItemRewardCampaign::showRewards(const M_CompleteCP& tier) {
    engine::GameObject* box = BoxItemReward.get();
    if (!box) return;
    QuickFunction::removeAllChildren(box);
    for (const auto& [id, reward] : tier.lstReward) {
        const C_Enum::Represent kind = RepresentManager::fromID(id);
        const bool plain = kind == C_Enum::Represent::MONEY ||
                           kind == C_Enum::Represent::SPECIAL_ITEM ||
                           kind == C_Enum::Represent::RES;
        // The amount decides only for money, special items and resources. Heroes and weapons are
        // shown even with an amount of 0, and the remaining kinds are skipped by the next test.
        if (plain && reward.amount <= 0) continue;
        if (!plain && kind != C_Enum::Represent::HERO && kind != C_Enum::Represent::WEAPON)
            continue;
        engine::GameObject* cell = engine::Instantiate(AfkPrefab, box->transform());
        auto* icon = cell ? cell->getComponent<rewardPrf>() : nullptr;
        if (!icon) continue;
        cell->transform()->setLocalScale({kRewardScale, kRewardScale, kRewardScale});
        RewardIcon::fill(*icon, reward);
    }
}

void ItemRewardCampaign::SetCondition(const M_Condition& condition) {
    ui_build::setText(textCondition, GameManager::Translate(condition.id + "_desc"));
}

// Swaps the two badges only; stars, rewards and condition text keep what was last drawn. A later
// SetDataItem decides the badges afresh.
void ItemRewardCampaign::SetLock() {
    ui_build::setShown(imgLock, true);
    ui_build::setShown(imgUnLock, false);
}

void ItemRewardCampaign::ShowInfo() {
    StartCoroutine(infoFor(this));
}

// The reference is taken by value, so it lives in the routine's own frame and the lambda's capture
// of it stays valid across the wait.
engine::Routine ItemRewardCampaign::infoFor(engine::ObjRef<ItemRewardCampaign> self) {
    auto showInfo = [&self](bool show) {
        // Looked up on each call, since the row may be destroyed during the wait; the closing step
        // then does nothing.
        ItemRewardCampaign* row = self.get();
        if (!row) return;
        ui_build::setShown(row->boxInfo, show);
        ui_build::setShown(row->imgChoose, show);
        // With the button off while the bubble is up, a second press cannot start another timer
        // whose predecessor would hide the bubble early.
        if (engine::Button* button = row->btnShowInfo.get()) button->setInteractable(!show);
    };
    showInfo(true);
    co_await engine::WaitForSeconds(kInfoSeconds);
    showInfo(false);
}

engine::GameObject* ItemRewardCampaign::build(const engine::Template&) {
    using ui_build::centred;
    engine::GameObject* root = ui_build::sizedRoot("ItemRewardCampaign", {860.0f, 150.0f});
    auto* row = root->addComponent<ItemRewardCampaign>();
    engine::Transform* at = root->transform();
    ui_build::panel(at, "Background", {}, {0.2f, 0.2f, 0.26f, 1.0f});
    engine::ObjRef<engine::Button>* stars[] = {&row->star1, &row->star2, &row->star3};
    for (int i = 0; i < 3; ++i) {
        engine::Image* star = ui_build::panel(at, "star",
                                              {{0.0f, 0.5f},
                                               {0.0f, 0.5f},
                                               {40.0f + 44.0f * static_cast<float>(i), 30.0f},
                                               {40.0f, 40.0f}},
                                              {1.0f, 0.85f, 0.2f, 1.0f});
        *stars[i] = star->gameObject()->addComponent<engine::Button>();
    }
    row->textCondition = ui_build::label(
        at, "textCondition", {{0.0f, 0.5f}, {0.0f, 0.5f}, {130.0f, -30.0f}, {240.0f, 50.0f}}, 18);
    const ui_build::LabelledButton infoButton = ui_build::button(
        at, "btnShowInfo", {{0.0f, 0.5f}, {0.0f, 0.5f}, {270.0f, -30.0f}, {40.0f, 40.0f}});
    infoButton.text->setText("i");
    row->btnShowInfo = infoButton.button;
    // The click handler holds a checked reference instead of the raw row pointer, so a click after
    // the row is gone is ignored.
    const engine::ObjRef<ItemRewardCampaign> self = row;
    infoButton.button->onClick().add([self] {
        if (ItemRewardCampaign* shown = self.get()) shown->ShowInfo();
    });
    engine::GameObject* rewards = ui_build::child(
        at, "BoxItemReward", {{0.5f, 0.5f}, {0.5f, 0.5f}, {60.0f, 0.0f}, {420.0f, 130.0f}});
    rewards->addComponent<engine::HorizontalLayoutGroup>()->setSpacing(6.0f);
    row->BoxItemReward = rewards;
    // Both badges share this placement and would overlap if shown together, so one has to be
    // hidden whenever the other is shown. The row starts out locked.
    const ui_build::Placement state{{1.0f, 0.5f}, {1.0f, 0.5f}, {-90.0f, 0.0f}, {160.0f, 60.0f}};
    row->imgLock = ui_build::panel(at, "imgLock", state, {0.4f, 0.4f, 0.4f, 1.0f});
    row->txtLock = ui_build::label(row->imgLock->transform(), "txtLock", {}, 20);
    row->imgUnLock = ui_build::panel(at, "imgUnLock", state, {0.2f, 0.7f, 0.3f, 1.0f});
    row->txtUnlock = ui_build::label(row->imgUnLock->transform(), "txtUnlock", {}, 20);
    row->imgUnLock->gameObject()->setActive(false);
    engine::GameObject* info =
        ui_build::panel(at, "boxInfo", centred({300.0f, 80.0f}, {0.0f, 90.0f}),
                        {0.1f, 0.1f, 0.1f, 0.9f})
            ->gameObject();
    info->setActive(false);
    row->boxInfo = info;
    engine::GameObject* chosen =
        ui_build::panel(at, "imgChoose", {}, {1.0f, 1.0f, 1.0f, 0.15f})->gameObject();
    chosen->setActive(false);
    row->imgChoose = chosen;
    return root;
}
