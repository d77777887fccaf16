#pragma once
// The stage dialog: the area's tabs (four stages, two in the hero area, one in the alliance
// area) and a row per challenge of the chosen stage. Each tab asks 63001 again.

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "modes/M_WoL.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Button;
class ScrollRect;
class Text;
}  // namespace engine
class C_Node;

class DialogMilestoneInfo : public engine::Behaviour {
public:
    static constexpr int kHeroArea = 4;
    static constexpr int kAllianceArea = 5;

    engine::ObjRef<engine::GameObject> NodeContent;
    std::string ItemChallengerPref = "Prefabs/Milestone/ItemCollectChallenger";
    engine::ObjRef<engine::GameObject> boxTabDefault;
    engine::ObjRef<engine::GameObject> boxTabHero;
    engine::ObjRef<engine::GameObject> boxTabAlliance;
    std::array<engine::ObjRef<engine::Button>, 4> ArrayButton;
    std::array<engine::ObjRef<engine::Button>, 2> ArrayButtonHero;
    std::array<engine::ObjRef<engine::Button>, 1> ArrayButtonAlliance;
    std::array<engine::ObjRef<C_Node>, 4> ArrNotiBtn;
    std::array<engine::ObjRef<C_Node>, 2> ArrNotiBtnHero;
    std::array<engine::ObjRef<C_Node>, 1> ArrNotiBtnAlliance;
    engine::ObjRef<engine::Text> txtDialog;
    engine::ObjRef<engine::ScrollRect> scroll;
    std::shared_ptr<M_WoL> m_wol;

    void RequestGetInfo(const std::shared_ptr<M_WoL>& area, int stage);
    /// Shows the area's tab set; every tab but t can be pressed.
    void ControlBtn(int tab);
    void OnTouchChapter() { touchTab(0); }
    void OnTouchDamage() { touchTab(1); }
    void OnTouchHeal() { touchTab(2); }
    void OnTouchTank() { touchTab(3); }
    void SetDataBox(const std::vector<M_UserMilestone>& players, int area, int stage);

    static engine::GameObject* build();

private:
    void touchTab(int tab);
    std::span<engine::ObjRef<engine::Button>> buttonsOf(int area);
    std::span<engine::ObjRef<C_Node>> badgesOf(int area);
};
