/*
 * Builds the reward popup and fills it with cells. A plain reward list goes either into a row or
 * into a scrolling grid, and the kind behind each record's id picks the icon setter and the player
 * cache it may enter. The campaign view replaces that plain box with tier rows that are made
 * inactive and switched on by delayed actions. The builder binds the object references the other
 * methods read, so it has to run before them. Closing goes through HideDialog, which treats the
 * armory's reused popup differently from a one-shot one.
 */
#include "battle/RewardConditions.h"

#include "battle/ItemCondition.h"
#include "data/CacheManager.h"
#include "data/Extensions.h"
#include "data/M_Character.h"
#include "data/M_GemCache.h"
#include "data/M_ItemCache.h"
#include "data/M_ItemRes.h"
#include "data/QuickFunction.h"
#include "modes/ItemRewardCampaign.h"
#include "modes/M_Station.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/ScrollRect.h"
#include "shell/C_Enum.h"
#include "shell/RepresentManager.h"
#include "shell/SoundManagers.h"
#include "shell/UiBuild.h"
#include "shell/rewardPrf.h"

namespace {

constexpr float kHeroCellScale = 0.85f;
constexpr int kSortingOrder = 400;

// Tests the cell itself first, then walks its descendants with an explicit stack, so the icon may
// sit at any depth of the template. Returns null when the tree has none.
rewardPrf* iconIn(engine::GameObject& cell) {
    if (auto* icon = cell.getComponent<rewardPrf>()) return icon;
    std::vector<engine::Transform*> pending{cell.transform()};
    while (!pending.empty()) {
        engine::Transform* at = pending.back();
        pending.pop_back();
        if (auto* icon = at->gameObject()->getComponent<rewardPrf>()) return icon;
        // Children are pushed in order and popped from the back: with children A and B, B's whole
        // subtree is searched before A. This matters if a template ever carries two icons.
        for (engine::Transform* child : at->children()) pending.push_back(child);
    }
    return nullptr;
}

/// The record as the kind its id names; null (logged) when it is another record type.
template <class Record>
std::shared_ptr<Record> recordAs(const std::shared_ptr<I_ID>& reward) {
    // The cast shares ownership with the caller's pointer. The reward must not be null, because
    // the failure message reads its id.
    auto typed = std::dynamic_pointer_cast<Record>(reward);
    DATA_FAIL_IF(!typed, nullptr, "reward ", reward->getId(), " is not the record its kind needs");
    return typed;
}

}  // namespace

// Starts by hiding both containers and removing their old cells, so a second call replaces the
// earlier rewards instead of adding to them.
void RewardConditions::ShowItemReward(const RewardList& rewards, bool addCache) {
    ui_build::setShown(boxRewardDefault, true);
    ui_build::setShown(boxRewardCampaign, false);
    ui_build::setShown(BoxItemReward, false);
    ui_build::setShown(BoxGridReward, false);
    QuickFunction::removeAllChildren(BoxItemReward.get());
    QuickFunction::removeAllChildren(nodeGridContent.get());

    // Six records still use the row and seven switch to the grid. The count includes null entries,
    // which get no cell: seven entries with one null open the grid with six cells.
    const bool inGrid = rewards.size() > kRowCapacity;
    // In row mode the group lets touches through, so a tap on the rewards reaches the dimmer
    // behind and closes the popup. In grid mode it must take them, or the list could not be
    // dragged.
    if (engine::GameObject* root = NodeRoot.get()) {
        if (auto* group = root->getComponent<engine::CanvasGroup>())
            group->setBlocksRaycasts(inGrid);
    }
    // An empty list leaves both containers hidden; the sound at the end still plays.
    ui_build::setShown(inGrid ? BoxGridReward : BoxItemReward, !rewards.empty());
    engine::GameObject* container = inGrid ? nodeGridContent.get() : BoxItemReward.get();
    DATA_FAIL_IF_VOID(!container, "reward popup without its reward container");
    for (const std::shared_ptr<I_ID>& reward : rewards) {
        if (!reward) continue;
        engine::GameObject* cell = engine::Instantiate(AfkPrefab, container->transform());
        if (cell) fillCell(*cell, reward, addCache);
    }
    SoundManagers::Instance()->PlaySound(QuickFunction::getSound(kShowSound), 1.0f);
}

