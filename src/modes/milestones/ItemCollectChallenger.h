#pragma once
// One challenge of a stage: its text, the reward this player gets, and whether it can be
// collected, was collected or is not reached yet. A collect shows itself collected at once.

#include <string>
#include <vector>

#include "data/M_ItemRes.h"
#include "modes/M_WoL.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Text;
}  // namespace engine
class AvaPrf;
class C_Node;

class ItemCollectChallenger : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Prefabs/Milestone/ItemCollectChallenger";

    engine::ObjRef<engine::GameObject> boxActive;
    engine::ObjRef<engine::GameObject> boxDisable;
    engine::ObjRef<engine::GameObject> txtComplected;
    engine::ObjRef<engine::GameObject> btnCollect;
    engine::ObjRef<engine::GameObject> btnIncomplete;
    engine::ObjRef<engine::GameObject> boxContentReward;
    std::string itemRewardPref = "Prefabs/rewardPrf";
    engine::ObjRef<AvaPrf> avatarPref;
    engine::ObjRef<engine::Text> txtDesc;
    engine::ObjRef<engine::Text> txtName;
    engine::ObjRef<engine::Text> txtDisable;
    std::vector<M_ItemRes> m_listItem;
    int m_area = -1;
    int m_stage = -1;
    int m_challenge = -1;
    engine::ObjRef<C_Node> noti;

    void SetArea(int area, int stage) {
        m_area = area;
        m_stage = stage;
    }
    void SetData(const M_WoLChallenges& challenge, const M_UserMilestone& player, int index);
    void SetDataUser(const M_UserMilestone& player);
    void LoadItem(const std::vector<M_ItemRes>& rewards);
    void OnTouchCollect();
    void OnTouchInComplete();

    /// "area_" + a + "_play_" + s + "_item_" + c.
    static std::string challengeBadge(int area, int stage, int challenge);
    /// The reward a challenge pays this player: reward1 when saveReward is 1, else reward2.
    static const M_ItemRes& rewardFor(const M_WoLChallenges& challenge,
                                      const M_UserMilestone& player);

    static engine::GameObject* build();
};
