#pragma once
// One row of the tower leaderboard: avatar and frame, name, power, level, completion date,
// floor, and the rank (a glory image for 1 to 3, the number from 4, nothing for 0). A click
// runs `action` when the row has one. Main thread only.

#include <cstdint>
#include <functional>
#include <string>

#include "modes/tower/M_UserTower.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class LeaderPlayerPrf : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Prefabs/Tower/LeaderPlayerPrf";
    static constexpr const char* kFallbackAvatar = "Sprites/Avatar/Av_profile/stT1015";

    engine::ObjRef<engine::Image> imgAvatar, imgFrame, imgGlory;
    engine::ObjRef<engine::Text> txtName, txtPower, txtLevel, txtComplete, txtFloor, txtRank;
    std::function<void()> action;

    /// Fills the row with the entry shown at rank `n` (0: none).
    void UpdateUI(const M_UserTower& entry, int n);
    void OnClick();

    /// The completion text: empty for `time` <= 0, else "Completed on" and the date.
    static std::string completionText(std::int32_t time);

    static engine::GameObject* build();
};
