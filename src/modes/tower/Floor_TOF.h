#pragma once
// One floor row of the Tower of Time: the floor's number and state texts, its enemy badges,
// three state panels (0 Challenge, 1 Completed, 2 Locked), the leaderboard button, and three
// click events raised by the row's reward, challenge and leaderboard buttons. Main thread only.

#include <functional>
#include <vector>

#include "modes/tower/M_Floor.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class GameObject;
class Template;
class Text;
class Transform;
}  // namespace engine

class Floor_TOF : public engine::Behaviour {
public:
    using DEL_onClick = std::function<void()>;
    static constexpr const char* kTemplate = "Prefabs/Tower/Floor_TOF";
    static constexpr int kEnemySlots = 5;

    M_Floor m_Floor;
    engine::ObjRef<engine::Text> txtFloorLvl, txtFloorComplete, txtFloorLocked;
    const engine::Template* HeroCircle = nullptr;
    std::vector<engine::ObjRef<engine::Transform>> slotHero;
    std::vector<engine::ObjRef<engine::GameObject>> panelState;
    engine::ObjRef<engine::GameObject> LeaderBoard;
    DEL_onClick eventReward, eventChallenge, eventLeader;

    /// The floor texts, then the state panels (changeFloorState).
    void updateUI();
    /// Hides the three panels, then shows the state's panel and sets the leaderboard button.
    void changeFloorState();
    /// A badge of the enemy in slot `slot`: full colour, or a shadow. A slot the row does not
    /// have is logged and gets none.
    void addHero(const M_Character& enemy, std::size_t slot, bool isShadow);

    void OnRewardClick();
    void OnChallengeClick();
    void OnLeaderClick();

    static engine::GameObject* build();
};
