#pragma once
// The reward popup: what the player has just received, one cell per record (up to 6 in a
// row, more in a scrolling grid), optionally with the battle's win conditions under it, or a
// campaign station's star tiers. Records are of mixed kinds, told apart by their id's kind.
// Closing destroys the popup and runs its close action once; the armory's own popup is only
// emptied and hidden. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/M_Condition.h"
#include "data/I_ID.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Template;
}  // namespace engine
class M_ItemCache;
struct M_Station;

class RewardConditions : public engine::Behaviour {
public:
    using RewardList = std::vector<std::shared_ptr<I_ID>>;
    static constexpr std::size_t kRowCapacity = 6;
    /// Played once the cells are made.
    static constexpr const char* kShowSound = "Sounds/Misc_UI/Button/option2/replay";
    /// Star-tier rows appear one by one: the first after 0.3 s, each next 0.1 s later.
    static constexpr float kFirstTierDelay = 0.3f;
    static constexpr float kTierDelayStep = 0.1f;

    /// Template paths: a reward cell (a rewardPrf in its tree), a condition row, a star-tier row.
    std::string AfkPrefab = "Prefabs/rewardPrf";
    std::string itemCondition = "Prefabs/ItemCondition";
    std::string prfItemRwCampaign = "Prefabs/ItemRewardCampaign";
    engine::ObjRef<engine::GameObject> BoxItemReward;
    engine::ObjRef<engine::GameObject> BoxGridReward;
    engine::ObjRef<engine::GameObject> nodeGridContent;
    /// Carries the canvas group that takes touches only while the grid is in use.
    engine::ObjRef<engine::GameObject> NodeRoot;
    engine::ObjRef<engine::GameObject> BoxConditions;
    engine::ObjRef<engine::GameObject> ContentCondition;
    engine::ObjRef<engine::GameObject> boxRewardDefault;
    engine::ObjRef<engine::GameObject> boxRewardCampaign;
    /// Runs once when the popup closes.
    std::function<void()> callback;
    /// The armory keeps its own popup and shows it again: closing only empties and hides it.
    bool isArmoryDialog = false;

    /// The plain reward view; with addCache each special item, fragment, equipment and gem is
    /// also added to its player cache.
    void ShowItemReward(const RewardList& rewards, bool addCache);
    void ShowConditions(bool show);
    /// One row per condition, in order.
    void LoadConditions(const std::vector<M_Condition>& conditions);
    /// The station's star tiers in the locked look, tier k with condition k - 1, shown one by
    /// one 0.3 s + 0.1 s x row after the call.
    void LoadRewardCampaign(const M_Station& station, const std::vector<M_Condition>& conditions);
    /// The close control.
    void HideDialog();
    /// Adds a reward to its player cache as a shown one is with addCache: special items,
    /// fragments, equipment and gems; other kinds are not cached.
    /// Owned equipment only: an equipment kind record is shown but never cached.
    static void AddToCache(const std::shared_ptr<I_ID>& reward);
    /// The equipment tile of a reward: an owned item as it is, an equipment kind (`M_Item`)
    /// as a display copy of its id, star and level; null for any other record.
    static std::shared_ptr<M_ItemCache> weaponTile(const std::shared_ptr<I_ID>& reward);

    /// The popup's widget tree with every field bound, the conditions box hidden (the
    /// template builder).
    static engine::GameObject* build(const engine::Template& source);

private:
    void fillCell(engine::GameObject& cell, const std::shared_ptr<I_ID>& reward, bool addCache);
};
