#pragma once
// One point chest of the daily or weekly tab: locked below its threshold, ready (badge lit)
// at or above it, claimed once `isOpen` is set on its shared definition. A ready chest claims
// with 34002 and shows claimed at once; a locked or claimed one shows its rewards in a box,
// which a press anywhere outside it closes. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "battle/RewardConditions.h"
#include "modes/M_ChestQuest.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/ui/RaycastResult.h"

namespace engine {
class Button;
class Template;
class Text;
}  // namespace engine
class C_Node;

class ItemChest : public engine::Behaviour {
public:
    engine::ObjRef<engine::Button> btnChestClose;
    engine::ObjRef<engine::Button> btnChestOpen;
    engine::ObjRef<engine::Button> btnChestNotice;
    const engine::Template* itemReward = nullptr;
    engine::ObjRef<engine::GameObject> boxRewardChest;
    engine::ObjRef<engine::Text> txtPoint;
    std::shared_ptr<M_ChestQuest> m_curtChest;
    bool isShow = false;
    RewardConditions::RewardList m_listItem;
    engine::ObjRef<C_Node> noti;
    /// "daily" or "weekly".
    std::string m_type;
    /// The point total last drawn (a refused claim redraws with it).
    int m_point = 0;

    void SetDataChest(std::shared_ptr<M_ChestQuest> chest, int point, std::string kind);
    /// Redraws an unclaimed chest for a new total.
    void CheckNoticeChest(int point);
    void ChestOpened();
    void OnTouchChestClose();
    void OnTouchChestOpen();
    void OnTouchChestNotice();
    void ShowBoxReward();
    /// The badge id: kind + "#" + chest name.
    std::string badgeId() const;

    static engine::GameObject* build(const engine::Template& source);

protected:
    void Update() override;

private:
    void showLooks(bool locked, bool ready, bool claimed);
    /// Whether the screen point lies on the box or anything inside it.
    bool pressIsOnBox(engine::Vec2 screenPoint);

    std::vector<engine::RaycastResult> hits_;
};
