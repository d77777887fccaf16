#pragma once
// One area panel of the monument: the area's name and picture and a row per stage.

#include <memory>
#include <string>

#include "modes/M_WoL.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class C_Node;

class BoxMilestone : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Prefabs/Milestone/BoxMilestone";

    engine::ObjRef<engine::GameObject> nodeContent;
    std::string itemChallenger = "Prefabs/Milestone/ItemChallenger";
    engine::ObjRef<engine::Text> txtMilestone;
    engine::ObjRef<engine::Image> imgBgr;
    std::shared_ptr<M_WoL> m_wol;
    engine::ObjRef<engine::GameObject> m_parent;
    engine::ObjRef<C_Node> noti;

    void SetDataBox(const std::shared_ptr<M_WoL>& area);
    void SetDelegate(engine::GameObject* parent);
    void OnTouchThis() {}

    /// "milestones_monument#area_" + area.
    static std::string areaBadge(int area);

    static engine::GameObject* build();
};
