#pragma once
// One row of the mission board: name, rewards, star marks, score goal and time, attempts,
// and the view, continue and accept buttons, which run the row's actions when set (the board
// sets only the accept action). Main thread only.

#include <functional>
#include <vector>

#include "modes/M_Mission.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Button;
class GameObject;
class Template;
class Text;
class Transform;
}  // namespace engine

class C_MissionItem : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Prefabs/C_MissionItem";
    static constexpr int kStarMarks = 5;

    M_Mission mission;
    engine::ObjRef<engine::Text> textNameMission;
    engine::ObjRef<engine::Transform> containerItemReward;
    const engine::Template* ItemReward = nullptr;
    std::vector<engine::ObjRef<engine::GameObject>> StarShow;
    engine::ObjRef<engine::Text> textTarget;
    engine::ObjRef<engine::Text> textAttempts;
    engine::ObjRef<engine::GameObject> Content;
    engine::ObjRef<engine::Button> viewButton, continueButton, acceptButton;
    std::function<void()> viewAction, continueAction, acceptAction;

    void updateUI(const M_Mission& shown);
    void onViewClick();
    void onContinueClick();
    void oonAcceptClick();

    static engine::GameObject* build();
};
