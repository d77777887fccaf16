#pragma once
// One day row of a seven-day hero pack board: the day's reward icons, its label and its claim
// button with the row's red dot. A row waits (not owned or not reached), is claimable (owned
// and reached) or claimed; a claim tap sends the premium claim for the day and disables the
// button until the answer or the next redraw. Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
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
class rewardPrf;

class Item_7day : public engine::Behaviour {
public:
    engine::ObjRef<engine::GameObject> Content;    // holds the reward icons
    const engine::Template* ItemPrefab = nullptr;  // one reward icon (rewardPrf with a button)
    engine::ObjRef<engine::Text> txtDay;
    engine::ObjRef<engine::Text> txtTime;  // not used
    engine::ObjRef<engine::Button> btnClaim;
    std::optional<M_Achievment> achievment;
    /// The board id, which is also the product id the claims carry.
    std::string id;
    engine::ObjRef<C_Node> noti;
    /// What a tap on the claim button does now (nothing while empty).
    std::function<void()> action;

    /// What one row shows.
    struct Day {
        std::int32_t number = 1;  // day number, tier point + 1
        bool owned = false;
        bool reached = false;
        bool claimed = false;
    };

    /// Fills the row for `boardId`'s tier; rewards in `specialIds` glow while not claimed.
    void UpdateUI(const std::string& boardId, const M_Achievment& tier, const Day& day,
                  const std::vector<M_ItemRes>& rewards,
                  const std::vector<std::string>& specialIds);
    /// The pack has just been bought: the day becomes claimable.
    void ActiveBtn();
    /// The day's claim was credited: button off, red dot off, reward popup, icons greyed.
    void OnHandleGetReward();
    /// The claim button's binding: runs the current action.
    void onClickClaim();

    /// Sets a board button's interactable state and shows it on its face (grey while off).
    static void setButtonOn(engine::Button* button, bool on);
    /// The label of a day number: "Day " and the number.
    static std::string dayLabel(std::int32_t day);

private:
    void setClaimable(bool on);
    void sendClaim();
    std::string badgeId() const;
    std::vector<M_ItemRes> rewards_;
    std::vector<engine::ObjRef<rewardPrf>> icons_;
};
