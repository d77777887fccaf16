#pragma once
// A row of the all-time tab: the quest's current step with its target, progress and reward
// tiles; hidden once claimed. Four community quests open a page from their button; the others'
// button does nothing. Main thread only.

#include "battle/RewardConditions.h"
#include "modes/quests/ItemQuestRow.h"

namespace engine {
class Template;
}

class ItemAllTimeQuest : public ItemQuestRow {
public:
    engine::ObjRef<engine::Text> txtDesc;
    engine::ObjRef<engine::Button> btnInComplete;
    engine::ObjRef<engine::GameObject> nodeContentReward;
    const engine::Template* itemReward = nullptr;
    RewardConditions::RewardList m_listItem;

    void SetDataQuest(std::shared_ptr<M_Quest> quest);
    /// A community quest: opens its page, reports the step (34003), closes the quest screen.
    void OnTouchImComplete();
    /// The step's target (`condition` at the step index; 0 without one).
    int target() const;
    /// The step's display text ("" without one).
    std::string displayText() const;

    static engine::GameObject* build(const engine::Template& source);
};
