#pragma once
// One day card of the welcome check-in board: the day's first reward, its label, the
// claimable highlight and the received overlay. `isRecived` is three-state: no value while the
// day is locked, false while it is open and claimable, true once received. Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/M_ItemRes.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Text;
}
class rewardPrf;

class item_welcom_7_day : public engine::Behaviour {
public:
    engine::ObjRef<rewardPrf> rewardItem;
    engine::ObjRef<engine::GameObject> OutLineImage;  // claimable highlight
    engine::ObjRef<engine::GameObject> DisableImage;  // received overlay
    engine::ObjRef<engine::Text> textDay;
    std::vector<M_ItemRes> lstReward;
    std::string id;  // not used
    std::optional<bool> isRecived;

    /// Fills the card for a day with that day's rewards; it starts locked (a reused card drops
    /// the state of its earlier fill).
    void UpdateUI(std::int32_t day, const std::vector<M_ItemRes>& rewards);
    /// The received look: overlay on, highlight off.
    void showDisableImage();
    /// The claimable look: highlight on.
    void showOutLineImage();
    /// A tap on the icon: the hero's information for a hero fragment, else the item popup.
    void onClickReward() const;

    /// The label of a day number: "Day {0}".
    static std::string dayLabel(std::int32_t day);
    /// The hero kind a reward id names when it is a hero fragment ("FRA" in it): the id without
    /// its first three characters; empty otherwise.
    static std::string fragmentHero(const std::string& rewardId);
};