// Expects a non-null reward, which the caller's loop ensures. The kind decides which record type
// is needed; a record of another type is logged by recordAs and its icon stays unset.
void RewardConditions::fillCell(engine::GameObject& cell, const std::shared_ptr<I_ID>& reward,
                                bool addCache) {
    rewardPrf* icon = iconIn(cell);
    DATA_FAIL_IF_VOID(!icon, "reward cell ", AfkPrefab, " has no reward icon");
    switch (RepresentManager::fromID(reward->getId())) {
        case C_Enum::Represent::MONEY:
        case C_Enum::Represent::RES:
        case C_Enum::Represent::SPECIAL_ITEM:
        case C_Enum::Represent::FRAGMENT_HERO:
            if (auto item = recordAs<M_ItemRes>(reward)) icon->UpdateUI(*item);
            break;
        case C_Enum::Represent::HERO:
            if (auto hero = recordAs<M_Character>(reward)) {
                // The scale is set on the whole cell, not on the icon: a 140-unit grid cell with a
                // hero is drawn 119 units wide.
                icon->setCharactor(hero);
                cell.transform()->setLocalScale({kHeroCellScale, kHeroCellScale, kHeroCellScale});
            }
            break;
        case C_Enum::Represent::WEAPON:
            if (auto item = recordAs<M_ItemCache>(reward)) icon->setWeapon(item, false);
            break;
        case C_Enum::Represent::STONE:
            if (auto gem = recordAs<M_GemCache>(reward)) icon->setGemData(gem);
            break;
        default:
            break;  // another kind leaves its cell empty
    }
    // AddToCache switches on the kind again with a shorter list, so money, resources and heroes
    // are shown here but enter no cache even with addCache set.
    if (addCache) AddToCache(reward);
}

// Static and independent of the widgets, so rewards can be cached without a popup. A null reward
// is ignored.
void RewardConditions::AddToCache(const std::shared_ptr<I_ID>& reward) {
    if (!reward) return;
    switch (RepresentManager::fromID(reward->getId())) {
        case C_Enum::Represent::SPECIAL_ITEM:
            if (auto item = recordAs<M_ItemRes>(reward)) CacheManager::SPItems.Add(item);
            break;
        case C_Enum::Represent::FRAGMENT_HERO:
            if (auto item = recordAs<M_ItemRes>(reward)) CacheManager::Fragments.Add(item);
            break;
        case C_Enum::Represent::WEAPON:
            if (auto item = recordAs<M_ItemCache>(reward)) CacheManager::Equips.Add(item);
            break;
        case C_Enum::Represent::STONE:
            if (auto gem = recordAs<M_GemCache>(reward)) CacheManager::Gems.Add(gem);
            break;
        default:
            break;
    }
}

// Switches the box alone; its rows come from LoadConditions, and the two calls can be made in
// either order.
void RewardConditions::ShowConditions(bool show) {
    ui_build::setShown(BoxConditions, show);
}

void RewardConditions::LoadConditions(const std::vector<M_Condition>& conditions) {
    engine::GameObject* content = ContentCondition.get();
    DATA_FAIL_IF_VOID(!content, "reward popup without its condition list");
    // Old rows go first, so each call replaces the list rather than extending it.
    QuickFunction::removeAllChildren(content);
    for (const M_Condition& condition : conditions) {
        engine::GameObject* row = engine::Instantiate(itemCondition, content->transform());
        if (auto* filled = row ? row->getComponent<ItemCondition>() : nullptr)
            filled->SetDataText(condition);
    }
}

void RewardConditions::LoadRewardCampaign(const M_Station& station,
                                          const std::vector<M_Condition>& conditions) {
    ui_build::setShown(boxRewardDefault, false);
    ui_build::setShown(boxRewardCampaign, true);
    engine::GameObject* rows = boxRewardCampaign.get();
    DATA_FAIL_IF_VOID(!rows, "reward popup without its star-tier list");
    QuickFunction::removeAllChildren(rows);
    int shownRows = 0;
    for (const auto& [stars, tier] : station.lstComplete) {
        engine::GameObject* made = engine::Instantiate(prfItemRwCampaign, rows->transform());
        auto* row = made ? made->getComponent<ItemRewardCampaign>() : nullptr;
        // Skipping before the counter is raised keeps the delays of the remaining rows evenly
        // spaced.
        if (!row) continue;
        made->setActive(false);
        row->SetDataItem(tier, 3, 0);
        // Tiers count from 1 and conditions from 0: tier 3 needs at least three conditions and
        // takes conditions[2]. Without the lower bound, tier 0 would pass the size test and index
        // with -1.
        const bool hasCondition =
            stars >= 1 && static_cast<std::size_t>(stars) <= conditions.size();
        if (hasCondition) {
            row->SetCondition(conditions[static_cast<std::size_t>(stars - 1)]);
        } else {
            // The row is kept: it is still locked and revealed, just without a condition text.
            engine::log::error("station ", station.idStation, ": no win condition for tier ",
                               stars);
        }
        row->SetLock();
        // The row can be removed before its delay ends, by another load or by closing the popup,
        // so the action holds a reference it can test instead of a raw pointer.
        const engine::ObjRef<engine::GameObject> delayed = made;
        // Rows 0, 1 and 2 become active after 0.3, 0.4 and 0.5 seconds.
        Extensions::StartDelayAction(
            this, kFirstTierDelay + kTierDelayStep * static_cast<float>(shownRows), [delayed] {
                if (engine::GameObject* shown = delayed.get()) shown->setActive(true);
            });
        ++shownRows;
    }
}

