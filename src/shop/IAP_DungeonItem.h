#pragma once
// A tier row of a pass page: the free reward's icon, the premium icons, the row's button and
// red dot. Also the kinds of claim the rows send and the claim answers carry, written in
// requests as their number in decimal and read back by name or number. Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "shop/M_IAPDungeon.h"

namespace engine {
class Button;
class Template;
class Text;
}  // namespace engine
class C_Node;
class Item_DungeonPrefScript;
class rewardPrf;

class IAP_DungeonItem : public engine::Behaviour {
public:
    enum class ClaimType : std::int32_t {
        NORMAL = 0,          // the free reward of one tier
        VIP = 1,             // the premium rewards of one tier
        NORMAL_VIP = 2,      // both tracks of one tier
        ALL = 3,             // every open day of the welcome check-in
        ACTIVE_PREDIUM = 4,  // answer only: the premium has just been bought
    };

    /// The decimal text a request carries ("0" .. "4").
    static std::string claimTypeText(ClaimType type);
    /// A claim kind by name ("ALL") or number ("3"); anything else reads as NORMAL.
    static ClaimType parseClaimType(std::string_view text);

    engine::ObjRef<rewardPrf> NormalItem;          // the free reward (with an overlay)
    engine::ObjRef<engine::GameObject> Container;  // holds the premium icons
    const engine::Template* ItemPref = nullptr;    // one premium icon (rewardPrf + overlay)
    engine::ObjRef<engine::Button> btnUnlock;
    engine::ObjRef<rewardPrf> JourneyRewardItem;   // pass 45's reward
    engine::ObjRef<engine::Text> txtDescription;   // pass 45
    engine::ObjRef<engine::Text> txtChapterReach;  // pass 45
    std::optional<M_Achievment> achievment;
    /// The product id claims carry.
    std::string id;
    std::vector<engine::ObjRef<Item_DungeonPrefScript>> listVipItem;
    engine::ObjRef<C_Node> noti;
    std::function<void()> actionGetReward;
    bool rewardFreeUnlock = false;
    bool rewardPrediumUnlock = false;
    bool rewardFreeRecived = false;
    bool rewardPrediumRecived = false;
    /// Buys the premium (set by the page).
    std::function<void()> buyPremium;

    /// A row of pass 43 or 44.
    void UpdateUI(const std::string& productId, const M_Achievment& tier, bool freeUnlock,
                  bool prediumUnlock, bool freeRecived, bool prediumRecived);
    /// Label, interactable, action and red dot from the four flags.
    void setButton();
    /// Applies a claim answer to the row.
    void HandleGetReward(ClaimType type, bool prediumUnlock);
    /// A row of pass 45.
    void UpdateJourneyRewardItem(const std::string& productId, std::int32_t progress,
                                 const M_Achievment& tier, bool owned, bool reached, bool claimed);
    void BtnTakeReward();
    void BtnTakeFree();

    /// A tap on the icon (its button) opens the reward's information popup, replacing what an
    /// earlier fill bound.
    static void showInfoOnTap(rewardPrf& icon, const M_ItemRes& reward);
    /// The progress text of a pass-45 row.
    static std::string progressText(std::int32_t progress, std::int32_t point);
    /// The button's label text (its child text).
    engine::Text* label() const;

private:
    std::string badgeId() const;
    void setBadge(bool on) const;
    void setLabel(std::string_view term) const;
    void setInteractable(bool on) const;
    std::function<void()> claimAction(ClaimType type);
    void setOverlay(const engine::ObjRef<rewardPrf>& icon, bool received, bool unlocked) const;
    void setPremiumOverlays(bool received, bool unlocked) const;
};