void RewardConditions::HideDialog() {
    // The armory branch returns before the callback, which is neither run nor cleared. The row's
    // cells are left for the next ShowItemReward to remove.
    if (isArmoryDialog) {
        QuickFunction::removeAllChildren(nodeGridContent.get());
        gameObject()->setActive(false);
        return;
    }
    engine::Destroy(gameObject());
    if (!callback) return;
    // The callback is moved to a local and the field cleared before the call, so closing again
    // from inside it finds nothing to run. The explicit null is needed because a moved-from
    // std::function has an unspecified state.
    auto onClose = std::move(callback);
    callback = nullptr;
    onClose();
}

engine::GameObject* RewardConditions::build(const engine::Template&) {
    using ui_build::centred;
    engine::GameObject* root = engine::GameObject::create<engine::RectTransform>("RewardPrf");
    // The popup has its own canvas with its own sorting order, so it also needs its own raycaster
    // for its buttons to receive taps.
    root->addComponent<engine::Canvas>()->setSortingOrder(kSortingOrder);
    root->addComponent<engine::GraphicRaycaster>();
    auto* popup = root->addComponent<RewardConditions>();
    // The click handler captures this reference, so it does not own the popup and does nothing
    // once the popup is gone.
    const engine::ObjRef<RewardConditions> self = popup;

    // A tap anywhere outside the grid closes the popup.
    engine::Image* dimmer =
        ui_build::panel(root->transform(), "BtnClose", {}, {0.0f, 0.0f, 0.0f, 0.7f});
    dimmer->gameObject()->addComponent<engine::Button>()->onClick().add([self] {
        if (RewardConditions* shown = self.get()) shown->HideDialog();
    });

    // NodeRoot is a sibling of the dimmer, not its parent, so turning off raycasts on this group
    // leaves the closing tap working.
    engine::GameObject* node =
        ui_build::child(root->transform(), "NodeRoot", centred({900.0f, 560.0f}));
    node->addComponent<engine::CanvasGroup>();
    popup->NodeRoot = node;
    engine::Transform* at = node->transform();

    engine::GameObject* plain = ui_build::child(at, "boxRewardDefault");
    popup->boxRewardDefault = plain;
    engine::GameObject* row = ui_build::child(plain->transform(), "BoxItemReward",
                                              centred({880.0f, 170.0f}, {0.0f, 100.0f}));
    auto* rowLayout = row->addComponent<engine::HorizontalLayoutGroup>();
    rowLayout->setSpacing(12.0f);
    // Cells keep their own size, side by side in the middle of the row.
    rowLayout->setChildControlWidth(false);
    rowLayout->setChildControlHeight(false);
    rowLayout->setChildForceExpandWidth(false);
    rowLayout->setChildForceExpandHeight(false);
    rowLayout->setChildAlignment(engine::TextAnchor::MiddleCenter);
    popup->BoxItemReward = row;

    engine::GameObject* grid = ui_build::child(plain->transform(), "BoxGridReward",
                                               centred({880.0f, 300.0f}, {0.0f, 40.0f}));
    // The mask takes its shape from a graphic on the same object, so the image is needed although
    // it is transparent.
    grid->addComponent<engine::Image>()->setColor(engine::Color::clear());
    grid->addComponent<engine::Mask>();
    // Anchored along the top edge with a top pivot, so the content grows downwards as rows are
    // added.
    engine::GameObject* content =
        ui_build::child(grid->transform(), "nodeGridContent", {{0.0f, 1.0f}, {1.0f, 1.0f}, {}, {}});
    static_cast<engine::RectTransform*>(content->transform())->setPivot({0.5f, 1.0f});
    auto* cells = content->addComponent<engine::GridLayoutGroup>();
    // Five cells with 12-unit gaps take 748 of the 880 units; a sixth would need 900. Two rows are
    // 292 units high and fit the 300-unit view, so scrolling starts at the third row, with the
    // eleventh reward.
    cells->setCellSize({140.0f, 140.0f});
    cells->setSpacing({12.0f, 12.0f});
    cells->setChildAlignment(engine::TextAnchor::UpperCenter);
    // The scroll range follows the content's height, so the content has to resize itself to its
    // rows.
    content->addComponent<engine::ContentSizeFitter>()->setVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    auto* scroll = grid->addComponent<engine::ScrollRect>();
    scroll->setContent(static_cast<engine::RectTransform*>(content->transform()));
    scroll->setHorizontal(false);
    popup->BoxGridReward = grid;
    popup->nodeGridContent = content;

    engine::GameObject* conditions =
        ui_build::child(at, "BoxConditions", centred({600.0f, 160.0f}, {0.0f, -180.0f}));
    engine::GameObject* list = ui_build::child(conditions->transform(), "ContentCondition");
    list->addComponent<engine::VerticalLayoutGroup>()->setSpacing(4.0f);
    popup->ContentCondition = list;
    conditions->setActive(false);
    popup->BoxConditions = conditions;

    engine::GameObject* campaign = ui_build::child(at, "boxRewardCampaign");
    campaign->addComponent<engine::VerticalLayoutGroup>()->setSpacing(8.0f);
    campaign->setActive(false);
    popup->boxRewardCampaign = campaign;
    return root;
}
